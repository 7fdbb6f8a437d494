#pragma once
// A Wayland session of a test's own: weston, the reference compositor, on
// its headless backend (an output of 1280×1024 points that nothing shows,
// no input device) with its desktop shell, listening in a runtime folder
// the test gives; with XWayland when asked, as the desktops that start one
// do (GNOME, Plasma, sway). It runs until the object goes, or the test
// process ends first, and takes its X server with it. Where weston is not
// installed, or cannot start, `failure()` says why, for QSKIP.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class WaylandSession
{
public:
    struct Options
    {
        // An X server in the session (XWayland), for X11's clients.
        bool xwayland = false;
        // Every request of every client written to the log as the
        // compositor takes it up (libwayland's own WAYLAND_DEBUG=server).
        bool requestLog = false;
    };

    WaylandSession(const QString &runtimeFolder, Options options);
    ~WaylandSession();
    WaylandSession(const WaylandSession &) = delete;
    WaylandSession &operator=(const WaylandSession &) = delete;

    const QString &failure() const { return mFailure; }

    // `env` as a program started in this session has it: the session's
    // type, its Wayland display (the runtime folder is the session's), its
    // X server's display or none, no platform named, no desktop of its own.
    QProcessEnvironment environment(QProcessEnvironment env) const;

    // The X server's display (":N"); empty without XWayland.
    const QString &x11Display() const { return mX11Display; }

    // How weston ended, when it has ("crashed", "ended with status 1");
    // empty while it runs.
    QString compositorEnd();

    // What weston has written so far: its log, and the requests when they
    // are logged.
    QByteArray log() const;

private:
    QString mRuntimeFolder;
    // The log, and a bus address where nothing listens.
    QTemporaryDir mOwn;
    QProcess mCompositor;
    QString mX11Display;
    QString mFailure;
};
