#include "WatchedProcess.h"

#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

// How often a process watched by its number alone is asked for.
constexpr int AskMs = 10;

} // namespace

WatchedProcess::WatchedProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    mPid = pid;
    // Where it cannot be had (no such call, no descriptor left), the
    // process is asked for by its number. Through syscall: this C library's
    // header of the call cannot be included from C++.
    mFd = int(::syscall(SYS_pidfd_open, pid, 0));
    mGone = mFd == -1 && errno == ESRCH;
}

WatchedProcess::~WatchedProcess()
{
    release();
}

WatchedProcess::WatchedProcess(WatchedProcess &&other) noexcept
    : mPid(std::exchange(other.mPid, 0))
    , mFd(std::exchange(other.mFd, -1))
    , mGone(std::exchange(other.mGone, false))
{
}

WatchedProcess &WatchedProcess::operator=(WatchedProcess &&other) noexcept
{
    if (this != &other) {
        release();
        mPid = std::exchange(other.mPid, 0);
        mFd = std::exchange(other.mFd, -1);
        mGone = std::exchange(other.mGone, false);
    }
    return *this;
}

void WatchedProcess::release()
{
    if (mFd != -1)
        ::close(mFd);
    mFd = -1;
}

bool WatchedProcess::ended(int ms) const
{
    if (mGone)
        return true;
    if (!watched()) {
        QThread::msleep(ms);
        return false;
    }
    if (mFd != -1) {
        pollfd watching{mFd, POLLIN, 0};
        int count;
        do
            count = ::poll(&watching, 1, ms);
        while (count == -1 && errno == EINTR);
        return count > 0;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (::kill(mPid, 0) == -1 && errno == ESRCH)
            return true;
        if (clock.elapsed() >= ms)
            return false;
        QThread::msleep(AskMs);
    }
}
