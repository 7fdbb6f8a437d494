#pragma once
// A later launch, handing its documents over to the copy that holds the
// lock (HandOverWire.h). Each try ends with an answer, and what the launch
// does next, and whether its time without a sign of life from the copy goes
// on, is the answer's row of one table (LaterLaunch.cpp): so it waits for a
// copy that quits however long its end takes, gives up on one that neither
// answers nor quits, and never leaves while its documents may still be
// taken.
#include <QByteArray>
#include <QString>

class InstanceLock;

class LaterLaunch
{
public:
    // What one try learns.
    enum class Answer {
        // Every document was dealt with.
        Taken,
        // The copy has ended: the lock is this launch's now.
        LockFree,
        // The copy holds all the launches it may.
        Busy,
        // The copy listens under its other name: it is writing its game and
        // ending, and has cut the documents it had not dealt with.
        Quitting,
        // The connection cut by a copy that neither quits nor ends: it
        // refuses these documents (an earlier version's copy, or one whose
        // bounds this launch does not know of).
        CutByListening,
        // What listens is another user's.
        NotUsersOwn,
        // Connected, but no answer in the time left.
        NoAnswer,
        // The lock held, and nothing listening where it is held.
        NoSocket,
    };

    enum class Outcome { Taken, LockFree, Refused };

    // `lock` is held by another copy.
    explicit LaterLaunch(InstanceLock &lock);

    // Hands `message` (absolute paths, each ended by a NUL byte) over:
    // Taken once the copy has dealt with every document in it; LockFree
    // when this launch has come to hold the lock itself; Refused when the
    // copy cannot be reached or does not take the documents, which are then
    // never dealt with, `refusal()` saying why.
    Outcome handOver(const QByteArray &message);
    const QString &refusal() const { return mRefusal; }

private:
    Answer ask(const QByteArray &message, int readyMs);
    Answer whyCut(const QByteArray &socket);
    int connectToCopy(QByteArray &socket);
    bool quitting() const;

    InstanceLock &mLock;
    int mReason = 0;
    QString mRefusal;
};
