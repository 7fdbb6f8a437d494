#include "WaylandSession.h"
#include "ProgramRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>

namespace {

constexpr QLatin1StringView SocketName("wayland-kolvenda");
// Where X servers listen, which XWayland's compositor opens its sockets in
// and does not make (the system makes it at boot, or the first X server).
constexpr char X11Sockets[] = "/tmp/.X11-unix";

// Weston's backend on no screen, by its module's name, which weston 10
// takes alone and later versions beside their own short names.
constexpr QLatin1StringView HeadlessBackend("--backend=headless-backend.so");

QString x11SocketsFailure()
{
    if (QFileInfo(QString::fromLatin1(X11Sockets)).isDir())
        return {};
    // Another session of a test may make it at the same time.
    if (::mkdir(X11Sockets, 01777) == 0 ? ::chmod(X11Sockets, 01777) != 0 : errno != EEXIST)
        return QStringLiteral("no folder %1 for XWayland's sockets, and it cannot be made here")
            .arg(QLatin1String(X11Sockets));
    return {};
}

} // namespace

WaylandSession::WaylandSession(const QString &runtimeFolder, Options options)
    : mRuntimeFolder(runtimeFolder)
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty())
        mFailure = QStringLiteral("no Wayland compositor here: weston is not installed (scripts/setup.sh installs it)");
    else if (options.xwayland && QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty())
        mFailure = QStringLiteral("no XWayland here: it is not installed (scripts/setup.sh installs it)");
    else if (!mOwn.isValid())
        mFailure = QStringLiteral("no folder for the compositor's log: ") + mOwn.errorString();
    else if (options.xwayland)
        mFailure = x11SocketsFailure();
    if (!mFailure.isEmpty())
        return;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), mRuntimeFolder);
    for (const char *name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY", "WAYLAND_DEBUG"})
        env.remove(QLatin1String(name));
    if (options.requestLog)
        env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("server"));
    QStringList arguments{HeadlessBackend,
                          QStringLiteral("--socket=") + SocketName,
                          QStringLiteral("--width=1280"),
                          QStringLiteral("--height=1024"),
                          QStringLiteral("--idle-time=0"),
                          QStringLiteral("--no-config")};
    if (options.xwayland)
        arguments << QStringLiteral("--xwayland");
    mCompositor.setProcessEnvironment(env);
    mCompositor.setProcessChannelMode(QProcess::MergedChannels);
    mCompositor.setStandardOutputFile(mOwn.filePath(QStringLiteral("weston.log")));
    // Runs in the child between fork and exec: the compositor ends with
    // the test, however the test ends.
    mCompositor.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    mCompositor.start(weston, arguments);
    if (!mCompositor.waitForStarted()) {
        mFailure = QStringLiteral("weston did not start: ") + mCompositor.errorString();
        return;
    }

    // Ready once its socket is there, and its X server listens, whose
    // display it tells in its log.
    static const QRegularExpression listening(QStringLiteral("xserver listening on display (:[0-9]+)"));
    const QString socket = QDir(mRuntimeFolder).filePath(SocketName);
    const QDeadlineTimer deadline(Slow);
    for (;;) {
        if (options.xwayland && mX11Display.isEmpty()) {
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(log()));
            if (match.hasMatch())
                mX11Display = match.captured(1);
        }
        if (QFileInfo::exists(socket) && (!options.xwayland || !mX11Display.isEmpty()))
            return;
        if (mCompositor.waitForFinished(50)) {
            mFailure = QStringLiteral("weston ended at its start, status %1; its log:\n%2")
                           .arg(mCompositor.exitCode())
                           .arg(QString::fromUtf8(log()));
            return;
        }
        if (deadline.hasExpired()) {
            mFailure = QStringLiteral("weston was not ready in %1 s; its log:\n%2")
                           .arg(Slow / 1000)
                           .arg(QString::fromUtf8(log()));
            return;
        }
    }
}

WaylandSession::~WaylandSession()
{
    if (mCompositor.state() == QProcess::NotRunning)
        return;
    mCompositor.terminate();
    if (!mCompositor.waitForFinished(Slow)) {
        mCompositor.kill();
        mCompositor.waitForFinished();
    }
}

QProcessEnvironment WaylandSession::environment(QProcessEnvironment env) const
{
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), mRuntimeFolder);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), SocketName);
    if (mX11Display.isEmpty())
        env.remove(QStringLiteral("DISPLAY"));
    else
        env.insert(QStringLiteral("DISPLAY"), mX11Display);
    // No desktop session: no desktop theme, no input method, and a session
    // bus address where nothing listens, so that a connection fails at once
    // (with none, libdbus would launch a bus for the X display, which leaks).
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_SOCKET", "WAYLAND_DEBUG", "XDG_CURRENT_DESKTOP",
                             "QT_QPA_PLATFORMTHEME", "QT_IM_MODULE", "QT_SCALE_FACTOR"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + mOwn.filePath(QStringLiteral("no-bus")));
    return env;
}

QString WaylandSession::compositorEnd()
{
    if (mCompositor.state() != QProcess::NotRunning && !mCompositor.waitForFinished(0))
        return {};
    return mCompositor.exitStatus() == QProcess::CrashExit
               ? QStringLiteral("crashed")
               : QStringLiteral("ended with status %1").arg(mCompositor.exitCode());
}

QByteArray WaylandSession::log() const
{
    QFile file(mOwn.filePath(QStringLiteral("weston.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
