// The copy that runs quits, or dies, while later launches hand documents
// over to it: received, then the quit; the quit, then a launch; a quit held
// or slowed by a disk whose every fsync is late; the copy killed. Every
// launch ends normally, and the documents are opened by the copy that runs
// next. On the real program (the harness, see harness/program_harness.cpp).
#include "HandOverRuns.h"
#include "PassThroughFileSystem.h"
#include "ProgramRun.h"
#include "SmallFileSystem.h"
#include "TempFiles.h"
#include "shell/platform/HandOverWire.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <csignal>
#include <unistd.h>

namespace {

// What `unshare` needs to run a program in a pid namespace of its own, as
// a sandbox does that keeps the home and the runtime folder (the user's own
// namespace too, the user mapped to itself, where this test is not root);
// none where no such namespace can be made.
QStringList pidNamespaceOfItsOwn()
{
    QStringList arguments{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--kill-child")};
    if (::geteuid() != 0)
        arguments = QStringList{QStringLiteral("--user"), QStringLiteral("--map-current-user")} + arguments;
    QProcess probe;
    probe.start(QStringLiteral("unshare"), arguments + QStringList{QStringLiteral("true")});
    const bool made = probe.waitForFinished(Slow) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    return made ? arguments : QStringList();
}

// The process that `pid` started (unshare's program).
pid_t childOf(pid_t pid)
{
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    return children.open(QIODevice::ReadOnly) ? pid_t(children.readAll().trimmed().split(' ').first().toInt()) : 0;
}

} // namespace

class TestQuittingCopy : public QObject
{
    Q_OBJECT

private slots:
    // A document handed over to a copy that quits: the copy has it, dealing
    // with it waits for the dialog it shows, and the system asks it to quit
    // at once or 20 s later (a launch's patience is no matter once the copy
    // has its message); or the copy is quitting already when the launch
    // comes; or both come together. The quitting copy is held in its quit
    // sequence for two seconds, or for longer than a launch goes on without
    // a sign of life: the launch waits for it, then becomes the copy that
    // runs and shows the document's game, which is the game written at the
    // end.
    void documentHandedOverWhileTheCopyQuits_data()
    {
        addQuitColumns();
        QTest::newRow("received, then the quit") << "received" << 0 << 2000;
        QTest::newRow("the quit, then a launch") << "quit" << 0 << 2000;
        for (const int ms : {0, 20})
            QTest::addRow("a launch, then the quit %d ms later", ms) << "launch" << ms << 2000;
    }
    void documentHandedOverWhileTheCopyQuits() { handOverWhileQuitting(); }

    // The same, the launches' time without a sign of life running out
    // meanwhile.
    void documentHandedOverWhileTheCopyQuitsLate_data()
    {
        addQuitColumns();
        const int longer = HandOver::SilenceMs + 5000;
        QTest::newRow("received, then the quit 20 s later") << "received" << 20000 << 2000;
        QTest::newRow("received, then a quit held 20 s") << "received" << 0 << longer;
        QTest::newRow("the quit held 20 s, then a launch") << "quit" << 0 << longer;
    }
    void documentHandedOverWhileTheCopyQuitsLate() { handOverWhileQuitting(); }

    // A copy whose quit takes longer than a launch goes on without a sign
    // of life, for each fsync of its data folder's disk takes 20 s, whether
    // the system or the player asked it to quit: a launch made 0.5 s later
    // waits for it, then becomes the copy that runs and shows its
    // document's game.
    void aSlowQuitIsWaitedFor_data()
    {
        QTest::addColumn<QString>("quit");
        QTest::newRow("the system's quit") << "SIGTERM";
        QTest::newRow("the player's Quit") << "FichierQuitter";
    }

    void aSlowQuitIsWaitedFor()
    {
        QFETCH(QString, quit);
        const int fsyncMs = HandOver::SilenceMs + 5000;
        Home home;
        PassThroughFileSystem disk(home.path(QStringLiteral("data")), {true, fsyncMs});
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        prepareGame(home);
        const QString document = otherGame(home);
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        QProcessEnvironment firstEnv = env;
        const QString quitNow = home.dir.filePath(QStringLiteral("quit now"));
        if (quit != QLatin1String("SIGTERM")) {
            firstEnv.insert(QStringLiteral("HARNESS_PLAY"), quit);
            firstEnv.insert(QStringLiteral("HARNESS_PLAY_ON_FILE"), quitNow);
        }
        Run first(QStringLiteral(KOLVENDA_HARNESS), firstEnv);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        QElapsedTimer sinceQuit;
        sinceQuit.start();
        if (quit == QLatin1String("SIGTERM"))
            first.terminate();
        else
            makeFile(quitNow);
        QTest::qWait(500);

        Run later(QStringLiteral(KOLVENDA_HARNESS), env, {document});
        QCOMPARE(first.exitStatus(fsyncMs + Slow), 0);
        // The quit was as slow as its disk: longer than a launch waits for
        // a sign of life.
        QVERIFY2(sinceQuit.elapsed() >= fsyncMs - 1000, qPrintable(QString::number(sinceQuit.elapsed())));
        QVERIFY2(later.waitFor(QStringLiteral("started")), qPrintable(later.lines().join(QLatin1Char('\n'))));
        QVERIFY(!later.waitForStart(QStringLiteral("game ") + rowText(OtherSecret) + QLatin1Char(' ')).isEmpty());
        QCOMPARE(later.lines().filter(QStringLiteral("message ")), QStringList());
        // Its own quit would be as slow: the test ends it.
        later.signal(SIGKILL);
    }

    // Launches whose documents the copy had received, behind a dialog, when
    // it began to quit, a quit that then takes longer than a launch goes on
    // without a sign of life; or when it was killed (a desktop's force
    // quit, a crash, a logout), another launch taking its lock and its
    // socket's place at once. None is told of a failure: one becomes the
    // copy that runs; the others hand their documents over to it and end
    // with 0. So too where the launches cannot know the copy's process (in
    // a sandbox, in a pid namespace of their own).
    void launchesOfAnEndingCopyAllEndWell_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::addColumn<bool>("ownPidNamespaces");
        QTest::addColumn<int>("count");
        QTest::newRow("a quit held 20 s") << false << false << 4;
        QTest::newRow("the copy killed") << true << false << 4;
        QTest::newRow("the copy killed, launches in pid namespaces of their own") << true << true << 8;
    }
    void launchesOfAnEndingCopyAllEndWell()
    {
        QFETCH(bool, killed);
        QFETCH(bool, ownPidNamespaces);
        QFETCH(int, count);
        const QStringList unshare = ownPidNamespaces ? pidNamespaceOfItsOwn() : QStringList();
        if (ownPidNamespaces && unshare.isEmpty())
            QSKIP("no pid namespace can be made here");
        Home home;
        prepareGame(home);
        const QStringList documents = savedGames(home, count).first;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        QProcessEnvironment firstEnv = env;
        const int holdMs = HandOver::SilenceMs + 5000;
        firstEnv.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("ApplePrefs"));
        firstEnv.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("600000"));
        firstEnv.insert(QStringLiteral("HARNESS_HOLD_QUIT_MS"), QString::number(holdMs));
        Run first(QStringLiteral(KOLVENDA_HARNESS), firstEnv);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        QVERIFY(!first.waitForStart(QStringLiteral("modal WinPrefs|")).isEmpty());
        const int sockets = openSocketsOf(first.pid());

        std::vector<std::unique_ptr<Run>> runs;
        if (ownPidNamespaces) {
            for (const QString &document : documents)
                runs.push_back(std::make_unique<Run>(QStringLiteral("unshare"), env,
                                                     unshare + QStringList{QStringLiteral(KOLVENDA_HARNESS), document}));
        } else {
            runs = launchEach(QStringLiteral(KOLVENDA_HARNESS), env, documents);
        }
        // Each message read and answered: the copy holds their connections.
        QTRY_VERIFY_WITH_TIMEOUT(openSocketsOf(first.pid()) >= sockets + int(documents.size()), Slow);
        if (killed) {
            first.signal(SIGKILL);
            QCOMPARE(first.exitStatus(), -1);
        } else {
            first.terminate();
            QCOMPARE(first.exitStatus(holdMs + Slow), 0);
        }

        const auto settled = [&] {
            return std::all_of(runs.begin(), runs.end(), [](const std::unique_ptr<Run> &run) {
                return !run->running() || run->waitFor(QStringLiteral("started"), 0);
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), Slow);
        int copies = 0;
        for (const auto &run : runs) {
            if (run->running()) {
                ++copies;
                QCOMPARE(run->lines().filter(QStringLiteral("message ")), QStringList());
                if (ownPidNamespaces)
                    QCOMPARE(::kill(childOf(run->pid()), SIGTERM), 0);
                else
                    run->terminate();
            }
            QCOMPARE(run->exitStatus(), 0);
            QCOMPARE(run->lines().filter(QStringLiteral("message ")), QStringList());
        }
        QCOMPARE(copies, 1);
    }

private:
    // Who comes first: the launch's message received, the quit, or the
    // launch; how long after it the quit comes, and how long the quitting
    // copy is held in its quit sequence.
    static void addQuitColumns()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("quitAfterMs");
        QTest::addColumn<int>("holdMs");
    }

    void handOverWhileQuitting()
    {
        QFETCH(QString, order);
        QFETCH(int, quitAfterMs);
        QFETCH(int, holdMs);
        Home home;
        prepareGame(home);
        const QString document = otherGame(home);
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        const QString shown = QStringLiteral("game ") + rowText(OtherSecret) + QLatin1Char(' ');

        QProcessEnvironment firstEnv = env;
        firstEnv.insert(QStringLiteral("HARNESS_HOLD_QUIT_MS"), QString::number(holdMs));
        if (order == QLatin1String("received")) {
            // The player never answers the New game dialog.
            firstEnv.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("FichierNouvellePartie"));
            firstEnv.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("600000"));
        }
        Run first(QStringLiteral(KOLVENDA_HARNESS), firstEnv);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        std::unique_ptr<Run> later;
        const auto launch = [&] {
            later = std::make_unique<Run>(QStringLiteral(KOLVENDA_HARNESS), env, QStringList{document});
        };
        if (order == QLatin1String("received")) {
            QVERIFY(!first.waitForStart(QStringLiteral("modal WinNouvPart|")).isEmpty());
            const int sockets = openSocketsOf(first.pid());
            launch();
            // Its message read and answered: the copy holds the connection
            // until the document has been dealt with.
            QTRY_VERIFY_WITH_TIMEOUT(openSocketsOf(first.pid()) > sockets, Slow);
            QTest::qWait(quitAfterMs);
            QVERIFY(later->running());
            first.terminate();
        } else if (order == QLatin1String("quit")) {
            first.terminate();
            QVERIFY(first.waitFor(QStringLiteral("holding")));
            launch();
        } else {
            launch();
            QTest::qSleep(quitAfterMs);
            first.terminate();
        }
        QCOMPARE(first.exitStatus(), 0);
        // The later launch handed its document over, and the copy that ran
        // wrote its game; or it waited, and runs with it.
        if (later->waitFor(QStringLiteral("started"), HandOver::SilenceMs + Slow)) {
            QVERIFY2(!later->waitForStart(shown).isEmpty(), qPrintable(later->lines().join(QLatin1Char('\n'))));
            later->terminate();
        } else {
            QVERIFY2(order == QLatin1String("launch"), qPrintable(later->lines().join(QLatin1Char('\n'))));
            QCOMPARE(later->lines(), QStringList());
        }
        QCOMPARE(later->exitStatus(), 0);
        QCOMPARE(keyLine(contentOf(home.prefsFile()), QStringLiteral("Combinaison")),
                 keyLine(gameText(OtherSecret, EmptyRow), QStringLiteral("Combinaison")));
    }
};

KOLVENDA_TEST_MAIN_WITH_MOUNTS(TestQuittingCopy)

#include "tst_quittingcopy.moc"
