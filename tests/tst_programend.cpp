// The program's start and end, as processes: the failures of start-up end
// the program with a failure status, a quit asked by the system is the
// program's quit request, and a second launch hands its document over to
// the copy that runs. Each run is the program with its seams reported (see
// harness/program_harness.cpp) in a home of its own.
#include "ProgramRun.h"
#include "TempFiles.h"
#include "support/Globals.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QTest>
#include <csignal>

namespace {

const QString DataFolder = QString::fromLatin1(Fncts::Identifier) + QStringLiteral(" Datas");

QString stopDialog(const QString &reason)
{
    return QStringLiteral("modal QMessageBox||Error ! Please contact the authors.\\n \\n") + reason
           + QStringLiteral("|Quitter|3");
}

} // namespace

class TestProgramEnd : public QObject
{
    Q_OBJECT
private slots:
    void startUpFailureEndsTheProgram_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("dataFolderTaken");
        QTest::addColumn<QStringList>("report");
        const QStringList tooSmall{QStringLiteral("shown"), QStringLiteral("beep"),
                                   stopDialog(QStringLiteral("The screen size is too small."))};
        QTest::newRow("screen 325 wide") << QSize(325, 516) << false << tooSmall;
        QTest::newRow("screen 515 high") << QSize(326, 515) << false << tooSmall;
        // The board fits, the menu bar above it does not.
        QTest::newRow("screen 516 high") << QSize(326, 516) << false << tooSmall;
        QTest::newRow("data folder taken by a file")
            << QSize(800, 800) << true
            << QStringList{QStringLiteral("beep"), QStringLiteral("beep"), QStringLiteral("beep"),
                           QStringLiteral("shown"), QStringLiteral("beep"),
                           stopDialog(QStringLiteral("Impossible to create the Preferences folder."))};
    }

    // The player is told why, the program ends with a failure status and
    // writes nothing; a screen too small is found before the data folder
    // is looked at.
    void startUpFailureEndsTheProgram()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, dataFolderTaken);
        QFETCH(QStringList, report);
        Home home;
        const QString taken = QDir(home.path(QStringLiteral("data"))).filePath(DataFolder);
        if (dataFolderTaken) {
            QFile file(taken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's own file");
        }
        Run run(QStringLiteral(KOLVENDA_HARNESS), home.environment(home.screen(screen)));
        QCOMPARE(run.exitStatus(), 1);
        QStringList seen = run.lines();
        seen.removeIf([](const QString &line) { return line.startsWith(QLatin1String("message ")); });
        QCOMPARE(seen, report);
        if (dataFolderTaken) {
            QVERIFY(QFileInfo(taken).isFile());
            QVERIFY(run.lines().filter(QStringLiteral("message ")).size() == 1);
        } else {
            QVERIFY(!QFileInfo::exists(taken));
        }
    }

    // Memory runs out as the board's buffer is made, while the window is
    // being built: the program ends, with a failure status, without showing
    // its window or opening anything.
    void boardBufferNotMadeEndsTheProgram()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's allocator cannot be replaced by a preloaded malloc");
#endif
        Home home;
        QProcessEnvironment env = home.environment(home.screen(QSize(800, 800)));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KOLVENDA_FAIL_ALLOC));
        // The buffer of the 266 x 456 board at scale 1, 4 bytes a pixel.
        env.insert(QStringLiteral("FAIL_ALLOC_BYTES"), QString::number(266 * 456 * 4));
        Run run(QStringLiteral(KOLVENDA_HARNESS), env);
        QCOMPARE(run.exitStatus(), 1);
        QCOMPARE(run.lines(),
                 QStringList{QStringLiteral("message Error ! Please contact the authors.\\nPrepareBuffer, not enough memory !")});
        QVERIFY(!QFileInfo::exists(QDir(home.path(QStringLiteral("data"))).filePath(DataFolder)));
    }

    // The narrowest screen that holds the window, high enough for the menu
    // bar above the board: start-up goes on, the About window greets a first
    // launch, and the system's quit ends the program normally.
    void screenAtTheLimitStartsAndQuits()
    {
        Home home;
        Run run(QStringLiteral(KOLVENDA_HARNESS), home.environment(home.screen(QSize(326, 516 + 60))));
        QVERIFY(run.waitFor(QStringLiteral("started")));
        QCOMPARE(run.lines().filter(QStringLiteral("modal ")),
                 QStringList{QStringLiteral("modal WinInfos|À propos de Kolvenda")});
        QCOMPARE(run.lines().first(), QStringLiteral("shown"));
        QVERIFY(QFileInfo(QDir(home.path(QStringLiteral("data"))).filePath(DataFolder)).isDir());
        run.terminate();
        QCOMPARE(run.exitStatus(), 0);
        QVERIFY(run.lines().filter(QStringLiteral("beep")).isEmpty());
    }

    // The system's quit writes the game to the preferences file: the next
    // launch brings it back, without the About window.
    void nextLaunchRestoresTheGame()
    {
        Home home;
        const QString prefs = QDir(home.path(QStringLiteral("data"))).filePath(DataFolder + QStringLiteral("/Kolvenda Prefs.txt"));
        {
            Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
            QVERIFY(first.waitFor(QStringLiteral("started")));
            QVERIFY(!QFileInfo::exists(prefs));
            first.terminate();
            QCOMPARE(first.exitStatus(), 0);
        }
        QVERIFY(QFileInfo(prefs).size() > 0);
        Run next(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(next.waitFor(QStringLiteral("started")));
        QCOMPARE(next.lines(), (QStringList{QStringLiteral("shown"), QStringLiteral("started")}));
        next.terminate();
        QCOMPARE(next.exitStatus(), 0);
    }

    // Writes of the preferences file killed before their end leave their
    // temporary files in the data folder: the next start removes them, and
    // nothing else, whatever its name looks like.
    void startRemovesTheWritersLeftovers()
    {
        Home home;
        const QDir data(QDir(home.path(QStringLiteral("data"))).filePath(DataFolder));
        const QString prefs = QStringLiteral("Kolvenda Prefs.txt");
        const QStringList leftovers{QStringLiteral(".kolvenda-AbCdEf"), prefs + QStringLiteral(".AbCdEf"),
                                    prefs + QStringLiteral(".zzzzzz")};
        const QStringList kept{QStringLiteral(".kolvenda-AbC1Ef"), QStringLiteral("kolvenda-AbCdEf"),
                               prefs + QStringLiteral(".AbC1Ef"),   prefs + QStringLiteral(".AbCdE"),
                               prefs + QStringLiteral(".AbCdEfG"),  prefs + QStringLiteral(".bak"),
                               QStringLiteral("Kolvenda Prefs.TXT.AbCdEf"), QStringLiteral("notes.txt.AbCdEf"),
                               QStringLiteral(".Kolvenda Prefs.txt.AbCdEf")};
        QVERIFY(data.mkpath(QStringLiteral(".")));
        for (const QString &name : leftovers + kept) {
            QFile file(data.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Date Launch :@: 2026-03-14 09:26:53\n");
        }
        // A folder and a link of the leftovers' form are not files the
        // writer made; what the link leads to is not in the data folder.
        QVERIFY(data.mkdir(prefs + QStringLiteral(".Folder")));
        const QString elsewhere = home.dir.filePath(QStringLiteral("elsewhere.txt"));
        QFile target(elsewhere);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
        QVERIFY(QFile::link(elsewhere, data.filePath(prefs + QStringLiteral(".LinkTo"))));

        Run run(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(run.waitFor(QStringLiteral("started")));
        QStringList expected = kept + QStringList{prefs + QStringLiteral(".Folder"), prefs + QStringLiteral(".LinkTo")};
        expected.sort();
        QStringList found = data.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        found.sort();
        QCOMPARE(found, expected);
        QVERIFY(QFileInfo::exists(elsewhere));
        run.terminate();
        QCOMPARE(run.exitStatus(), 0);
    }

    // The control window, open at the last quit, opens again at the launch;
    // the system's quit closes it with the main window and ends the program.
    void quitWithTheControlWindowOpen()
    {
        Home home;
        const QString prefs = QDir(home.path(QStringLiteral("data"))).filePath(DataFolder + QStringLiteral("/Kolvenda Prefs.txt"));
        {
            Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
            QVERIFY(first.waitFor(QStringLiteral("started")));
            first.terminate();
            QCOMPARE(first.exitStatus(), 0);
        }
        QFile file(prefs);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        QVERIFY(text.contains("\nFenetre Ctrl Ouv :@: False\n"));
        text.replace("\nFenetre Ctrl Ouv :@: False\n", "\nFenetre Ctrl Ouv :@: True\n");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();

        Run next(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(next.waitFor(QStringLiteral("started")));
        next.terminate();
        QCOMPARE(next.exitStatus(), 0);
        QVERIFY(next.lines().filter(QStringLiteral("beep")).isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\nFenetre Ctrl Ouv :@: True\n"));
    }

    void systemQuitWhileBusyEndsTheProgram_data()
    {
        QTest::addColumn<QString>("play");
        QTest::addColumn<QString>("busy");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("restored");
        // The first launch greets with the About window; the other rows
        // start from a game written by an earlier launch. Restored: the game
        // as before the command, or as the command ended it (the row won,
        // or scored and the next row current).
        QTest::newRow("About window of a first launch") << QString() << "modal WinInfos|" << 1 << "before";
        QTest::newRow("new-game dialog") << "FichierNouvellePartie" << "modal WinNouvPart|" << 1 << "before";
        QTest::newRow("preferences dialog") << "ApplePrefs" << "modal WinPrefs|" << 1 << "before";
        QTest::newRow("developer message") << "message" << "modal QMessageBox||Error !" << 1 << "before";
        QTest::newRow("scoring of a row") << "win" << "sound Enterprise_4" << 1 << "won";
        QTest::newRow("end-of-game pause") << "win" << "sound Bravo" << 1 << "won";
        QTest::newRow("scoring of a try") << "try" << "sound Enterprise_4" << 1 << "next row";
        QTest::newRow("twice, new-game dialog") << "FichierNouvellePartie" << "modal WinNouvPart|" << 2 << "before";
        QTest::newRow("twice, scoring of a row") << "win" << "sound Enterprise_4" << 2 << "won";
        QTest::newRow("twice, scoring of a try") << "try" << "sound Enterprise_4" << 2 << "next row";
    }

    // The system's quit cannot be refused: while the program is busy it
    // brings itself to idle (a dialog cancelled, an animation run to its
    // end at once) and quits normally within a few seconds, or at once on a
    // second request. The next launch restores the game as it was before
    // the interrupted command, or as the command completed it.
    void systemQuitWhileBusyEndsTheProgram()
    {
        QFETCH(QString, play);
        QFETCH(QString, busy);
        QFETCH(int, requests);
        QFETCH(QString, restored);
        Home home;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        QString before;
        if (!play.isEmpty()) {
            Run earlier(QStringLiteral(KOLVENDA_HARNESS), env);
            before = earlier.waitForStart(QStringLiteral("game "));
            QVERIFY(!before.isEmpty());
            earlier.terminate();
            QCOMPARE(earlier.exitStatus(), 0);
        }

        QProcessEnvironment busyEnv = env;
        // The player never answers.
        busyEnv.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("600000"));
        busyEnv.insert(QStringLiteral("HARNESS_PLAY"), play);
        Run run(QStringLiteral(KOLVENDA_HARNESS), busyEnv);
        QVERIFY2(!run.waitForStart(busy).isEmpty(), qPrintable(run.lines().join(QLatin1Char('\n'))));
        QElapsedTimer clock;
        clock.start();
        // A second signal sent before the first is taken would be one.
        for (int n = 0; n < requests; ++n) {
            if (n > 0)
                QThread::msleep(20);
            run.terminate();
        }
        QCOMPARE(run.exitStatus(), 0);
        // Four seconds at most before it ends anyway, and a margin for a
        // slow machine.
        QVERIFY2(clock.elapsed() < 7000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(run.lines().filter(QStringLiteral("beep")).isEmpty());

        Run next(QStringLiteral(KOLVENDA_HARNESS), env);
        const QString after = next.waitForStart(QStringLiteral("game "));
        QVERIFY(!after.isEmpty());
        // Restored: a launch without a game greets with the About window.
        QVERIFY(next.lines().filter(QStringLiteral("modal ")).isEmpty());
        // "game <secret> row <n> over <0|1> tries <row n>"
        const QStringList was = before.split(QLatin1Char(' '));
        const QStringList is = after.split(QLatin1Char(' '));
        if (restored == QLatin1String("won")) {
            QCOMPARE(is.value(1), was.value(1));
            QCOMPARE(is.value(3), QStringLiteral("0"));
            QCOMPARE(is.value(5), QStringLiteral("1"));
            QCOMPARE(is.value(7), is.value(1));
        } else if (restored == QLatin1String("next row")) {
            QCOMPARE(is.value(1), was.value(1));
            QCOMPARE(is.value(3), QStringLiteral("1"));
            QCOMPARE(is.value(5), QStringLiteral("0"));
            QCOMPARE(is.value(7), was.value(7));
        } else if (!before.isEmpty()) {
            QCOMPARE(after, before);
        }
        next.terminate();
        QCOMPARE(next.exitStatus(), 0);
    }

    void quitSignalsWriteTheGame_data()
    {
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<int>("rounds");
        QTest::newRow("SIGTERM") << QList<int>{SIGTERM} << 1;
        // The terminal the program was started from closes.
        QTest::newRow("SIGHUP") << QList<int>{SIGHUP} << 1;
        // Ctrl+C in that terminal.
        QTest::newRow("SIGINT") << QList<int>{SIGINT} << 1;
        // The service manager stops the session's scope.
        QTest::newRow("SIGTERM, then SIGHUP") << QList<int>{SIGTERM, SIGHUP} << 1;
        QTest::newRow("SIGHUP, then SIGTERM") << QList<int>{SIGHUP, SIGTERM} << 1;
        // Far more than the program can hold unread, sent while it reads
        // none: its signal handler must not wait for room.
        QTest::newRow("a storm of 20,000 SIGTERMs") << QList<int>{SIGTERM} << 20000;
        QTest::newRow("a storm of SIGTERM, SIGHUP and SIGINT in turn") << QList<int>{SIGTERM, SIGHUP, SIGINT} << 6667;
    }

    // Each of the system's ways of asking a program to end, alone, in the
    // pair a stopping session sends 1 ms apart, or in a storm sent as fast
    // as the system takes it, after a row was played: the program ends
    // normally and the next launch has the scored row. The storm comes once
    // the first request has begun the quit, while the program is held there
    // as a slow disk holds its write, reading nothing, until the storm is
    // over.
    void quitSignalsWriteTheGame()
    {
        QFETCH(QList<int>, sent);
        QFETCH(int, rounds);
        Home home;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        const QString before = [&] {
            Run earlier(QStringLiteral(KOLVENDA_HARNESS), env);
            const QString game = earlier.waitForStart(QStringLiteral("game "));
            earlier.terminate();
            return earlier.exitStatus() == 0 ? game : QString();
        }();
        QVERIFY(!before.isEmpty());

        QProcessEnvironment playEnv = env;
        playEnv.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("try"));
        playEnv.insert(QStringLiteral("HARNESS_REPORT_BUSY"), QStringLiteral("1"));
        const bool storm = rounds > 1;
        const QString stormOver = home.path(QStringLiteral("storm over"));
        if (storm) {
            playEnv.insert(QStringLiteral("HARNESS_HOLD_QUIT_MS"), QString::number(Slow));
            playEnv.insert(QStringLiteral("HARNESS_HOLD_QUIT_FILE"), stormOver);
        }
        Run run(QStringLiteral(KOLVENDA_HARNESS), playEnv);
        QVERIFY(run.waitFor(QStringLiteral("busy")));
        QVERIFY(run.waitFor(QStringLiteral("quiet")));
        if (storm) {
            run.signal(sent.first());
            QVERIFY(run.waitFor(QStringLiteral("holding")));
        }
        for (int round = 0; round < rounds; ++round) {
            for (const int number : std::as_const(sent)) {
                run.signal(number);
                if (!storm)
                    QThread::msleep(1);
            }
        }
        if (storm)
            makeFile(stormOver);
        QCOMPARE(run.exitStatus(), 0);

        Run next(QStringLiteral(KOLVENDA_HARNESS), env);
        const QStringList after = next.waitForStart(QStringLiteral("game ")).split(QLatin1Char(' '));
        const QStringList was = before.split(QLatin1Char(' '));
        // "game <secret> row <n> over <0|1> tries <row n>": the same secret,
        // the row scored and the next one current.
        QCOMPARE(after.value(1), was.value(1));
        QCOMPARE(after.value(3), QStringLiteral("1"));
        next.terminate();
        QCOMPARE(next.exitStatus(), 0);
    }

    void ignoredSignalsStayIgnored_data()
    {
        QTest::addColumn<QList<int>>("ignored");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("quits");
        QTest::newRow("under nohup, SIGHUP") << QList<int>{SIGHUP} << int(SIGHUP) << false;
        QTest::newRow("under nohup, SIGTERM") << QList<int>{SIGHUP} << int(SIGTERM) << true;
        QTest::newRow("a shell's background job, SIGINT") << QList<int>{SIGINT} << int(SIGINT) << false;
        QTest::newRow("a shell's background job, SIGHUP") << QList<int>{SIGINT} << int(SIGHUP) << true;
    }

    // A quit signal that the program was started with ignored stays
    // ignored, as the one who started it asked; the others still quit it,
    // the game written.
    void ignoredSignalsStayIgnored()
    {
        QFETCH(QList<int>, ignored);
        QFETCH(int, sent);
        QFETCH(bool, quits);
        Home home;
        Run run(QStringLiteral(KOLVENDA_HARNESS), home.environment(), {}, RunStart{ignored});
        QVERIFY(run.waitFor(QStringLiteral("started")));
        run.signal(sent);
        if (!quits) {
            QCOMPARE(run.exitStatus(1500), -1);
            QVERIFY(run.running());
            QVERIFY(!QFileInfo::exists(home.prefsFile()));
            run.terminate();
        }
        QCOMPARE(run.exitStatus(), 0);
        QVERIFY(QFileInfo::exists(home.prefsFile()));
    }

    void quitRequestsDuringAStartUpMessage_data()
    {
        QTest::addColumn<int>("requests");
        QTest::newRow("one request") << 1;
        QTest::newRow("two requests 20 ms apart") << 2;
        QTest::newRow("three requests 20 ms apart") << 3;
    }

    // The preferences file gives a developer message while start-up reads
    // it, before the program's own event loop runs, and the system asks the
    // program to quit while it is up. One request: start-up runs to its end
    // and the quit follows, the game restored and written. A second one
    // ends the program at once, the file as it was. Either way the program
    // ends, normally, and the next launch has the game.
    void quitRequestsDuringAStartUpMessage()
    {
        QFETCH(int, requests);
        Home home;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        QString before;
        {
            Run earlier(QStringLiteral(KOLVENDA_HARNESS), env);
            before = earlier.waitForStart(QStringLiteral("game "));
            earlier.terminate();
            QCOMPARE(earlier.exitStatus(), 0);
        }
        QFile prefs(home.prefsFile());
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        QByteArray text = prefs.readAll();
        prefs.close();
        // A control window's colour with transparency: told, and made opaque.
        const QByteArray opaque = "\nCouleur Fenetre Controle :@: &cCCCCCC00\n";
        QVERIFY(text.contains(opaque));
        text.replace(opaque, "\nCouleur Fenetre Controle :@: &cCCCCCC80\n");
        QVERIFY(prefs.open(QIODevice::WriteOnly | QIODevice::Truncate));
        prefs.write(text);
        prefs.close();

        QProcessEnvironment messageEnv = env;
        // The message is shown for real, and the player never answers.
        messageEnv.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("message"));
        messageEnv.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("600000"));
        Run run(QStringLiteral(KOLVENDA_HARNESS), messageEnv);
        QVERIFY(!run.waitForStart(QStringLiteral("modal QMessageBox||Error ! Please contact the authors, PrefsLire")).isEmpty());
        QVERIFY(!run.lines().contains(QStringLiteral("started")));
        for (int n = 0; n < requests; ++n) {
            if (n > 0)
                QThread::msleep(20);
            run.terminate();
        }
        QCOMPARE(run.exitStatus(), 0);
        QCOMPARE(run.lines().contains(QStringLiteral("started")), requests == 1);
        if (requests > 1)
            QCOMPARE(contentOf(home.prefsFile()), text);

        Run next(QStringLiteral(KOLVENDA_HARNESS), env);
        QCOMPARE(next.waitForStart(QStringLiteral("game ")), before);
        next.terminate();
        QCOMPARE(next.exitStatus(), 0);
    }

    // A quit asked again while the program ends, its game written: the
    // program still ends normally.
    void requestsWhileEndingChangeNothing()
    {
        Home home;
        Run run(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(run.waitFor(QStringLiteral("started")));
        run.terminate();
        // From the moment the file is written to the program's end, a
        // request every tenth of a millisecond.
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(home.prefsFile()) && clock.elapsed() < Slow)
            QThread::usleep(100);
        int sent = 0;
        while (run.running() && clock.elapsed() < Slow) {
            run.signal(sent++ % 2 == 0 ? SIGTERM : SIGHUP);
            QThread::usleep(100);
            QCoreApplication::processEvents();
        }
        QVERIFY(sent > 0);
        QCOMPARE(run.exitStatus(), 0);
    }

    // A second launch hands its document to the copy that runs and ends at
    // once. A document of another type is refused with one beep.
    void secondLaunchHandsItsDocumentOver()
    {
        Home home;
        Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(first.waitFor(QStringLiteral("started")));

        const QString notAGame = home.dir.filePath(QStringLiteral("notes.txt"));
        Run second(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), {notAGame});
        QCOMPARE(second.exitStatus(), 0);
        QCOMPARE(second.written(), QString());
        QVERIFY(first.waitFor(QStringLiteral("beep")));
        QVERIFY(first.running());

        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
    }

    // Documents handed over while start-up runs are held; only the last one
    // is dealt with, once the About window of a first launch is closed.
    void documentsDuringStartUpWaitForItsEnd()
    {
        Home home;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("1500"));
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(first.waitFor(QStringLiteral("modal WinInfos|À propos de Kolvenda")));

        const QString game = home.dir.filePath(QStringLiteral("game.kolvenda"));
        const QString notAGame = home.dir.filePath(QStringLiteral("notes.txt"));
        for (const QString &document : {game, notAGame}) {
            Run later(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), {document});
            QCOMPARE(later.exitStatus(), 0);
            QCOMPARE(later.written(), QString());
        }
        QVERIFY(first.lines().filter(QStringLiteral("beep")).isEmpty());
        QVERIFY(first.waitFor(QStringLiteral("started")));
        QVERIFY(first.waitFor(QStringLiteral("beep")));
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(first.lines().filter(QStringLiteral("beep")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProgramEnd)
#include "tst_programend.moc"
