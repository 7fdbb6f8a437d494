#pragma once
// What a window manager shows of a program: an X client of the test's own,
// on the display of DISPLAY, that reads the program's windows among those
// the window manager manages (its client list, in stacking order), the
// state each is in, and asks the window manager to minimise one, as a
// window's minimise button or a taskbar does.
#include <QList>
#include <QString>
#include <sys/types.h>
#include <xcb/xcb.h>

class ManagedWindows
{
public:
    explicit ManagedWindows(pid_t program);
    ~ManagedWindows();
    ManagedWindows(const ManagedWindows &) = delete;
    ManagedWindows &operator=(const ManagedWindows &) = delete;

    // Why the display or its window manager could not be reached; empty
    // once connected to a display that a window manager manages.
    const QString &failure() const { return mFailure; }

    struct Window
    {
        xcb_window_t id = 0;
        QString title;
        // Transient for another window (a dialog, a tool window).
        bool transient = false;
        // The state the window manager gives it: on the screen (normal),
        // minimised (iconic), or neither once it has been withdrawn.
        enum class State { Withdrawn, Normal, Iconic } state = State::Withdrawn;
        // Mapped with every window it lies in: drawn on the screen.
        bool viewable = false;
        // The window that has the focus, as the window manager tells it.
        bool active = false;
    };

    // The program's windows that the window manager manages, from the
    // bottom of the stack to its top.
    QList<Window> windows();
    // Asks the window manager to minimise `window` (ICCCM's change to the
    // iconic state).
    void minimise(xcb_window_t window);

private:
    pid_t mProgram;
    xcb_connection_t *mConnection = nullptr;
    xcb_window_t mRoot = 0;
    xcb_atom_t mPid = 0;
    xcb_atom_t mName = 0;
    xcb_atom_t mState = 0;
    xcb_atom_t mChangeState = 0;
    xcb_atom_t mStacking = 0;
    xcb_atom_t mActive = 0;
    QString mFailure;
};

// The windows as a line of a test's message: each one's title and state.
QString described(const QList<ManagedWindows::Window> &windows);
