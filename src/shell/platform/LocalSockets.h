#pragma once
// The system's local stream sockets, as the single running copy uses them:
// every descriptor non-blocking and closed on exec, interrupted calls
// resumed. A function that fails returns -1 (or false) with errno set.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace LocalSockets {

// Listens at `path`, the socket left readable and writable by the user
// alone.
int listenAt(const QByteArray &path);
// The next connection waiting on `server`; -1 with EAGAIN when none.
int accept(int server);
// A connection to `path`, made at once or not at all.
int connectTo(const QByteArray &path);
// The process that listens at `path`, as the connection made there and
// closed at once tells: 0 when nothing listens there, -1 when something
// does whose process cannot be known (its queue is full, say).
pid_t listenerAt(const QByteArray &path);
// Reads what is there, at most `size` bytes; 0 when the peer has ended its
// side, -1 with EAGAIN when nothing is there yet.
ssize_t receive(int fd, char *data, size_t size);
// Writes all of `data`, each wait for room bounded by `ms`.
bool sendAll(int fd, const QByteArray &data, int ms);
// Writes one byte if there is room for it, without waiting.
bool sendByte(int fd, char byte);
// Ends this side's sending: the peer reads the end of what was sent.
bool endSending(int fd);
// The next byte from the peer, waiting for it at most `ms` (no bound when
// negative); -1 when the peer ended or failed first (errno 0 for an end),
// or the time ran out (ETIMEDOUT).
int receiveByte(int fd, int ms);
// The socket's peer runs as the same user as this program.
bool peerIsUser(int fd);
// The process at the other end of `fd`: the one that made the connection,
// or the one that listened for it; 0 when it cannot be known.
pid_t peerProcess(int fd);
// Closes `fd`, errno as it was.
void release(int fd);
// What the system says of `error`, an errno value.
QString errorText(int error);

} // namespace LocalSockets
