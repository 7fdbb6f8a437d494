#pragma once
// A later launch, handing its documents over to the copy that holds the
// lock (HandOverWire.h). Each try ends with an answer, and what the launch
// does next, and whether its time without a sign of life from the copy goes
// on, is the answer's row of one table (LaterLaunch.cpp): so it waits for a
// copy that quits however long its end takes, gives up on one that neither
// answers nor quits, and never leaves while its documents may still be
// taken. A copy that cut a connection is judged by its process, never by
// files that another launch may have made since: it refused the documents
// only if it still runs, still listens and does not quit.
#include "WatchedProcess.h"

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
        // The copy is writing its game and ending: it listens under its
        // other name, or, of an earlier version, it stopped listening as it
        // cut the connection. It has cut the documents it had not dealt
        // with.
        Quitting,
        // The copy that cut the connection has ended, and its lock with it.
        CopyEnded,
        // The connection cut by a copy of this version that still listens
        // and does not quit, after it had said it would read the documents.
        CutByListening,
        // A copy that speaks another version of the wire: its hello says
        // so, or it cut this launch's hello and still listens.
        AnotherVersion,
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

    // Why the documents were refused: for the player to act on, or for the
    // developers.
    struct Refusal
    {
        QString text;
        bool forPlayer = false;
    };
    const Refusal &refusal() const { return mRefusal; }

private:
    Answer ask(const QByteArray &message, int answerMs);
    Answer converse(int fd, WatchedProcess &copy, const QByteArray &message, int answerMs);
    Answer whyCut(WatchedProcess &copy, bool spoke);
    int connectToCopy();
    bool quitting() const;

    InstanceLock &mLock;
    // Where the copy was reached.
    QByteArray mSocket;
    // A copy seen to end without saying it quits (an earlier version's),
    // waited for while it lives.
    WatchedProcess mEnding;
    int mReason = 0;
    Refusal mRefusal;
};
