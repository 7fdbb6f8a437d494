#pragma once
// What a later launch and the copy that runs say to each other on the local
// socket, and the bounds the copy holds a launch to.
//
// The copy answers each connection it takes up `Ready`. Only then does the
// launch send its documents: their absolute paths, each ended by a NUL byte
// (a name may hold any other byte, a line feed included), and it ends its
// side. A launch that gives up has sent nothing, so nothing of it is ever
// dealt with; one that has sent waits for the copy as long as the copy
// deals with its documents. The copy answers `Received` once it has the
// whole message, if the launch is still there to read it, then `Taken`
// once it has dealt with every document in it, and closes. A copy that
// holds all the launches it may answers `Busy` instead of `Ready` and
// closes: the launch tries again. A copy that begins to quit first listens
// under its other name (`QuittingSuffix`), where it takes no one, and stays
// there until it has ended; only after that first step does it cut its
// connections. Their launches, as any that come while it ends, wait for it
// however long its end takes, and open their documents themselves.
#include <QtGlobal>

namespace HandOver {

inline constexpr char Ready = 'y';
inline constexpr char Received = 'r';
inline constexpr char Taken = 't';
inline constexpr char Busy = 'b';

// The socket's names in the folder of the lock, after the program's
// identifier.
inline constexpr const char *SocketSuffix = ".socket";
inline constexpr const char *QuittingSuffix = ".quitting";

// Bounds of what a later launch may send on one connection: a path and its
// end, the message all its paths (a launch with more sends them in several
// messages). A path that is not absolute, over a bound, or a connection
// still open after the time allowed once it is taken up, is cut and nothing
// it sent is dealt with. Connections beyond the number read at once wait,
// unread and unanswered, until one ends; beyond the number that may wait,
// they are answered `Busy`. Connections whose documents are being dealt
// with stay open for their answer; while the most that may do so are, with
// those being read, every other one is answered `Busy`. The copy never
// holds more than MaxWaiting + MaxAwaitingAnswer of them.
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
