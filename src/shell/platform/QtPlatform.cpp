#include "QtPlatform.h"
#include "LocalSockets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QStringList>
#include <utility>
#include <xcb/xcb.h>

namespace QtPlatform {

namespace {

// What a platform plugin says it is, among the plugins of its folder.
constexpr QLatin1StringView PlatformInterface{"org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3"};

// The names of the platforms whose plugins Qt finds: in the folder it is
// told of, then in the "platforms" folder of each of its plugin folders.
// Each plugin's own description is read; none is loaded.
QStringList installedPlatforms(const QString &pluginFolder)
{
    QStringList folders;
    if (!pluginFolder.isEmpty())
        folders << pluginFolder;
    for (const QString &plugins : QCoreApplication::libraryPaths())
        folders << plugins + QStringLiteral("/platforms");
    QStringList names;
    for (const QString &folder : std::as_const(folders))
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const QJsonObject description = QPluginLoader(file.filePath()).metaData();
            if (description.value(QLatin1String("IID")).toString() != PlatformInterface)
                continue;
            for (const QJsonValue key :
                 description.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray())
                names << key.toString().toLower();
        }
    return names;
}

// The names of the choice's platforms, in the order Qt tries them, without
// their plugins' arguments.
QStringList namesOf(const Choice &choice)
{
    QStringList names;
    for (const QString &entry : QString::fromLatin1(choice.names).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            names << parts.first().toLower();
    }
    return names;
}

bool isX11(const QString &name)
{
    return name == QLatin1String("xcb");
}

bool isWayland(const QString &name)
{
    return name.startsWith(QLatin1String("wayland"));
}

// X11's platform starts only where its client library connects to the X
// server, as it connects: the display named (DISPLAY for none), its
// authorisation, its limit of clients. The connection, where it is made, is
// held.
bool x11ServerAnswers(const QByteArray &display, HeldConnection &held)
{
    xcb_connection_t *connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    held.hold(connection);
    return true;
}

// A Wayland platform starts only where its client library reaches a
// compositor: through a socket handed over, or at the display's socket,
// named by WAYLAND_DISPLAY ("wayland-0" without it) in the runtime folder
// unless the name is absolute.
bool compositorAnswers()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true;
    QByteArray socket = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? qgetenv("WAYLAND_DISPLAY")
                                                                     : QByteArray("wayland-0");
    if (!socket.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (!runtime.startsWith('/'))
            return false;
        socket = runtime + '/' + socket;
    }
    const int connection = LocalSockets::connectTo(socket);
    if (connection == -1)
        return false;
    LocalSockets::release(connection);
    return true;
}

// A Wayland session, or a Wayland display named: there Debian's Qt on
// Linux tries Wayland's platform, then X11's, which it tries alone
// elsewhere.
bool waylandSession()
{
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

// Where the program's choice differs from Qt's: a Wayland session that has
// an X server too (XWayland sets DISPLAY).
bool x11First()
{
    return waylandSession() && !qEnvironmentVariableIsEmpty("DISPLAY");
}

constexpr char X11First[] = "xcb;wayland";

} // namespace

Choice fromEnvironment()
{
    Choice choice;
    choice.pluginFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    choice.names = qgetenv("QT_QPA_PLATFORM");
    if (choice.names.isEmpty()) {
        if (x11First())
            choice.names = X11First;
        else
            choice.names = waylandSession() ? QByteArray("wayland;xcb") : QByteArray("xcb");
    }
    return choice;
}

bool triesX11(const Choice &choice)
{
    const QStringList installed = installedPlatforms(choice.pluginFolder);
    for (const QString &name : namesOf(choice)) {
        if (!installed.contains(name))
            continue;
        if (isX11(name))
            return true;
        if (!isWayland(name) || compositorAnswers())
            return false;
    }
    return false;
}

void HeldConnection::hold(xcb_connection_t *connection)
{
    release();
    mConnection = connection;
}

void HeldConnection::release()
{
    if (mConnection)
        xcb_disconnect(std::exchange(mConnection, nullptr));
}

std::optional<QStringList> displaysOutOfReach(const Choice &choice, HeldConnection &held)
{
    // The plugins' descriptions are read only past a display that does not
    // answer: a start on the desktop's display does without.
    std::optional<QStringList> installed;
    const auto isInstalled = [&](const QString &name) {
        if (!installed)
            installed = installedPlatforms(choice.pluginFolder);
        return installed->contains(name);
    };
    QStringList displays;
    bool tried = false;
    for (const QString &name : namesOf(choice)) {
        QByteArray display;
        if (isX11(name)) {
            if (x11ServerAnswers(choice.x11Display, held))
                return std::nullopt;
            display = choice.x11Display.isEmpty() ? qgetenv("DISPLAY") : choice.x11Display;
        } else if (isWayland(name)) {
            if (compositorAnswers())
                return std::nullopt;
            display = qgetenv("WAYLAND_DISPLAY");
        } else if (isInstalled(name)) {
            // Another platform, which the player chose: Qt starts it, or
            // says why not.
            return std::nullopt;
        }
        if (!isInstalled(name))
            continue;
        tried = true;
        const QString named = QFile::decodeName(display);
        if (!named.isEmpty() && !displays.contains(named))
            displays << named;
    }
    if (!tried)
        return std::nullopt;
    return displays;
}

ProgramChoice::ProgramChoice()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && x11First())
        mSet = qputenv("QT_QPA_PLATFORM", X11First);
}

void ProgramChoice::end()
{
    if (std::exchange(mSet, false))
        qunsetenv("QT_QPA_PLATFORM");
}

} // namespace QtPlatform
