#pragma once
// A later launch, handing its documents over to the copy that holds the
// lock (HandOverWire.h). Each try ends with an answer, and what the launch
// does next, and whether its time without a sign of life from the copy goes
// on, is the answer's row of one table (LaterLaunch.cpp): so it waits for a
// copy that quits however long its end takes, gives up on one that neither
// answers nor quits, and never leaves while its documents may still be
// taken. A copy that cut a connection is judged by its process, never by
// files that another launch may have made since: it refused the documents
// only if it still runs, still listens and does not quit, and only if this
// launch had said all it had to well within the copy's bound; where the
// system cannot tell which process listens (a launch in a pid namespace of
// its own), by the socket file it was reached at, which a copy that listens
// anew makes anew.
#include "LaunchNotice.h"
#include "WatchedProcess.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <ctime>
#include <sys/types.h>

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
        // The connection cut by a copy that still listens and does not
        // quit, before it received the documents, when this launch had been
        // slow enough to be cut for it (stopped, traced, starved): nothing
        // of it was dealt with.
        CutLate,
        // A copy that speaks another version of the wire: its hello says
        // so, or it cut this launch's timely hello and still listens.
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

    // Why the documents were refused.
    const LaunchNotice &refusal() const { return mRefusal; }

private:
    // What tells a socket file from one made since at the same path.
    struct SocketFile
    {
        dev_t device = 0;
        ino_t inode = 0;
        timespec changed{};
        bool operator==(const SocketFile &other) const;
    };

    Answer ask(const QByteArray &message, int answerMs);
    Answer converse(int fd, WatchedProcess &copy, const QByteArray &message, int answerMs);
    Answer whyCut(WatchedProcess &copy, bool spoke, bool late);
    bool stillListens(const WatchedProcess &copy) const;
    bool late() const;
    int connectToCopy();
    bool quitting() const;
    static SocketFile socketFileAt(const QByteArray &path);

    InstanceLock &mLock;
    // Where the copy was reached, the file there then, and since when.
    QByteArray mSocket;
    SocketFile mSocketFile;
    QElapsedTimer mConnected;
    // A copy seen to end without saying it quits (an earlier version's),
    // waited for while it lives.
    WatchedProcess mEnding;
    int mReason = 0;
    LaunchNotice mRefusal;
};
