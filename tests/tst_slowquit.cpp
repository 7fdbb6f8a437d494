// A quit on a slow disk, as a window manager that pings sees it: the real
// program (the harness) on the X11 platform against a private Xvfb with no
// window manager (screen/with-xvfb.sh), its data home on the FUSE
// pass-through whose every fsync waits 20 s, so that writing the game
// holds the quit that long. An X client of the test's own pings the
// program's windows every few hundred milliseconds, as a window manager
// does; from the quit to the program's end, each window must be off the
// screen or answer within a generous bound. Run as root, the test starts
// itself again inside a private mount namespace; without root, FUSE or an
// X server it skips and says why.
#include "HandOverRuns.h"
#include "PassThroughFileSystem.h"
#include "SmallFileSystem.h"
#include "TempFiles.h"
#include "WindowPings.h"
#include "storage/PrefsFormat.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/stat.h>

namespace {

// As long as a late server or a loaded disk may make it.
constexpr int FsyncMs = 20000;
// How often the windows are pinged, as a window manager does.
constexpr int PingEveryMs = 250;
// A window manager marks a window "not responding" after a few seconds.
constexpr int AnswerWithinMs = 2000;

// The windows mapped, and whether each has answered.
QString described(const QList<WindowPings::Window> &windows)
{
    QStringList text;
    for (const WindowPings::Window &window : windows)
        text << QStringLiteral("\"%1\" %2%3")
                    .arg(window.title,
                         window.mapped ? QStringLiteral("mapped") : QStringLiteral("unmapped"),
                         window.answered ? QStringLiteral(", answering") : QString());
    return text.join(QStringLiteral("; "));
}

// The writer replaces a file by another: a file written anew has another
// inode.
ino_t inodeOf(const QString &path)
{
    struct stat status{};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

} // namespace

class TestSlowQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the windows are pinged on the X11 platform: run through screen/with-xvfb.sh, as CTest does");
    }

    void windowsNeverHangWhileTheGameIsWritten_data()
    {
        QTest::addColumn<QString>("play");
        QTest::addColumn<QList<int>>("quitSignals");
        QTest::addColumn<int>("windows");
        QTest::newRow("the player's Quit") << "FichierQuitter" << QList<int>{} << 2;
        QTest::newRow("the system's quit") << QString() << QList<int>{SIGTERM} << 2;
        // The second request ends the program from inside the message's
        // own event loop, once the game is written.
        QTest::newRow("the system's quit twice during a message")
            << "message" << QList<int>{SIGTERM, SIGHUP} << 3;
    }

    // The main window, the control window and the message when one is up
    // answer pings until the quit; from then on to the program's end,
    // each is unmapped or answers within the bound, while the write waits
    // on the disk. The program then ends normally, the game written with
    // the main window's place as the screen showed it and the control
    // window open.
    void windowsNeverHangWhileTheGameIsWritten()
    {
        QFETCH(QString, play);
        QFETCH(QList<int>, quitSignals);
        QFETCH(int, windows);
        Home home;
        PassThroughFileSystem disk(home.path(QStringLiteral("data")), {true, FsyncMs});
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        const QByteArray prepared = gameText(Secret, FullRow, true);
        makeFile(home.prefsFile(), prepared);
        const ino_t preparedInode = inodeOf(home.prefsFile());

        QProcessEnvironment env = home.environment(QStringLiteral("xcb"));
        const QString quitNow = home.dir.filePath(QStringLiteral("quit now"));
        if (!play.isEmpty())
            env.insert(QStringLiteral("HARNESS_PLAY"), play);
        if (quitSignals.isEmpty())
            env.insert(QStringLiteral("HARNESS_PLAY_ON_FILE"), quitNow);
        // The message stays up until the program ends.
        if (play == QLatin1String("message"))
            env.insert(QStringLiteral("HARNESS_ANSWER_MS"), QString::number(10 * FsyncMs));
        Run run(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(run.waitFor(QStringLiteral("started")));
        if (play == QLatin1String("message"))
            QVERIFY(!run.waitForStart(QStringLiteral("modal QMessageBox")).isEmpty());

        WindowPings pings(run.pid());
        if (!pings.failure().isEmpty())
            QSKIP(qPrintable(pings.failure()));
        QList<WindowPings::Window> seen;
        QElapsedTimer clock;
        clock.start();
        const auto allAnswer = [&] {
            const qsizetype answering = std::count_if(seen.begin(), seen.end(), [](const WindowPings::Window &w) {
                return w.mapped && w.answered;
            });
            return answering == windows;
        };
        while (!allAnswer() && clock.elapsed() < Slow) {
            QTest::qWait(PingEveryMs);
            seen = pings.round();
        }
        QVERIFY2(allAnswer(), qPrintable(described(seen)));
        const auto main = std::find_if(seen.begin(), seen.end(),
                                       [](const WindowPings::Window &w) { return w.mapped && !w.transient; });
        QVERIFY(main != seen.end());
        const QRect shown = main->place;

        pings.restart();
        clock.restart();
        if (quitSignals.isEmpty())
            makeFile(quitNow);
        for (const int number : quitSignals)
            run.signal(number);
        int status = -1;
        while (run.running() && clock.elapsed() < FsyncMs + Slow) {
            seen = pings.round();
            status = run.exitStatus(PingEveryMs);
        }
        const qint64 ended = clock.elapsed();
        QVERIFY2(pings.longestUnansweredMs() < AnswerWithinMs,
                 qPrintable(QStringLiteral("\"%1\" stayed on the screen without answering for %2 ms")
                                .arg(pings.longestTitle())
                                .arg(pings.longestUnansweredMs())));
        QCOMPARE(status, 0);
        // The write did wait on the disk.
        QVERIFY2(ended >= FsyncMs / 2, qPrintable(QStringLiteral("ended %1 ms after the quit").arg(ended)));

        const QByteArray written = contentOf(home.prefsFile());
        QVERIFY2(inodeOf(home.prefsFile()) != preparedInode, "the file was not replaced");
        QCOMPARE(keyLine(written, QStringLiteral("Fenetre WinMain")),
                 QStringLiteral("Fenetre WinMain :@: %1,%2,%3,%4")
                     .arg(shown.x())
                     .arg(shown.y())
                     .arg(shown.width())
                     .arg(shown.height()));
        for (const char *key : {"Fenetre Ctrl Ouv", "Combinaison"})
            QCOMPARE(keyLine(written, QLatin1String(key)), keyLine(prepared, QLatin1String(key)));
        const int rowsFrom = int(Prefs::Key::Unknown);
        QCOMPARE(written.split('\n').mid(rowsFrom), prepared.split('\n').mid(rowsFrom));
    }
};

KOLVENDA_TEST_MAIN_WITH_MOUNTS(TestSlowQuit)
#include "tst_slowquit.moc"
