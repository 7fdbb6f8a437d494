#include "QuitRequests.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The system's ways of asking a program to end: the service manager's and
// kill's SIGTERM; SIGHUP when the terminal it was started from closes, and
// right after SIGTERM when the session's scope stops; SIGINT from Ctrl+C.
constexpr int QuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The signal handler may only write to a descriptor; the event loop reads
// the other end. The handler runs on the one thread that reads: a write that
// waited for room would wait for ever. When the pair is full, requests are
// already waiting, and two or more are all the same.
int signalPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    const int error = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::send(signalPipe[0], &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    errno = error;
}

// The signals the program was started with ignored (nohup's SIGHUP, a
// shell's SIGINT for a job in the background) stay ignored, as the one who
// started it asked.
QList<int> signalsToHandle()
{
    QList<int> handled;
    for (const int signal : QuitSignals) {
        struct sigaction current = {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            handled << signal;
    }
    return handled;
}

void handleQuitSignals(const QList<int> &numbers, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : numbers)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

QuitRequests::QuitRequests()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        mNotifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
        // One request a byte: two signals that came before the loop read
        // either are two requests.
        connect(mNotifier, &QSocketNotifier::activated, this, [this] {
            char byte;
            if (::read(signalPipe[1], &byte, 1) == 1)
                mOutsideQuit.request();
        });
        mHandled = signalsToHandle();
        handleQuitSignals(mHandled, onQuitSignal);
    }
    // The session ends: the game is written before the desktop goes.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &) { mOutsideQuit.request(); });
}

QuitRequests::~QuitRequests()
{
    // The program is ending, its game written: a later request has nothing
    // left to ask, and must not turn a clean end into a killed one.
    handleQuitSignals(mHandled, SIG_IGN);
    delete mNotifier;
    if (signalPipe[0] >= 0) {
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
}
