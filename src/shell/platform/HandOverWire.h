#pragma once
// What a later launch and the copy that runs say to each other on the local
// socket, and the bounds the copy holds a launch to.
//
// The launch speaks first: its hello, which says the wire's version. The
// copy answers with its own hello. When both speak the same version, the
// launch sends its documents: their absolute paths, each ended by a NUL byte
// (a name may hold any other byte, a line feed included), and it ends its
// side. Otherwise the launch sends nothing more and tells the player that
// another version of the game runs; the copy cuts the connection. The copy
// answers `Received` once it has the whole message, if the launch is still
// there to read it, then `Taken` once it has dealt with every document in
// it, and closes. A launch that has sent waits for the copy as long as the
// copy deals with its documents. A copy that holds all the launches it may
// answers `Busy` instead of its hello and closes: the launch tries again.
//
// A copy that begins to quit first listens under its other name
// (`QuittingSuffix`), where it takes no one, and stays there until it has
// ended; only after that first step does it cut its connections. Their
// launches, as any that come while it ends, wait for it however long its
// end takes, and open their documents themselves.
//
// Earlier versions spoke otherwise, and are told apart by what comes first:
// version 3's copy answered `Ready` before anything was sent, and its launch
// waited for that answer; version 2's launch sent its paths at once, with
// no hello, and read `Received` and `Taken` (or `Busy`). The copy serves
// such a launch once, as that version expects; no path begins with the
// hello's mark.
#include <QByteArray>
#include <QtGlobal>

namespace HandOver {

inline constexpr int Version = 4;

// A hello: the mark, "kolvenda ", the version in decimal, a NUL byte.
inline constexpr char HelloMark = '\x01';
inline constexpr qsizetype MaxHelloBytes = 32;
QByteArray hello(int version = Version);
// The version a whole hello (its NUL byte left out) says; 0 when it is none.
int versionOf(const QByteArray &hello);

inline constexpr char Received = 'r';
inline constexpr char Taken = 't';
inline constexpr char Busy = 'b';
// Version 3's first answer.
inline constexpr char Ready = 'y';

// The socket's names in each place of the lock, after the lock's own name
// there.
inline constexpr const char *SocketSuffix = ".socket";
inline constexpr const char *QuittingSuffix = ".quitting";

// Bounds of what a later launch may send on one connection: a path and its
// end, the message all its paths (a launch with more sends them in several
// messages). A hello that is not whole within its bound, a path that is not
// absolute, over a bound, or a connection still open after the time allowed
// once it is taken up, is cut and nothing it sent is dealt with.
// Connections beyond the number read at once wait, unread and unanswered,
// until one ends; beyond the number that may wait, they are answered
// `Busy`. Connections whose documents are being dealt with stay open for
// their answer; while the most that may do so are, with those being read,
// every other one is answered `Busy`. The copy never holds more than
// MaxWaiting + MaxAwaitingAnswer of them.
inline constexpr qint64 MaxPathBytes = 4096;
inline constexpr qint64 MaxMessageBytes = 64 * 1024;
inline constexpr int MaxConnections = 4;
inline constexpr qsizetype MaxWaiting = 16;
inline constexpr int MaxAwaitingAnswer = 16;
inline constexpr int ConnectionMs = 3000;

// How long a later launch goes on without a sign of life from the copy that
// holds the lock (an answer, or its other name while it quits): a copy still
// starting up, stopped, hung, or one that cannot listen.
inline constexpr int SilenceMs = 15000;

} // namespace HandOver
