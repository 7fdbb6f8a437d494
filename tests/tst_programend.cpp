// The program's start and end, as processes: the failures of start-up end
// the program with a failure status, a quit asked by the system is the
// program's quit request, and a second launch hands its document over to
// the copy that runs. Each run is the program with its seams reported (see
// harness/program_harness.cpp) in a home of its own.
#include "support/Globals.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

const QString DataFolder = QString::fromLatin1(Fncts::Identifier) + QStringLiteral(" Datas");
constexpr int Slow = 30000;

// A home, data, configuration and runtime folder of one test's own.
struct Home
{
    Home()
    {
        for (const char *sub : {"data", "config", "run"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString path(const QString &sub) const { return dir.filePath(sub); }

    QProcessEnvironment environment(const QString &platform = QStringLiteral("offscreen")) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
        return env;
    }

    // An offscreen display of one screen of that size, in points.
    QString screen(QSize size) const
    {
        const QString config = dir.filePath(QStringLiteral("screens-%1x%2.json").arg(size.width()).arg(size.height()));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":%1,"height":%2,)"
                                      R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                           .arg(size.width())
                           .arg(size.height())
                           .toUtf8());
        return QStringLiteral("offscreen:configfile=") + config;
    }

    QTemporaryDir dir;
};

// One run of the program; its report read line by line.
class Run
{
public:
    Run(const QString &program, const QProcessEnvironment &env, const QStringList &arguments = {})
    {
        mProcess.setProcessEnvironment(env);
        mProcess.setProcessChannelMode(QProcess::SeparateChannels);
        mProcess.start(program, arguments);
    }
    ~Run()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }

    // Waits for a report line equal to `line`; false after the deadline.
    bool waitFor(const QString &line, int ms = Slow)
    {
        QElapsedTimer clock;
        clock.start();
        while (!take().contains(line)) {
            if (clock.elapsed() > ms || (mProcess.state() == QProcess::NotRunning && !mProcess.canReadLine()))
                return false;
            mProcess.waitForReadyRead(50);
        }
        return true;
    }

    void terminate() { ::kill(pid_t(mProcess.processId()), SIGTERM); }

    // Waits for the end; the exit status, or -1 when it did not end.
    int exitStatus(int ms = Slow)
    {
        if (!mProcess.waitForFinished(ms) || mProcess.exitStatus() != QProcess::NormalExit)
            return -1;
        take();
        return mProcess.exitCode();
    }

    bool running() const { return mProcess.state() != QProcess::NotRunning; }
    const QStringList &lines() const { return mLines; }

private:
    const QStringList &take()
    {
        while (mProcess.canReadLine())
            mLines << QString::fromUtf8(mProcess.readLine()).chopped(1);
        return mLines;
    }

    QProcess mProcess;
    QStringList mLines;
};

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

    // While the About window is up the program is busy: the system's quit
    // is refused with one beep and the program goes on; once idle, it quits.
    void systemQuitWhileBusyIsRefused()
    {
        Home home;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("1500"));
        Run run(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(run.waitFor(QStringLiteral("modal WinInfos|À propos de Kolvenda")));
        run.terminate();
        QVERIFY(run.waitFor(QStringLiteral("beep")));
        QVERIFY(run.waitFor(QStringLiteral("started")));
        QVERIFY(run.running());
        run.terminate();
        QCOMPARE(run.exitStatus(), 0);
        QCOMPARE(run.lines().filter(QStringLiteral("beep")).size(), 1);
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
        QVERIFY(second.lines().isEmpty());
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
