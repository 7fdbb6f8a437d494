// Writes onto a full file system, for real: a small tmpfs filled up. The
// old file stays whole and the failure is told, for the writer alone, for a
// saved game from the save command, and for the preferences file written by
// the program's quit, which loses nothing the player played. Run as root, the test starts itself again inside a
// private mount namespace to mount it; otherwise its tests skip.
#include "FileChoice.h"
#include "HandOverRuns.h"
#include "GameBoard.h"
#include "MenuChoice.h"
#include "ModalAnswerer.h"
#include "ProgramRun.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "SmallFileSystem.h"
#include "TempFiles.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "storage/PrefsWriter.h"
#include "support/FileItems.h"
#include "support/Globals.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

const QString WriteError = QStringLiteral("Il y a eu une erreur pendant l'écriture du fichier.");

// What the program says on its standard error of a game it could not write
// to the preferences file of `home`, full.
QString notWritten(const Home &home)
{
    return QStringLiteral("kolvenda: the game could not be written to ") + home.prefsFile() + QStringLiteral(": ")
           + QString::fromLocal8Bit(std::strerror(ENOSPC));
}

// Everything in a folder but the filler.
QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QString::fromLatin1(SmallFileSystem::Filler));
    return names;
}

// A home whose data folder is a small file system of its own, where the
// game is prepared, then not one byte more fits.
struct FullHome : Home
{
    // Prepares the game and fills the disk; false when it could not be
    // filled.
    bool prepareAndFill()
    {
        prepareGame(*this);
        old = contentOf(prefsFile());
        return disk.fill();
    }

    SmallFileSystem disk{path(QStringLiteral("data"))};
    // The preferences file as the game was prepared.
    QByteArray old;
};

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mHome;

private slots:
    void initTestCase()
    {
        QVERIFY(mHome.isValid());
        qputenv("HOME", QFile::encodeName(mHome.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(mHome.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(mHome.filePath(QStringLiteral("config"))));
        QVERIFY(QDir().mkpath(mHome.filePath(QStringLiteral("home/Documents"))));
        useSilentSounds();
        showProgram();
    }

    // No room at all, or room for the start of the text only: the write
    // fails, the old file is whole and no temporary file is left. A text as
    // short as a real one fails only once it is flushed; a long one at the
    // first write. With room enough, the same write replaces the file.
    void theWriter_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("written");
        QTest::newRow("full, a short text") << qint64(0) << 100 << false;
        QTest::newRow("full, a long text") << qint64(0) << 4000 << false;
        QTest::newRow("room for a part") << qint64(16 * 1024) << 4000 << false;
        QTest::newRow("room enough") << qint64(96 * 1024) << 4000 << true;
    }
    void theWriter()
    {
        QFETCH(qint64, room);
        QFETCH(int, lines);
        QFETCH(bool, written);
        SmallFileSystem disk;
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        const QString file = QDir(disk.path()).filePath(QStringLiteral("Kolvenda Prefs.txt"));
        makeFile(file, "Date Launch :@: 2026-03-14 09:26:53\n");
        QVERIFY(disk.fill(room));
        const QByteArray text = QByteArray("Vol Son :@: 80\n").repeated(lines);
        QCOMPARE(Prefs::writeFile(file, text), written);
        QCOMPARE(contentOf(file), written ? text : QByteArray("Date Launch :@: 2026-03-14 09:26:53\n"));
        QCOMPARE(entriesOf(disk.path()), QStringList{"Kolvenda Prefs.txt"});
    }

    // The save command over a document on a full disk: the player is told
    // by the writer, the old game is still in the document, and the game on
    // the board still counts as not saved.
    void aSavedGame()
    {
        SmallFileSystem disk;
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        const QString document = QDir(disk.path()).filePath(QStringLiteral("partie.kolvenda"));
        WinMain &w = startGame({-2, 1, 5, 3, 0, -2}, 4, 6, NivDebutant, false);
        QVERIFY(app().PrefsEcrire(QFileInfo(document), false));
        const QByteArray old = contentOf(document);
        QVERIFY(old.startsWith("Date Launch :@: "));
        w.NoCoup = 3;
        w.DebCoup = 0;
        app().FichPartie = QFileInfo();
        QVERIFY(disk.fill());

        SeamRecorder seams;
        ModalAnswerer answers;
        chooseFile(answers, document).press(QStringLiteral("Oui"));
        // The file dialog is active again for a moment once the replacement
        // is confirmed: the writer's message is the next message box.
        answers.actOn(QStringLiteral("QMessageBox"), [](QWidget *box) {
            qobject_cast<QMessageBox *>(box)->buttons().first()->click();
        });
        app()._FichierEnregistrerPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen.last().text, WriteError);
        QCOMPARE(answers.seen.last().buttons, QStringList{"Ok"});
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(contentOf(document), old);
        QCOMPARE(entriesOf(disk.path()), QStringList{"partie.kolvenda"});
        QCOMPARE(w.DebCoup, qint16(0));
        QVERIFY(Fncts::IsNone_f(app().FichPartie));
        w.NoCoup = 0;
    }

    // The player quits onto a full disk after a row: the file of the last
    // quit stays whole, and the program stays open, its game as it was,
    // after telling the player with the refusal's beep. Once room is made,
    // the next quit writes the game, which the next launch restores with
    // its row. A game with nothing played since it began is not lost: its
    // quit ends, with a status that says the game was not written.
    void aQuitThatCannotWrite_data()
    {
        QTest::addColumn<QString>("play");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("a row played") << "try,FichierQuitter,FichierQuitter" << true;
        QTest::newRow("nothing played") << "FichierQuitter" << false;
    }
    void aQuitThatCannotWrite()
    {
        QFETCH(QString, play);
        QFETCH(bool, staysOpen);
        FullHome home;
        if (!home.disk.failure().isEmpty())
            QSKIP(qPrintable(home.disk.failure()));
        QVERIFY(home.prepareAndFill());

        QProcessEnvironment env = home.environment();
        const QString go = home.path(QStringLiteral("go"));
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        env.insert(QStringLiteral("HARNESS_PLAY"), play);
        env.insert(QStringLiteral("HARNESS_PLAY_ON_FILE"), go);
        makeFile(go);
        makeFile(go + QStringLiteral(".2"));
        Run run(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(run.waitFor(QStringLiteral("play FichierQuitter")));
        const qsizetype quit = run.lines().indexOf(QStringLiteral("play FichierQuitter"));
        if (!staysOpen) {
            QCOMPARE(run.exitStatus(), 1);
            QCOMPARE(reportAfter(run.lines(), quit + 1), QStringList());
            QVERIFY2(QString::fromUtf8(run.errors()).contains(notWritten(home)), run.errors().constData());
            QCOMPARE(contentOf(home.prefsFile()), home.old);
            return;
        }
        QVERIFY(run.waitUntil([quit](const QStringList &lines) { return reportAfter(lines, quit + 1).size() >= 2; }));
        const QStringList told = reportAfter(run.lines(), quit + 1).mid(0, 2);
        QCOMPARE(told.value(0), QStringLiteral("beep"));
        QVERIFY2(told.value(1).startsWith(QStringLiteral("modal QMessageBox|")), qPrintable(told.value(1)));
        QVERIFY2(told.value(1).contains(QStringLiteral("La partie n'a pas pu être enregistrée")), qPrintable(told.value(1)));
        QVERIFY2(told.value(1).contains(QStringLiteral("menu “Enregistrer partie…” avant de quitter.|Ok|")),
                 qPrintable(told.value(1)));
        QVERIFY2(QString::fromUtf8(run.errors()).contains(notWritten(home)), run.errors().constData());
        QCOMPARE(contentOf(home.prefsFile()), home.old);

        // Room again: the program, still there, writes its game at the
        // next quit.
        QVERIFY(QFile::remove(QDir(home.disk.path()).filePath(QString::fromLatin1(SmallFileSystem::Filler))));
        makeFile(go + QStringLiteral(".3"));
        QCOMPARE(run.exitStatus(), 0);
        QCOMPARE(run.lines().count(QStringLiteral("play FichierQuitter")), 2);
        QCOMPARE(run.lines().filter(QStringLiteral("modal ")).size(), 1);
        QCOMPARE(run.lines().count(QStringLiteral("beep")), 1);

        QProcessEnvironment nextEnv = home.environment();
        nextEnv.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        Run next(QStringLiteral(KOLVENDA_HARNESS), nextEnv);
        QVERIFY(next.waitFor(QStringLiteral("started")));
        QVERIFY2(!next.waitForStart(QStringLiteral("game ") + rowText(Secret) + QStringLiteral(" row 1 ")).isEmpty(),
                 qPrintable(next.lines().join(QLatin1Char('\n'))));
        next.terminate();
        QCOMPARE(next.exitStatus(), 0);
    }

    // The session ends the program onto a full disk: it cannot stay, and
    // ends without a word to the player but on its standard error, with a
    // status that is not 0; as well when the player's quit had already
    // failed and its message is up.
    void anOutsideQuitThatCannotWrite_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("messageUp");
        QTest::newRow("SIGTERM") << SIGTERM << false;
        QTest::newRow("SIGHUP") << SIGHUP << false;
        QTest::newRow("SIGTERM while the player is told") << SIGTERM << true;
    }
    void anOutsideQuitThatCannotWrite()
    {
        QFETCH(int, signal);
        QFETCH(bool, messageUp);
        FullHome home;
        if (!home.disk.failure().isEmpty())
            QSKIP(qPrintable(home.disk.failure()));
        QVERIFY(home.prepareAndFill());

        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_PLAY"), messageUp ? QStringLiteral("try,FichierQuitter") : QStringLiteral("try"));
        env.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("600000"));
        Run run(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(run.waitFor(QStringLiteral("play try")));
        if (messageUp)
            QVERIFY(!run.waitForStart(QStringLiteral("modal QMessageBox|")).isEmpty());
        const qsizetype mark = run.lines().size();
        run.signal(signal);
        QCOMPARE(run.exitStatus(), 1);
        QCOMPARE(reportAfter(run.lines(), mark), QStringList());
        QCOMPARE(QString::fromUtf8(run.errors()).count(notWritten(home)), messageUp ? 2 : 1);
        QCOMPARE(contentOf(home.prefsFile()), home.old);
    }
};

KOLVENDA_TEST_MAIN_WITH_MOUNTS(TestFullDisk)

#include "tst_fulldisk.moc"
