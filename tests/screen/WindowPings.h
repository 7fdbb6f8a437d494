#pragma once
// What a window manager that pings sees of a program: an X client of the
// test's own, on the display given (DISPLAY's by default), that finds the
// program's top-level windows (those carrying its process id, framed by a
// window manager or not), and sends each one that is
// mapped and takes part in the protocol a _NET_WM_PING message, as EWMH
// has a window manager do; the program answers on the root window, from its
// event loop. A window that stays mapped with a ping unanswered is one a
// window manager marks "not responding".
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <deque>
#include <optional>
#include <sys/types.h>
#include <xcb/xcb.h>

class WindowPings
{
public:
    explicit WindowPings(pid_t program, const QByteArray &display = {});
    ~WindowPings();
    WindowPings(const WindowPings &) = delete;
    WindowPings &operator=(const WindowPings &) = delete;

    // Why the display could not be reached; empty once connected.
    const QString &failure() const { return mFailure; }

    struct Window
    {
        xcb_window_t id = 0;
        QString title;
        bool mapped = false;
        // Transient for another window (a dialog, a tool window).
        bool transient = false;
        // Where its own area lies on the root window.
        QRect place;
        // Where the program asked for it (its size hints' position), which
        // a window manager may or may not follow; none when it asked
        // nowhere.
        std::optional<QPoint> asked;
        // It has answered a ping since it was last mapped.
        bool answered = false;
    };

    // Takes the answers that have come back, then pings each mapped window
    // of the program once. The program's windows as they are now.
    QList<Window> round();

    // The longest a window has stayed mapped with a ping unanswered, from
    // the ping to the round that saw it so, since the last `restart`; and
    // that window's title.
    qint64 longestUnansweredMs() const { return mLongestMs; }
    const QString &longestTitle() const { return mLongestTitle; }
    void restart();

private:
    struct Ping
    {
        quint32 serial;
        qint64 sentMs;
    };

    QList<xcb_window_t> programWindows() const;
    void takeAnswers();
    void ping(xcb_window_t window);

    pid_t mProgram;
    xcb_connection_t *mConnection = nullptr;
    xcb_window_t mRoot = 0;
    xcb_atom_t mProtocols = 0;
    xcb_atom_t mPing = 0;
    xcb_atom_t mPid = 0;
    xcb_atom_t mName = 0;
    QString mFailure;
    QElapsedTimer mClock;
    quint32 mSerial = 0;
    QHash<xcb_window_t, std::deque<Ping>> mUnanswered;
    QHash<xcb_window_t, bool> mAnswered;
    qint64 mLongestMs = 0;
    QString mLongestTitle;
};
