#include "LocalPeers.h"
#include "shell/platform/HandOverWire.h"

#include <QElapsedTimer>
#include <QTest>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

Child::Child(const std::function<QByteArray()> &child)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return;
    mPid = ::fork();
    if (mPid == 0) {
        // Nothing of this process's stays open in the child but its
        // result's pipe: the copy's end of a connection closed there must
        // be closed for the sender too.
        ::dup2(ends[1], 3);
        ::close_range(4, ~0U, 0);
        const QByteArray result = child();
        (void)::write(3, result.constData(), size_t(result.size()));
        ::_exit(0);
    }
    ::close(ends[1]);
    mPipe = ends[0];
}

Child::~Child()
{
    if (mPid > 0 && !mDone) {
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
    }
    if (mPipe != -1)
        ::close(mPipe);
}

bool Child::done()
{
    mDone = mDone || ::waitpid(mPid, nullptr, WNOHANG) == mPid;
    return mDone;
}

QByteArray Child::result(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QTest::qWait(10);
    if (!mDone)
        return "none";
    QByteArray result;
    char buffer[256];
    for (ssize_t n; (n = ::read(mPipe, buffer, sizeof buffer)) > 0;)
        result.append(buffer, n);
    return result;
}

sockaddr_un addressOf(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
    return address;
}

namespace {

// Writes what it can of `data`: the copy that runs may cut the connection
// before it is written, an error then, not a SIGPIPE that kills the sender.
void sendWhatCan(int fd, const QByteArray &data)
{
    for (qsizetype sent = 0; sent < data.size();) {
        const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
}

long tenthsSince(const timespec &start)
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 10 + (now.tv_nsec - start.tv_nsec) / 100000000;
}

} // namespace

QByteArray clientChild(const QByteArray &path, const QByteArray &data, bool close, Speech speech)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return "unconnected";
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    QByteArray answers;
    char buffer[256];
    pollfd poll{fd, POLLIN, 0};
    const auto ended = [&] {
        return answers.replace(HandOver::hello(), "h") + ' ' + QByteArray::number(std::min(tenthsSince(start), 250L));
    };
    if (speech == Speech::Hello) {
        sendWhatCan(fd, HandOver::hello());
        // Whatever the copy says until its hello is whole.
        while (!answers.contains('\0') && ::poll(&poll, 1, 10000) > 0) {
            const ssize_t n = ::read(fd, buffer, 1);
            if (n <= 0)
                return ended();
            answers.append(buffer, n);
        }
    }
    // Nothing more to a copy of another version.
    if (speech == Speech::AtOnce || answers == HandOver::hello()) {
        sendWhatCan(fd, data);
        if (close)
            ::shutdown(fd, SHUT_WR);
    }
    while (::poll(&poll, 1, 10000) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return ended();
        answers.append(buffer, n);
    }
    return answers.replace(HandOver::hello(), "h") + " open";
}

std::pair<QByteArray, int> clientEnd(const QByteArray &result)
{
    const qsizetype space = result.lastIndexOf(' ');
    bool number = false;
    const int tenths = result.mid(space + 1).toInt(&number);
    return {result.first(std::max<qsizetype>(space, 0)), number ? tenths : -1};
}

void stopAndWait(pid_t pid)
{
    ::kill(pid, SIGSTOP);
    const QByteArray stat = "/proc/" + QByteArray::number(pid) + "/stat";
    for (int tries = 0; tries < 1000; ++tries) {
        char text[512] = {};
        const int fd = ::open(stat.constData(), O_RDONLY | O_CLOEXEC);
        const ssize_t n = fd == -1 ? -1 : ::read(fd, text, sizeof text - 1);
        if (fd != -1)
            ::close(fd);
        // The state follows the name in parentheses.
        const char *end = n > 0 ? std::strrchr(text, ')') : nullptr;
        if (end && end[1] == ' ' && (end[2] == 'T' || end[2] == 't'))
            return;
        ::usleep(1000);
    }
}

bool holdBeforeSend(pid_t pid, int nth, int ms)
{
    // Its first stop: the start of the program it runs.
    int status = 0;
    if (::waitpid(pid, &status, __WALL) != pid || !WIFSTOPPED(status))
        return false;
    // System calls told apart from signals; an exec again (a sanitizer's)
    // is no signal of its own.
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
    int sends = 0;
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void *>(intptr_t(signal)));
        signal = 0;
        if (::waitpid(pid, &status, __WALL) != pid || !WIFSTOPPED(status))
            return false;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void *>(sizeof info), &info);
            if (info.op == PTRACE_SYSCALL_INFO_ENTRY
                && (info.entry.nr == SYS_sendto || info.entry.nr == SYS_sendmsg) && ++sends == nth)
                break;
        } else if (status >> 16 == 0) {
            // A signal for it, passed on.
            signal = WSTOPSIG(status);
        }
    }
    ::usleep(useconds_t(ms) * 1000);
    return ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr) == 0;
}
