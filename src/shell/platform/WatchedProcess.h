#pragma once
// A process that a later launch met at the other end of a connection (the
// copy that holds the lock), watched through a descriptor of its own, so
// that a process that has ended is never taken for a later one given its
// number.
#include <sys/types.h>

class WatchedProcess
{
public:
    WatchedProcess() = default;
    // Nothing is watched when `pid` is 0, a process that cannot be known.
    explicit WatchedProcess(pid_t pid);
    ~WatchedProcess();
    WatchedProcess(WatchedProcess &&other) noexcept;
    WatchedProcess &operator=(WatchedProcess &&other) noexcept;
    WatchedProcess(const WatchedProcess &) = delete;
    WatchedProcess &operator=(const WatchedProcess &) = delete;

    pid_t pid() const { return mPid; }
    bool watched() const { return mPid > 0; }
    // Waits at most `ms` for the process to end: true once it has (a
    // zombie has). One that is not watched is never known to end.
    bool ended(int ms = 0) const;

private:
    void release();

    pid_t mPid = 0;
    // The system's descriptor of the process; -1 where it cannot be had,
    // and the process is then asked for by its number.
    int mFd = -1;
    // It had ended before it could be watched.
    bool mGone = false;
};
