#pragma once
// Processes forked from a test that speak on the local socket as a later
// launch or a copy that runs would, with plain system calls only.
#include <QByteArray>
#include <functional>
#include <sys/types.h>
#include <sys/un.h>
#include <utility>

// A forked process: `child` runs in it (plain system calls only) and its
// result comes back through a pipe. The parent's event loop runs while it
// waits, so the program's side goes on.
class Child
{
public:
    explicit Child(const std::function<QByteArray()> &child);
    ~Child();
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    bool started() const { return mPid > 0; }
    pid_t pid() const { return mPid; }
    bool done();
    // Waits, the event loop running, for the child's result; "none" when
    // it did not end within `ms`.
    QByteArray result(int ms = 20000);

private:
    pid_t mPid = -1;
    int mPipe = -1;
    bool mDone = false;
};

sockaddr_un addressOf(const QByteArray &path);

// How a sender speaks: as a launch of this version (its hello first, then,
// once the copy's hello has come, the data), or as one of version 2 (the
// data at once).
enum class Speech { Hello, AtOnce };

// In a child: connects to the socket at `path`, speaks, sending `data` and
// ending its side when `close`, and reads what the copy that runs answers
// until it ends the connection. The result: the answers, the copy's hello
// of this version written "h", a space and the tenths of a second that took
// (at most 250); "unconnected"; or the answers and " open" when the
// connection was not ended within 10 s.
QByteArray clientChild(const QByteArray &path, const QByteArray &data, bool close, Speech speech = Speech::Hello);

// The answers in a client's result, and the tenths it took (-1: none).
std::pair<QByteArray, int> clientEnd(const QByteArray &result);

// In a child: stops the process `pid` and waits until the system shows it
// stopped.
void stopAndWait(pid_t pid);

// In this process, which started the process `pid` traced (RunStart's
// `traced`): lets it run until it is about to send on a socket for the
// `nth` time, holds it there `ms`, as a debugger or a starved machine
// would, then lets it go on, no longer traced. False when it ended first.
bool holdBeforeSend(pid_t pid, int nth, int ms);
