#include "LocalSockets.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace LocalSockets {

namespace {

// Connections the system keeps for us before we take them.
constexpr int Backlog = 50;

// The address of `path`; false, with ENAMETOOLONG, when it does not fit.
bool addressOf(const QByteArray &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// A new socket and the address of `path` for it; -1 when either cannot be
// had.
int newSocketFor(const QByteArray &path, sockaddr_un &address)
{
    if (!addressOf(path, address))
        return -1;
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// Waits at most `ms` (no bound when negative) for `fd` to be ready for
// `events`; false with errno set, ETIMEDOUT when the time ran out.
bool ready(int fd, short events, int ms)
{
    pollfd watched{fd, events, 0};
    int count;
    do
        count = ::poll(&watched, 1, ms);
    while (count == -1 && errno == EINTR);
    if (count == 0)
        errno = ETIMEDOUT;
    return count > 0;
}

// What the system knows of the process at the other end of `fd`.
bool peerOf(int fd, struct ucred &peer)
{
    socklen_t size = sizeof peer;
    return fd != -1 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer;
}

// Closes `fd` and gives -1, errno as it was.
int failed(int fd)
{
    release(fd);
    return -1;
}

} // namespace

int listenAt(const QByteArray &path)
{
    sockaddr_un address;
    const int fd = newSocketFor(path, address);
    if (fd == -1)
        return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return failed(fd);
    // The socket's own mode comes from the umask at its making; it is made
    // in a folder no one else can enter, so nobody reaches it before this.
    if (::chmod(path.constData(), S_IRWXU) != 0 || ::listen(fd, Backlog) != 0) {
        const int error = errno;
        ::unlink(path.constData());
        release(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int accept(int server)
{
    int fd;
    do
        fd = ::accept4(server, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    while (fd == -1 && errno == EINTR);
    return fd;
}

int connectTo(const QByteArray &path)
{
    sockaddr_un address;
    const int fd = newSocketFor(path, address);
    if (fd == -1)
        return -1;
    // A local connection is made at once, or refused when the server's
    // queue is full (EAGAIN): never left in progress.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return failed(fd);
    return fd;
}

pid_t listenerAt(const QByteArray &path)
{
    const int fd = connectTo(path);
    if (fd == -1)
        return errno == EAGAIN ? -1 : 0;
    const pid_t listener = peerProcess(fd);
    release(fd);
    return listener == 0 ? -1 : listener;
}

ssize_t receive(int fd, char *data, size_t size)
{
    ssize_t n;
    do
        n = ::recv(fd, data, size, 0);
    while (n == -1 && errno == EINTR);
    return n;
}

bool sendAll(int fd, const QByteArray &data, int ms)
{
    for (qsizetype sent = 0; sent < data.size();) {
        // Never a SIGPIPE from a peer that has gone: an error instead.
        const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n >= 0) {
            sent += n;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || !ready(fd, POLLOUT, ms))
            return false;
    }
    return true;
}

bool sendByte(int fd, char byte)
{
    ssize_t n;
    do
        n = ::send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n == -1 && errno == EINTR);
    return n == 1;
}

bool endSending(int fd)
{
    return ::shutdown(fd, SHUT_WR) == 0;
}

int receiveByte(int fd, int ms)
{
    for (;;) {
        unsigned char byte;
        const ssize_t n = receive(fd, reinterpret_cast<char *>(&byte), 1);
        if (n == 1)
            return byte;
        if (n == 0)
            errno = 0;
        if (n == 0 || errno != EAGAIN || !ready(fd, POLLIN, ms))
            return -1;
    }
}

bool peerIsUser(int fd)
{
    struct ucred peer {};
    return peerOf(fd, peer) && peer.uid == geteuid();
}

pid_t peerProcess(int fd)
{
    struct ucred peer {};
    return peerOf(fd, peer) ? peer.pid : 0;
}

void release(int fd)
{
    const int error = errno;
    ::close(fd);
    errno = error;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace LocalSockets
