// The documents of a launch are what Qt leaves of its command line on the
// platform in use. Each command line of the table runs in a helper
// (commandline/leftovers.cpp) that reads it with the program's rule, then
// makes a QApplication of it and gives both; on the offscreen platform, and,
// run under a private X server (screen/with-xvfb.sh), on X11 as Qt comes to
// choose it.
#include "ProgramRun.h"

#include <QDataStream>
#include <QDir>
#include <QTest>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Helpers running at once.
constexpr qsizetype Batch = 8;

struct Line
{
    QString name;
    QStringList arguments;
};

QStringList argumentsOf(std::initializer_list<const char *> arguments)
{
    QStringList list;
    for (const char *argument : arguments)
        list << QString::fromUtf8(argument);
    return list;
}

// The test runs on X11 (under screen/with-xvfb.sh) or offscreen.
bool onX11()
{
    return qgetenv("QT_QPA_PLATFORM") == "xcb";
}

// Documents among every option Qt takes on some platform, with and without
// its value, with one dash or two, "=" where Qt takes it and where it does
// not, an option whose value is another option, and arguments Qt never
// takes.
QList<Line> commandLines()
{
    // Qt on X11 connects to the display an option names.
    const QByteArray display = qEnvironmentVariableIsSet("DISPLAY") ? qgetenv("DISPLAY") : QByteArray(":0");
    QList<Line> lines{
        {QStringLiteral("a saved game"), argumentsOf({"/home/p/a.kolvenda"})},
        {QStringLiteral("relative"), argumentsOf({"a.kolvenda"})},
        {QStringLiteral("X11's options"),
         argumentsOf({"a.kolvenda", "-name", "N", "-visual", "0x21", "-nograb", "b.kolvenda", "-dograb", "-display",
                      display.constData()})},
        {QStringLiteral("X11's options with two dashes"),
         argumentsOf({"--display", display.constData(), "--name", "N", "a.kolvenda", "--visual", "33", "--nograb",
                      "--dograb", "b.kolvenda"})},
        {QStringLiteral("a window's options"),
         argumentsOf({"-title", "T", "a.kolvenda", "-icon", "I", "-geometry", "300x200", "b.kolvenda"})},
        {QStringLiteral("a window's options with two dashes"),
         argumentsOf({"--qwindowtitle", "T", "--qwindowicon", "I", "--qwindowgeometry", "300x200", "a.kolvenda",
                      "--title", "T", "--icon", "I", "--geometry", "300x200"})},
        {QStringLiteral("the platform's theme and plugin folder"),
         argumentsOf({"-platformtheme", "none", "a.kolvenda", "--platformpluginpath", "/nonexistent", "b.kolvenda"})},
        {QStringLiteral("options without a value"),
         argumentsOf({"-reverse", "a.kolvenda", "-testability", "--widgetcount", "-qdevel", "--qdebug", "b.kolvenda"})},
        {QStringLiteral("styles"),
         argumentsOf({"-style", "Fusion", "a.kolvenda", "--style=Fusion", "-stylesheet", "none.qss",
                      "--stylesheet=none.qss", "b.kolvenda"})},
        {QStringLiteral("a session, a plugin, a debugger"),
         argumentsOf({"-session", "s_k", "a.kolvenda", "--plugin", "none", "-qmljsdebugger=port:1", "--qmljsdebugger",
                      "port:2", "b.kolvenda"})},
        {QStringLiteral("empty values after ="), argumentsOf({"", "-style=", "--qmljsdebugger=", "a.kolvenda"})},
        {QStringLiteral("= where Qt takes none"),
         argumentsOf({"-name=N", "--title=T", "-display=D", "-platform=offscreen", "-session=S", "--plugin=P",
                      "-reverse=1", "-qwindowtitle=T", "-nograb=1"})},
        {QStringLiteral("not Qt's"),
         argumentsOf({"-a.kolvenda", "--b.kolvenda", "-", "--", "---name", "N", "-Name", "N", "-sync", "-fn", "x"})},
        {QStringLiteral("line feeds"),
         argumentsOf({"/tmp/a\nb.kolvenda", "-name\n", "x", "-title\n-name", "N\nM", "-name", "N\n", "c\n.kolvenda"})},
        {QStringLiteral("another platform chosen"),
         argumentsOf({"-title", "T", "-platform", "minimal", "-title", "U", "-name", "N", "a.kolvenda"})},
        // Qt's parts read the command line one after the other, each what
        // the ones before left.
        {QStringLiteral("-title before -qmljsdebugger"), argumentsOf({"-title", "-qmljsdebugger", "x", "a.kolvenda"})},
        {QStringLiteral("-qmljsdebugger before -title"), argumentsOf({"-qmljsdebugger", "-title", "T", "a.kolvenda"})},
        {QStringLiteral("-style before -name"), argumentsOf({"-style", "-name", "N", "a.kolvenda"})},
        {QStringLiteral("-name before -style"), argumentsOf({"-name", "-style", "S", "a.kolvenda"})},
        {QStringLiteral("-name before -title"), argumentsOf({"-name", "-title", "T", "a.kolvenda"})},
        {QStringLiteral("-session before -style"), argumentsOf({"-session", "-style", "x", "a.kolvenda"})},
        {QStringLiteral("-stylesheet before -session"), argumentsOf({"-stylesheet", "-session", "x", "a.kolvenda"})},
        {QStringLiteral("-plugin before -stylesheet"), argumentsOf({"-plugin", "-stylesheet", "x", "a.kolvenda"})},
        {QStringLiteral("-visual before -platform"),
         argumentsOf({"-visual", "-platform", "minimal", "-name", "N", "a.kolvenda"})},
    };
    // Each option with a value, last without it.
    int dashes = 1;
    for (const char *option : {"platformpluginpath", "platform", "platformtheme", "qwindowgeometry", "qwindowtitle",
                               "qwindowicon", "geometry", "title", "icon", "display", "name", "visual",
                               "qmljsdebugger", "plugin", "session", "style", "stylesheet"}) {
        const QString last = QString(dashes, QLatin1Char('-')) + QLatin1String(option);
        lines.append({last + QStringLiteral(" last"), {QStringLiteral("a.kolvenda"), last}});
        dashes = 3 - dashes;
    }
    // Choosing X11 on the command line needs a display.
    if (onX11())
        lines += QList<Line>{
            {QStringLiteral("X11 chosen"),
             argumentsOf({"-title", "T", "-platform", "xcb", "-title", "U", "-name", "N", "a.kolvenda"})},
            {QStringLiteral("X11 chosen after a platform not installed"),
             argumentsOf({"-platform", "nosuch;xcb:x", "-title", "T", "-name", "N", "a.kolvenda"})},
        };
    return lines;
}

// Paths shown from the folder the helper runs in, line feeds as "\n".
QString shown(const QStringList &paths, const QDir &folder)
{
    QStringList list;
    for (const QString &path : paths)
        list << folder.relativeFilePath(path).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('[') + list.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// What went wrong with a command line: the helper's failure, or the
// documents where Qt leaves something else; empty when they agree.
QString differenceOf(const Line &line, QProcess &helper)
{
    if (!helper.waitForFinished(Slow) || helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        return line.name + QStringLiteral(": the helper failed: ") + QString::fromLocal8Bit(helper.readAllStandardError());
    QDataStream in(helper.readAllStandardOutput());
    QStringList documents;
    QStringList left;
    in >> documents >> left;
    if (in.status() != QDataStream::Ok)
        return line.name + QStringLiteral(": the helper's answer is cut");
    if (documents == left)
        return {};
    const QDir folder(helper.workingDirectory());
    return line.name + QStringLiteral(": documents ") + shown(documents, folder) + QStringLiteral(" where Qt leaves ")
           + shown(left, folder);
}

// A connection to the X server of DISPLAY, by its socket, before the
// client's first message; -1 when none can be made.
int connectToDisplay()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray path = "/tmp/.X11-unix/X" + display.mid(display.indexOf(':') + 1).split('.').first();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

bool readAll(int socket, char *data, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(socket, data, size);
        if (got <= 0)
            return false;
        data += got;
        size -= size_t(got);
    }
    return true;
}

// The client's first message (protocol 11.0, no authorisation), then the
// server's answer read whole: true when the server took the client.
bool setUp(int socket)
{
    const char request[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    char header[8];
    if (::send(socket, request, sizeof request, MSG_NOSIGNAL) != qsizetype(sizeof request) || !readAll(socket, header, 8))
        return false;
    QByteArray rest(4 * (quint8(header[6]) | quint8(header[7]) << 8), Qt::Uninitialized);
    return readAll(socket, rest.data(), size_t(rest.size())) && header[0] == 1;
}

// A request the server answers (GetInputFocus), answer read: by then the
// server has also taken the connections made before it.
bool roundTrip(int socket)
{
    const char request[4] = {43, 0, 1, 0};
    char reply[32];
    return ::send(socket, request, sizeof request, MSG_NOSIGNAL) == qsizetype(sizeof request) && readAll(socket, reply, 32)
           && reply[0] == 1;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    // The helpers start side by side and end in any order: the test's X
    // server keeps a client that is still connecting when the last one
    // connected leaves (a server that resets then drops it, and the
    // helper's application cannot start).
    void xServerKeepsAConnectingClientWhenTheLastLeaves()
    {
        if (!onX11())
            QSKIP("on X11 only");
        const int last = connectToDisplay();
        QVERIFY(last >= 0);
        QVERIFY(setUp(last));
        const int connecting = connectToDisplay();
        QVERIFY(connecting >= 0);
        QVERIFY(roundTrip(last));
        ::close(last);
        // The server's reset, if any, comes once it has read the end.
        QTest::qWait(500);
        const bool taken = setUp(connecting);
        ::close(connecting);
        QVERIFY2(taken, "the server dropped the connecting client");
    }

    // The platform as the environment names it: "NAME=value" each.
    void documentsAreWhatQtLeaves_data()
    {
        QTest::addColumn<QStringList>("environment");
        if (onX11()) {
            QTest::newRow("X11") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")};
            QTest::newRow("Qt's default") << QStringList{};
            QTest::newRow("a Wayland session with an X server, without its compositor")
                << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland")};
            QTest::newRow("Wayland named first, without its compositor")
                << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("QT_QPA_PLATFORM=wayland;xcb")};
            QTest::newRow("a Wayland display out of reach") << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0")};
            QTest::newRow("X11 after a platform not installed")
                << QStringList{QStringLiteral("QT_QPA_PLATFORM=nosuch;XCB:x")};
        } else {
            QTest::newRow("offscreen") << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen")};
            QTest::newRow("another platform before X11") << QStringList{QStringLiteral("QT_QPA_PLATFORM=minimal;xcb")};
        }
    }
    void documentsAreWhatQtLeaves()
    {
        QFETCH(QStringList, environment);
        // A runtime folder of its own: no Wayland compositor there.
        const Home home;
        QProcessEnvironment env = home.environment();
        for (const char *name : {"QT_QPA_PLATFORM", "QT_QPA_PLATFORM_PLUGIN_PATH", "XDG_SESSION_TYPE",
                                 "WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
            env.remove(QLatin1String(name));
        for (const QString &setting : std::as_const(environment))
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));

        const QList<Line> lines = commandLines();
        QStringList differences;
        for (qsizetype first = 0; first < lines.size(); first += Batch) {
            std::vector<std::unique_ptr<QProcess>> helpers;
            for (qsizetype i = first; i < std::min(first + Batch, lines.size()); ++i) {
                helpers.push_back(std::make_unique<QProcess>());
                helpers.back()->setProcessEnvironment(env);
                helpers.back()->setWorkingDirectory(home.dir.path());
                helpers.back()->start(QStringLiteral(KOLVENDA_LEFTOVERS), lines[i].arguments);
            }
            for (size_t i = 0; i < helpers.size(); ++i)
                if (const QString difference = differenceOf(lines[first + qsizetype(i)], *helpers[i]);
                    !difference.isEmpty())
                    differences << difference;
        }
        // Each in full: a failure's own message is cut short.
        for (const QString &difference : std::as_const(differences))
            qWarning().noquote() << difference;
        QVERIFY2(differences.isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 command lines, above").arg(differences.size()).arg(lines.size())));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
