// A game saved onto a slow disk, as a window manager that pings and a later
// launch see it: the real program (the harness) on the X11 platform against
// a private Xvfb with no window manager (screen/with-xvfb.sh), its
// Documents folder on the FUSE pass-through whose every fsync waits longer
// than a launch goes on without a sign of life. An X client of the test's
// own pings the program's windows every few hundred milliseconds, as a
// window manager does; while the game is written, each must be off the
// screen or answer within a generous bound. A launch that comes during the
// write waits for it and is served once it has ended; the system's quit
// then waits for it too. Run as root, the test starts itself again inside a
// private mount namespace; without root, FUSE or an X server it skips and
// says why.
#include "HandOverRuns.h"
#include "PassThroughFileSystem.h"
#include "SmallFileSystem.h"
#include "TempFiles.h"
#include "WindowPings.h"
#include "shell/platform/HandOverWire.h"
#include "storage/PrefsFormat.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <csignal>

namespace {

// Longer than a launch goes on without a sign of life, as a late server or
// a loaded disk may make it.
constexpr int FsyncMs = HandOver::SilenceMs + 5000;
// How often the windows are pinged, as a window manager does.
constexpr int PingEveryMs = 250;
// A window manager marks a window "not responding" once a ping has gone
// unanswered for 5 s (GNOME's does). On a loaded machine a program
// starved of the processor may miss one for 2 s; the write takes 20.
constexpr int AnswerWithinMs = 5000;
// How far into the write the launch or the quit comes.
constexpr int IntoTheWriteMs = 2000;
// The game of the launch during the write.
const Row ThirdSecret{-2, 1, 2, 3, 4, -2};

// The writer's temporary files in a folder: a write under way, or one that
// never ended.
QStringList temporaryFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".kolvenda-*")}, QDir::Files | QDir::Hidden);
}

QString described(const QList<WindowPings::Window> &windows)
{
    QStringList text;
    for (const WindowPings::Window &window : windows)
        text << QStringLiteral("\"%1\" %2%3")
                    .arg(window.title, window.mapped ? QStringLiteral("mapped") : QStringLiteral("unmapped"),
                         window.answered ? QStringLiteral(", answering") : QString());
    return text.join(QStringLiteral("; "));
}

// The main window's game lines after `mark`.
QStringList gamesReported(const QStringList &lines, qsizetype mark)
{
    QStringList games = lines.mid(mark);
    games.removeIf([](const QString &line) { return !line.startsWith(QLatin1String("game ")); });
    return games;
}

} // namespace

class TestSlowSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the windows are pinged on the X11 platform: run through "
                  "screen/with-xvfb.sh, as CTest does");
    }

    void theWindowsAnswerWhileAGameIsSaved_data()
    {
        QTest::addColumn<bool>("fromThePrompt");
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("the save command, a launch meanwhile") << false << "launch";
        // A launch hands a game over while the running one is modified: the
        // prompt's "Enregistrer" saves it first.
        QTest::newRow("the save prompt's save, a launch meanwhile") << true << "launch";
        QTest::newRow("the save command, the system's quit meanwhile") << false << "SIGTERM";
        // The launch that brought the prompt is told the copy quits: its
        // game is not opened here, but by that launch once the copy has
        // ended.
        QTest::newRow("the save prompt's save, the system's quit meanwhile") << true << "SIGTERM";
    }

    // The main window answers pings all through the write; a launch 2 s
    // into it waits, and once the game is written its game is opened (after
    // the one that brought the prompt); the system's quit waits for the
    // write, then writes the preferences naming the saved game, the game it
    // had (not the one handed over, which its launch opens itself), and the
    // program ends normally.
    void theWindowsAnswerWhileAGameIsSaved()
    {
        QFETCH(bool, fromThePrompt);
        QFETCH(QString, meanwhile);
        Home home;
        const QString documents = home.path(QStringLiteral("Documents"));
        QVERIFY(QDir().mkpath(documents));
        PassThroughFileSystem disk(documents, {true, FsyncMs});
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        prepareGame(home);
        const QString saved = QDir(documents).filePath(QStringLiteral("Kolvenda Gm.kolvenda"));
        // The game that brings the prompt, then the one launched during the
        // write.
        const QList<Row> secrets{OtherSecret, ThirdSecret};
        QStringList games;
        for (const Row &secret : secrets) {
            games << home.dir.filePath(QStringLiteral("game %1.kolvenda").arg(games.size()));
            makeFile(games.last(), gameText(secret, EmptyRow));
        }

        QProcessEnvironment env = home.environment(QStringLiteral("xcb"));
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        QProcessEnvironment copyEnv = env;
        const QString saveNow = home.dir.filePath(QStringLiteral("save now"));
        if (fromThePrompt) {
            // A row played: the game is modified.
            copyEnv.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("try"));
            copyEnv.insert(QStringLiteral("HARNESS_REPORT_BUSY"), QStringLiteral("1"));
            copyEnv.insert(QStringLiteral("HARNESS_ANSWER"), QStringLiteral("Enregistrer"));
        } else {
            copyEnv.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("FichierEnregistrerPartie"));
            copyEnv.insert(QStringLiteral("HARNESS_PLAY_ON_FILE"), saveNow);
        }
        Run run(QStringLiteral(KOLVENDA_HARNESS), copyEnv);
        QVERIFY(run.waitFor(QStringLiteral("started")));
        // The game restored, reported right after.
        QVERIFY(!run.waitForStart(QStringLiteral("game ")).isEmpty());

        WindowPings pings(run.pid());
        if (!pings.failure().isEmpty())
            QSKIP(qPrintable(pings.failure()));
        QList<WindowPings::Window> seen;
        QElapsedTimer clock;
        clock.start();
        const auto mainAnswers = [&] {
            return std::any_of(seen.begin(), seen.end(),
                               [](const WindowPings::Window &w) { return w.mapped && w.answered && !w.transient; });
        };
        while (!mainAnswers() && clock.elapsed() < Slow) {
            QTest::qWait(PingEveryMs);
            seen = pings.round();
        }
        QVERIFY2(mainAnswers(), qPrintable(described(seen)));

        std::unique_ptr<Run> prompting;
        if (fromThePrompt) {
            QVERIFY(run.waitFor(QStringLiteral("play try")));
            QVERIFY(run.waitFor(QStringLiteral("quiet"), Slow, run.lines().indexOf(QStringLiteral("play try"))));
            prompting = std::make_unique<Run>(QStringLiteral(KOLVENDA_HARNESS), env, QStringList{games[0]});
        } else {
            makeFile(saveNow);
        }
        const qsizetype mark = run.lines().size();

        // The write has begun once its temporary file is there.
        pings.restart();
        clock.restart();
        while (temporaryFiles(documents).isEmpty() && clock.elapsed() < Slow) {
            seen = pings.round();
            QTest::qWait(50);
        }
        QVERIFY2(!temporaryFiles(documents).isEmpty(), qPrintable(run.lines().join(QLatin1Char('\n'))));
        QElapsedTimer sinceWrite;
        sinceWrite.start();
        while (sinceWrite.elapsed() < IntoTheWriteMs) {
            seen = pings.round();
            QTest::qWait(PingEveryMs);
        }

        std::unique_ptr<Run> later;
        if (meanwhile == QLatin1String("launch"))
            later = std::make_unique<Run>(QStringLiteral(KOLVENDA_HARNESS), env, QStringList{games[1]});
        else
            run.terminate();
        Run &waited = later ? *later : run;
        int status = -1;
        // The windows as long as the write goes on: what follows it (a game
        // opened) is work of its own.
        qint64 unansweredMs = 0;
        QString unansweredTitle;
        bool writing = true;
        while (waited.running() && sinceWrite.elapsed() < FsyncMs + Slow) {
            seen = pings.round();
            if (writing) {
                unansweredMs = pings.longestUnansweredMs();
                unansweredTitle = pings.longestTitle();
                writing = !temporaryFiles(documents).isEmpty();
            }
            status = waited.exitStatus(PingEveryMs);
        }
        const qint64 ended = sinceWrite.elapsed();
        QStringList faults;
        if (unansweredMs >= AnswerWithinMs)
            faults << QStringLiteral("\"%1\" stayed on the screen without answering for %2 ms during the write")
                          .arg(unansweredTitle)
                          .arg(unansweredMs);
        if (status != 0)
            faults << QStringLiteral("the %1 ended with %2, saying: %3")
                          .arg(later ? QStringLiteral("launch") : QStringLiteral("program"))
                          .arg(status)
                          .arg(QString::fromLocal8Bit(waited.errors()).trimmed());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // It did wait for the disk.
        QVERIFY2(ended >= FsyncMs - 1000, qPrintable(QStringLiteral("ended %1 ms into the write").arg(ended)));

        // The game saved whole, nothing left beside it.
        const QByteArray text = contentOf(saved);
        QVERIFY2(text.startsWith("Date Launch :@: "), "the document does not hold the game saved");
        QCOMPARE(keyLine(text, QStringLiteral("Combinaison")),
                 keyLine(gameText(Secret, FullRow), QStringLiteral("Combinaison")));
        QCOMPARE(keyLine(text, QStringLiteral("No Coup")), QStringLiteral("No Coup :@: %1").arg(fromThePrompt ? 1 : 0));
        QCOMPARE(temporaryFiles(documents), QStringList());

        if (later) {
            // Served once the write had ended: the games in their order of
            // arrival, nobody told anything.
            QVERIFY(run.waitUntil([&](const QStringList &lines) {
                return gamesReported(lines, mark).size() == (fromThePrompt ? 2 : 1);
            }));
            const QStringList shown = gamesReported(run.lines(), mark);
            for (qsizetype i = 0; i < shown.size(); ++i)
                QVERIFY2(shown[i].startsWith(QStringLiteral("game ") + rowText(secrets[fromThePrompt ? i : 1])
                                             + QLatin1Char(' ')),
                         qPrintable(shown.join(QLatin1Char('\n'))));
            if (prompting)
                QCOMPARE(prompting->exitStatus(), 0);
            QCOMPARE(run.lines().filter(QStringLiteral("message ")), QStringList());
            QCOMPARE(later->lines().filter(QStringLiteral("message ")), QStringList());
            run.terminate();
            QCOMPARE(run.exitStatus(), 0);
        } else {
            // The preferences name the game saved (in the home's own form of
            // a path): the quit came after it.
            const QByteArray prefs = contentOf(home.prefsFile());
            QCOMPARE(keyLine(prefs, QStringLiteral("Fichier Partie")),
                     QStringLiteral("Fichier Partie :@: Documents:Kolvenda Gm.kolvenda"));
            QCOMPARE(keyLine(prefs, QStringLiteral("Combinaison")),
                     keyLine(gameText(Secret, FullRow), QStringLiteral("Combinaison")));
            if (prompting)
                QVERIFY2(!prompting->waitForStart(QStringLiteral("game ") + rowText(OtherSecret) + QLatin1Char(' '))
                              .isEmpty(),
                         qPrintable(prompting->lines().join(QLatin1Char('\n'))));
        }
    }
};

KOLVENDA_TEST_MAIN_WITH_MOUNTS(TestSlowSave)
#include "tst_slowsave.moc"
