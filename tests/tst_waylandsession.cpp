// The game in a Wayland session, on a real compositor of the test's own
// (kit/WaylandSession.h: weston on its headless backend), the platform left
// to the program: with an X server in the session (XWayland) it runs
// through it, and an X client of the test's own finds its windows there
// and where the program asked for them; without one it is a Wayland
// client, which the compositor's log of every request shows, and the place
// of the main window it cannot know is not written. Either way a game is
// played through the program's own events, the system's quit writes it,
// and the next start finds it. On Wayland, the windows leave the screen
// before a write on a slow disk. Without weston (or XWayland) the tests
// skip and say why; the slow disk needs root and FUSE too.
#include "HandOverRuns.h"
#include "PassThroughFileSystem.h"
#include "SmallFileSystem.h"
#include "TempFiles.h"
#include "WaylandSession.h"
#include "WindowPings.h"
#include "storage/PrefsFormat.h"
#include "support/DataFolder.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <optional>

namespace {

// As long as a late server or a loaded disk may make it.
constexpr int FsyncMs = 20000;

// The Wayland windows (xdg toplevels) that clients hold in the compositor,
// as its log of requests tells: made and not yet destroyed. In a session
// of the test's own they are the program's: weston's own clients (its
// desktop shell, its keyboard) make none. An object is written
// "interface@id" up to libwayland 1.22, "interface#id" from 1.23 on.
int toplevelsIn(const QByteArray &log)
{
    static const QRegularExpression request(QStringLiteral(R"(\b(xdg_surface|xdg_toplevel)[@#](\d+)\.(\w+)\((.*)\))"));
    static const QRegularExpression madeId(QStringLiteral(R"(new id xdg_toplevel[@#](\d+))"));
    QSet<QString> held;
    for (const QString &line : QString::fromUtf8(log).split(QLatin1Char('\n'))) {
        // Events the compositor sends are written with an arrow.
        if (line.contains(QLatin1String(" -> ")))
            continue;
        const QRegularExpressionMatch match = request.match(line);
        if (!match.hasMatch())
            continue;
        if (match.captured(1) == QLatin1String("xdg_surface") && match.captured(3) == QLatin1String("get_toplevel"))
            held.insert(madeId.match(match.captured(4)).captured(1));
        else if (match.captured(1) == QLatin1String("xdg_toplevel") && match.captured(3) == QLatin1String("destroy"))
            held.remove(match.captured(2));
    }
    return int(held.size());
}

// The program's windows on the X server, once `count` of them show: the main
// window first, then the others; none after the deadline.
std::optional<QList<WindowPings::Window>> shownWindows(WindowPings &x11, int count)
{
    QList<WindowPings::Window> mapped;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < Slow) {
        mapped = x11.round();
        mapped.removeIf([](const WindowPings::Window &w) { return !w.mapped; });
        if (mapped.size() == count) {
            std::stable_partition(mapped.begin(), mapped.end(),
                                  [](const WindowPings::Window &w) { return !w.transient; });
            return mapped;
        }
        QTest::qWait(100);
    }
    return std::nullopt;
}

// The writer's temporary file beside the preferences file, while a write
// is under way.
bool writing(const Home &home)
{
    return !QFileInfo(home.prefsFile())
                .dir()
                .entryList({QStringLiteral(".kolvenda-*")}, QDir::Files | QDir::Hidden)
                .isEmpty();
}

// The prepared game won in its first row, as the file tells it: the row
// holds the secret, and every later row is as it was.
void checkWonGame(const QByteArray &written, const QByteArray &prepared)
{
    const int rowsFrom = int(Prefs::Key::Unknown);
    const QList<QByteArray> rows = written.split('\n').mid(rowsFrom);
    const QList<QByteArray> before = prepared.split('\n').mid(rowsFrom);
    QVERIFY(!rows.isEmpty() && rows.size() == before.size());
    QVERIFY2(rows.first().startsWith((Prefs::joined(Secret) + Prefs::ListSeparator).toUtf8()), rows.first());
    QCOMPARE(rows.mid(1), before.mid(1));
    QCOMPARE(keyLine(written, QStringLiteral("Fenetre Ctrl Ouv")), keyLine(prepared, QStringLiteral("Fenetre Ctrl Ouv")));
}

// A usable place of the main window (on the display, below the top bound),
// as the prepared file holds it.
const QRect Place(300, 200, 266, 456);

QString placeLine(const QRect &window)
{
    return QStringLiteral("Fenetre WinMain :@: %1,%2,%3,%4")
        .arg(window.x())
        .arg(window.y())
        .arg(window.width())
        .arg(window.height());
}

QByteArray placedAt(const QByteArray &text, const QRect &window)
{
    QString placed = QString::fromUtf8(text);
    placed.replace(keyLine(text, QStringLiteral("Fenetre WinMain")), placeLine(window));
    return placed.toUtf8();
}

} // namespace

class TestWaylandSession : public QObject
{
    Q_OBJECT

private slots:
    void aGamePlayedAndQuit_data()
    {
        // The session has an X server; what the player names, in the
        // environment (NAME=value) and on the command line; the program then
        // runs through X11.
        QTest::addColumn<bool>("xwayland");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("x11");
        QTest::newRow("with XWayland") << true << QStringList{} << QStringList{} << true;
        QTest::newRow("with XWayland, Wayland named") << true << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland")}
                                                      << QStringList{} << false;
        QTest::newRow("with XWayland, -platform wayland")
            << true << QStringList{} << QStringList{QStringLiteral("-platform"), QStringLiteral("wayland")} << false;
        QTest::newRow("Wayland alone") << false << QStringList{} << QStringList{} << false;
    }

    // The program starts on the platform it chooses where the player names
    // none, and on the player's otherwise, with the control window open; a game is won
    // through the program's own events, the system's quit writes it, and
    // the next start takes it up. Through XWayland the program asks the X
    // server for the main window at the place it read and for the control
    // window beside the main window, where the X window manager put it;
    // the file holds that place, which the next start asks for. (Weston's
    // own X window manager follows these requests only in part: weston 10
    // takes the main window's place and places a tool window that comes
    // before its main window itself, weston 14 places the main window too,
    // and the place of a window on its X server's root need not be where
    // the compositor shows it, so the screen's places are not compared
    // here.) On Wayland the file keeps the place it had.
    void aGamePlayedAndQuit()
    {
        QFETCH(bool, xwayland);
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(bool, x11);
        Home home;
        WaylandSession session(home.path(QStringLiteral("run")), {xwayland, true});
        if (!session.failure().isEmpty())
            QSKIP(qPrintable(session.failure()));
        const QByteArray prepared = placedAt(gameText(Secret, EmptyRow, true), Place);
        makeFile(home.prefsFile(), prepared);

        // Through XWayland, where the program asked for the control window
        // once both windows were shown.
        std::optional<QPoint> controlAsked;
        QProcessEnvironment env = session.environment(home.environment());
        env.insert(QStringLiteral("HARNESS_REPORT_BUSY"), QStringLiteral("1"));
        env.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("win"));
        for (const QString &setting : std::as_const(environment))
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        {
            Run run(QStringLiteral(KOLVENDA_HARNESS), env, arguments);
            QVERIFY(run.waitFor(QStringLiteral("started")));
            if (x11) {
                WindowPings x11(run.pid(), session.x11Display().toLocal8Bit());
                QVERIFY2(x11.failure().isEmpty(), qPrintable(x11.failure()));
                const auto windows = shownWindows(x11, 2);
                QVERIFY2(windows, "the main window and the control window are not both on the X server");
                QCOMPARE(windows->at(0).asked, std::optional<QPoint>(Place.topLeft()));
                controlAsked = windows->at(1).asked;
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(toplevelsIn(session.log()), 2, Slow);
            }
            const bool played = run.waitUntil([](const QStringList &lines) {
                const qsizetype at = lines.indexOf(QStringLiteral("play win"));
                return at >= 0 && lines.indexOf(QStringLiteral("quiet"), at) > at;
            });
            // Weston 14's desktop shell crashes while the game is played
            // through XWayland with the control window open, and takes
            // every client's connection with it: a fault of the compositor's
            // own, after what this session can show of the program.
            const QString compositorEnd = session.compositorEnd();
            if (!played && !compositorEnd.isEmpty())
                QSKIP(qPrintable(QStringLiteral("weston %1 during the game; the program: %2").arg(compositorEnd, run.written())));
            QVERIFY2(played, qPrintable(run.written()));
            run.terminate();
            QVERIFY2(run.exitStatus() == 0, run.errors().constData());
        }

        const QByteArray written = contentOf(home.prefsFile());
        checkWonGame(written, prepared);
        const QString place = keyLine(written, QStringLiteral("Fenetre WinMain"));
        const QStringList fields = place.section(QStringLiteral(" :@: "), 1).split(QLatin1Char(','));
        QCOMPARE(fields.size(), 4);
        const QPoint writtenPlace(fields.at(0).toInt(), fields.at(1).toInt());
        if (x11) {
            // Beside the main window, where the program asked for it, or
            // where the X window manager put it, which the control window
            // follows and the file holds.
            const QPoint beside(fields.at(2).toInt() + 20, 60);
            QVERIFY(controlAsked);
            QVERIFY2(*controlAsked == Place.topLeft() + beside || *controlAsked == writtenPlace + beside,
                     qPrintable(QStringLiteral("control window asked at %1,%2; %3")
                                    .arg(controlAsked->x())
                                    .arg(controlAsked->y())
                                    .arg(place)));
        } else {
            QCOMPARE(writtenPlace, Place.topLeft());
        }

        // The next start, with the won game; through XWayland the main
        // window is asked for where it was.
        Run next(QStringLiteral(KOLVENDA_HARNESS), env, arguments);
        QVERIFY(next.waitFor(QStringLiteral("started")));
        if (x11) {
            WindowPings x11(next.pid(), session.x11Display().toLocal8Bit());
            const auto windows = shownWindows(x11, 2);
            QVERIFY(windows);
            QCOMPARE(windows->at(0).asked, std::optional<QPoint>(writtenPlace));
        }
        next.terminate();
        QVERIFY2(next.exitStatus() == 0, next.errors().constData());
    }

    // On Wayland, a quit on a slow disk: once the quit is confirmed the
    // windows leave the screen, and the compositor has taken them off
    // before the game is written, while the write waits on the disk.
    void windowsLeaveBeforeASlowWrite()
    {
        Home home;
        PassThroughFileSystem disk(home.path(QStringLiteral("data")), {true, FsyncMs});
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        WaylandSession session(home.path(QStringLiteral("run")), {false, true});
        if (!session.failure().isEmpty())
            QSKIP(qPrintable(session.failure()));
        const QByteArray prepared = placedAt(gameText(Secret, FullRow, true), Place);
        makeFile(home.prefsFile(), prepared);

        Run run(QStringLiteral(KOLVENDA_HARNESS), session.environment(home.environment()));
        QVERIFY(run.waitFor(QStringLiteral("started")));
        QTRY_COMPARE_WITH_TIMEOUT(toplevelsIn(session.log()), 2, Slow);

        run.terminate();
        QTRY_VERIFY_WITH_TIMEOUT(writing(home), Slow);
        const int held = toplevelsIn(session.log());
        // Still writing: what the compositor had was seen during the write.
        QVERIFY2(writing(home), "the write ended before the compositor's log was read");
        QCOMPARE(held, 0);
        QVERIFY2(run.exitStatus(FsyncMs + Slow) == 0, run.errors().constData());
        const QByteArray written = contentOf(home.prefsFile());
        const int rowsFrom = int(Prefs::Key::Unknown);
        QCOMPARE(written.split('\n').mid(rowsFrom), prepared.split('\n').mid(rowsFrom));
        const QString place = keyLine(written, QStringLiteral("Fenetre WinMain"));
        QVERIFY2(place.startsWith(QStringLiteral("Fenetre WinMain :@: %1,%2,").arg(Place.x()).arg(Place.y())),
                 qPrintable(place));
    }
};

KOLVENDA_TEST_MAIN_WITH_MOUNTS(TestWaylandSession)
#include "tst_waylandsession.moc"
