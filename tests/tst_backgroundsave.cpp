// A game saved while the disk takes long to sync, in the program itself:
// this program stands in for the C library's fsync (a program's own
// definitions come first for the code linked into it) and holds the write's
// sync until the test lets it go. Meanwhile the event loop runs and the
// program is busy as during any sequence: a second save, a close and what
// arrives on its own wait or are refused. Once the write has ended, its
// result is taken as a save's always was.
#include "FileChoice.h"
#include "GameBoard.h"
#include "MenuChoice.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "support/FileItems.h"
#include "support/Globals.h"
#include "support/QuietMoments.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <mutex>
#include <utility>

namespace {

std::mutex gate;
std::condition_variable letGoNow;
// Syncs are held until let go; how many wait now; the error the next sync
// gives once let go (0: the system's sync).
bool holding = false;
int waiting = 0;
int syncError = 0;
// Far above what the test takes to let a sync go: a program whose event
// loop does not run during the write never lets it go, and the test then
// fails instead of hanging.
constexpr auto HoldBound = std::chrono::seconds(8);

int waitingSyncs()
{
    const std::lock_guard lock(gate);
    return waiting;
}

void holdSyncs(int error)
{
    const std::lock_guard lock(gate);
    holding = true;
    syncError = error;
}

void letSyncsGo()
{
    {
        const std::lock_guard lock(gate);
        holding = false;
    }
    letGoNow.notify_all();
}

} // namespace

extern "C" int fsync(int fd)
{
    int error = 0;
    {
        std::unique_lock lock(gate);
        if (holding) {
            ++waiting;
            letGoNow.wait_for(lock, HoldBound, [] { return !holding; });
            --waiting;
            holding = false;
            error = std::exchange(syncError, 0);
        }
    }
    if (error != 0) {
        errno = error;
        return -1;
    }
    return reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"))(fd);
}

class TestBackgroundSave : public QObject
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

    void cleanup() { settleProgram(); }

    void theProgramIsBusyWhileTheGameIsWritten_data()
    {
        QTest::addColumn<bool>("fromThePrompt");
        QTest::addColumn<int>("error");
        QTest::newRow("the save command") << false << 0;
        QTest::newRow("the save prompt's Enregistrer") << true << 0;
        QTest::newRow("the save command, the sync failing") << false << EIO;
        QTest::newRow("the save prompt's Enregistrer, the sync failing") << true << EIO;
    }

    // While the sync is held the event loop runs: the program is busy (the
    // save item disabled, a second save doing nothing, the main window's
    // close refused with a beep), nothing is written yet, and an action
    // waiting for a quiet moment waits. Once the sync is let go the game
    // counts as saved (or, the sync failing, the player is told and the
    // prompt's command stops), the program is idle again, and the waiting
    // action runs after that.
    void theProgramIsBusyWhileTheGameIsWritten()
    {
        QFETCH(bool, fromThePrompt);
        QFETCH(int, error);
        const QString document
            = mHome.filePath(QStringLiteral("home/Documents/%1.kolvenda").arg(QTest::currentDataTag()));
        WinMain &w = startGame({-2, 1, 5, 3, 0, -2}, 4, 6, NivDebutant, false);
        w.NoCoup = 2;
        w.DebCoup = 0;
        app().FichPartie = QFileInfo();
        SeamRecorder seams;
        ModalAnswerer answers;
        if (fromThePrompt)
            answers.press(QStringLiteral("Enregistrer"));
        chooseFile(answers, document);
        if (error != 0)
            answers.press(QStringLiteral("Ok"));

        QStringList during;
        int beepsBefore = -1;
        QTimer probe;
        probe.setInterval(10);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (waitingSyncs() == 0 || !during.isEmpty())
                return;
            beepsBefore = seams.beeps;
            during << QStringLiteral("idle lock %1").arg(bool(Fncts::DrapMenu))
                   << QStringLiteral("save item %1").arg(FichierEnregistrerPartie()->isEnabled());
            app()._FichierEnregistrerPartie_Action();
            during << QStringLiteral("main window closed %1").arg(winMain().close())
                   << QStringLiteral("beeps %1").arg(seams.beeps - beepsBefore)
                   << QStringLiteral("written %1").arg(QFileInfo::exists(document));
            letSyncsGo();
        });
        QString quietAction;
        Fncts::whenQuiet(this, [&] {
            quietAction = QStringLiteral("ran, written %1, idle lock %2")
                              .arg(QFileInfo::exists(document))
                              .arg(bool(Fncts::DrapMenu));
        });
        holdSyncs(error);
        probe.start();

        bool stopped = false;
        if (fromThePrompt)
            stopped = app().DiagSiPartEnCours(w.isModified());
        else
            app()._FichierEnregistrerPartie_Action();
        probe.stop();
        letSyncsGo();
        QVERIFY(answers.waitDone());

        QCOMPARE(during, QStringList({"idle lock 0", "save item 0", "main window closed 0", "beeps 1", "written 0"}));
        QVERIFY(w.isVisible());
        const bool written = error == 0;
        QCOMPARE(QFileInfo::exists(document), written);
        QCOMPARE(stopped, fromThePrompt && !written);
        QCOMPARE(w.DebCoup, written ? w.NoCoup : qint16(0));
        QCOMPARE(app().FichPartie.absoluteFilePath(), written ? document : QString());
        // The prompt, the file dialog, and the writer's message when it failed.
        QCOMPARE(answers.seen.size(), (fromThePrompt ? 2 : 1) + (written ? 0 : 1));
        if (!written)
            QCOMPARE(answers.seen.last().text, QStringLiteral("Il y a eu une erreur pendant l'écriture du fichier."));
        QVERIFY(Fncts::DrapMenu);
        QTRY_COMPARE(quietAction, QStringLiteral("ran, written %1, idle lock 1").arg(int(written)));
        w.NoCoup = 0;
    }
};

KOLVENDA_TEST_MAIN(TestBackgroundSave)
#include "tst_backgroundsave.moc"
