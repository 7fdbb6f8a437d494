// Writes onto a full file system, for real: a small tmpfs filled up. The
// old file stays whole and the failure is told, for the writer alone, for a
// saved game from the save command, and for the preferences file written by
// the program's quit. Run as root, the test starts itself again inside a
// private mount namespace to mount it; otherwise its tests skip.
#include "FileChoice.h"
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

namespace {

const QString WriteError = QStringLiteral("Il y a eu une erreur pendant l'écriture du fichier.");

// Everything in a folder but the filler.
QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QString::fromLatin1(SmallFileSystem::Filler));
    return names;
}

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

    // The program quits onto a full disk: the preferences file of the last
    // quit stays whole and the developer is told, with three beeps.
    void thePreferencesAtQuit()
    {
        Home home;
        SmallFileSystem disk(home.path(QStringLiteral("data")));
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        const QString data = home.path(QStringLiteral("data/") + QString::fromLatin1(Fncts::Identifier)
                                       + QStringLiteral(" Datas"));
        const QString prefs = data + QStringLiteral("/Kolvenda Prefs.txt");
        {
            Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
            QVERIFY(first.waitFor(QStringLiteral("started")));
            first.terminate();
            QCOMPARE(first.exitStatus(), 0);
        }
        const QByteArray old = contentOf(prefs);
        QVERIFY(old.startsWith("Date Launch :@: "));
        QVERIFY(disk.fill());

        Run next(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(next.waitFor(QStringLiteral("started")));
        next.terminate();
        QCOMPARE(next.exitStatus(), 0);
        QCOMPARE(next.lines().filter(QStringLiteral("beep")).size(), 3);
        QCOMPARE(next.lines().filter(QStringLiteral("message ")),
                 QStringList{QStringLiteral("message Error ! Please contact the authors.\\nPrefsSauver, problem while "
                                            "writing file!")});
        QCOMPARE(contentOf(prefs), old);
        QCOMPARE(entriesOf(data), QStringList{"Kolvenda Prefs.txt"});
    }
};

KOLVENDA_TEST_MAIN_WITH_MOUNTS(TestFullDisk)

#include "tst_fulldisk.moc"
