// Start-up in order, as at a first launch from an empty home: the opening
// with the window hidden and the program busy, then, 50 ms later, the window
// shown, the About window, the idle lock opened; and the daily rule of the
// update check.
#include "GameBoard.h"
#include "TestMain.h"
#include "about/WinInfos.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "UrlRecorder.h"
#include "about/UpdateCheck.h"
#include "about/VersionRequest.h"
#include "board/DragCanvas.h"
#include "dialogs/WinControle.h"
#include "imagery/PictureResources.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/winmain/DailyCheck.h"
#include "support/Globals.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

namespace {

bool controlWindowShown()
{
    const WinControle *window = winMain().findChild<WinControle *>();
    return window && window->isVisible();
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    }

    void mainWindowHasTheBoardSize()
    {
        WinMain &w = winMain();
        QCOMPARE(&w, &winMain());
        QCOMPARE(w.CanvPlateau()->size(), QSize(266, 456));
        QCOMPARE(w.windowTitle(), QStringLiteral("Kolvenda"));
        QVERIFY(!w.isVisible());
        // The control window and the dialogs are placed against the window
        // while it is still hidden: it has its final size from the start.
        QCOMPARE(w.size(), QSize(266, 456 + w.menuBar()->sizeHint().height()));
    }

    void firstLaunch()
    {
        SeamRecorder seams;
        const QString dataFolder = home.filePath(QStringLiteral("data/org.kolvenda.Kolvenda Datas"));
        QVERIFY(!QFileInfo::exists(dataFolder));
        const QDateTime before = QDateTime::currentDateTime();

        app().Event_Opening();
        WinMain &w = winMain();
        // The opening: the board is set up while the window stays hidden and
        // the program busy; the end of start-up waits 50 ms.
        QVERIFY(!w.isVisible());
        QVERIFY(!Fncts::DrapMenu);
        QVERIFY(!Fncts::AinitProg);
        QVERIFY(!app().DrapOkQuit);
        QVERIFY(QFileInfo(dataFolder).isDir());
        QCOMPARE(Fncts::DossierPref.absoluteFilePath(), dataFolder);
        QVERIFY(app().DateDuJour >= before && app().DateDuJour <= QDateTime::currentDateTime());
        QCOMPARE(w.ThrNo, ThrNoFinOpen);
        QVERIFY(!w.ThrPd1);
        QVERIFY(w.TimerDoEv()->isActive());
        QCOMPARE(w.TimerDoEv()->interval(), 50);
        QCOMPARE(w.NoCoup, qint16(0));
        QCOMPARE(w.DebCoup, qint16(0));
        QVERIFY(!w.isOver());
        QVERIFY(w.CanvPlateau()->PicIDNo(IdPicCapot) >= 0);
        QCOMPARE(w.CanvPlateau()->backdrop(), Pictures::FondGris());

        // Nothing was restored: the About window greets, over the window
        // already shown, and start-up ends once it is closed.
        bool shownFirst = false;
        bool busyMeanwhile = false;
        bool startedMeanwhile = true;
        QImage boardShown;
        ModalAnswerer answers;
        answers.act([&](QWidget *dialog) {
            shownFirst = w.isVisible();
            boardShown = w.CanvPlateau()->buffer().copy();
            busyMeanwhile = !Fncts::DrapMenu;
            startedMeanwhile = Fncts::AinitProg;
            static_cast<WinInfos *>(dialog)->BoutonOk()->click();
        });
        QTRY_VERIFY_WITH_TIMEOUT(Fncts::AinitProg, 10000);
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(answers.seen[0].className, QStringLiteral("WinInfos"));
        QCOMPARE(answers.seen[0].title, QStringLiteral("À propos de Kolvenda"));
        QVERIFY(shownFirst);
        QVERIFY(busyMeanwhile);
        QVERIFY(!startedMeanwhile);
        // The window showed the board as it was set up: drawn while start-up
        // waited, not left to a later redraw.
        w.CanvPlateau()->RafraichBuffer(false);
        QVERIFY(!boardShown.isNull());
        QVERIFY(boardShown == w.CanvPlateau()->buffer());

        QVERIFY(w.isVisible());
        // The menu bar lies above the board, which keeps its size.
        const int bar = w.menuBar()->height();
        QVERIFY(bar > 0);
        QCOMPARE(w.CanvPlateau()->geometry(), QRect(0, bar, 266, 456));
        QCOMPARE(w.size(), QSize(266, 456 + bar));
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!w.TimerDoEv()->isActive());
        QCOMPARE(w.TimerDoEv()->interval(), 10);
        // The update check is off at a first launch: no request, and a check
        // asked for later reports every outcome.
        QVERIFY(Fncts::AlertVerAjour);
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.messages.isEmpty());
    }

    // After start-up a document is dealt with from the event loop, once the
    // program is idle: one of another type is refused with one beep, and
    // not kept for later.
    void documentsAfterStartUp()
    {
        QVERIFY(Fncts::AinitProg);
        SeamRecorder seams;
        Fncts::DrapMenu = false;
        app().Event_DocumentOpened(QFileInfo(home.filePath(QStringLiteral("notes.txt"))));
        QTest::qWait(200);
        QCOMPARE(seams.beeps, 0);
        Fncts::DrapMenu = true;
        QTRY_COMPARE(seams.beeps, 1);
        app().EvOpDoc(QFileInfo());
        QTest::qWait(100);
        QCOMPARE(seams.beeps, 1);
        QVERIFY(seams.messages.isEmpty());
    }

    // A saved game handed over while idle is opened: the game it holds, the
    // chime, and the idle lock back a second later.
    void savedGameHandedOver()
    {
        WinMain &w = startGame({-2, 0, 1, 2, 3, -2}, 4, 8, NivExpert, false);
        w.Essai.setRow(0, rowOf({-2, 3, 2, 1, 0, -2}));
        w.Essai.setRow(1, rowOf({-2, 1, 1, 0, 0, -2}));
        w.NoCoup = 2;
        const QString document = home.filePath(QStringLiteral("partie.kolvenda"));
        QVERIFY(app().PrefsEcrire(QFileInfo(document), false));
        prepareWinMain(6, 12, NivDebutant, true);
        w.Initialisation(true, TireCombHasard);
        Fncts::AinitProg = true;
        SeamRecorder seams;

        app().Event_DocumentOpened(QFileInfo(document));
        QCOMPARE(w.NoCoup, qint16(0));
        QTRY_COMPARE(w.NoCoup, qint16(2));
        QCOMPARE(w.NbCouleurs, qint16(8));
        QCOMPARE(w.NoNiveau, NivExpert);
        QCOMPARE(listOf(w.Essai.row(1)), (QList<int>{-2, 1, 1, 0, 0, -2}));
        QCOMPARE(w.DebCoup, qint16(2));
        QCOMPARE(app().FichPartie.absoluteFilePath(), document);
        QCOMPARE(seams.sounds, QStringList{"Carillon"});
        QVERIFY(OptionsNbC(1)->isChecked());
        QVERIFY(!Fncts::DrapMenu);
        QTRY_VERIFY_WITH_TIMEOUT(Fncts::DrapMenu, 10000);
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.messages.isEmpty());
    }

    void restoredGame_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<int>("debCoup");
        QTest::newRow("in progress at try 5: modified") << 5 << false << 0;
        QTest::newRow("lost at try 7: not modified") << 7 << true << 7;
    }

    // A game kept by the last quit comes back as it was, without the About
    // window; the control window, open at that quit, shows again before the
    // main window does.
    void restoredGame()
    {
        QFETCH(int, row);
        QFETCH(bool, lost);
        QFETCH(int, debCoup);
        WinMain &w = startGame({-2, 0, 1, 2, 3, -2}, 4, 6, NivNormal, false);
        for (int r = 0; r < row; ++r)
            w.Essai.setRow(r, rowOf({-2, 3, 2, 1, 0, -2}));
        w.NoCoup = qint16(row);
        w.Perdu = lost;
        app().WinCtrlOpen = true;
        QVERIFY(app().PrefsEcrire(QFileInfo(QDir(Fncts::DossierPref.absoluteFilePath()).filePath(
                                      QStringLiteral("Kolvenda Prefs.txt"))),
                                  true));
        app().WinCtrlOpen = false;
        prepareWinMain(6, 12, NivExpert, true);
        Fncts::AinitProg = false;
        w.hide();
        SeamRecorder seams;

        app().Event_Opening();
        QVERIFY(w.ThrPd1);
        QCOMPARE(w.NoCoup, qint16(row));
        QCOMPARE(w.Perdu, lost);
        QCOMPARE(w.NbTrous, qint16(4));
        QCOMPARE(w.NoNiveau, NivNormal);
        QCOMPARE(w.DebCoup, qint16(debCoup));
        QVERIFY(app().WinCtrlOpen);
        QVERIFY(controlWindowShown());
        QVERIFY(!w.isVisible());

        QList<QWidget *> modals;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&modals] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && !modals.contains(modal))
                modals << modal;
        });
        watch.start(5);
        QTRY_VERIFY_WITH_TIMEOUT(Fncts::AinitProg, 10000);
        QVERIFY(w.isVisible());
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(modals.isEmpty());
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.messages.isEmpty());
        winControle().close();
        app().WinCtrlOpen = false;
    }

    void dailyCheckAtStartUp_data()
    {
        QTest::addColumn<bool>("autoCheck");
        QTest::addColumn<int>("daysSinceLastLaunch");
        QTest::addColumn<bool>("sent");
        QTest::newRow("on, last launch yesterday") << true << 1 << true;
        QTest::newRow("on, last launch a week ago") << true << 7 << true;
        QTest::newRow("on, last launch today") << true << 0 << false;
        QTest::newRow("off, last launch yesterday") << false << 1 << false;
    }

    // The end of start-up sends the daily check when it is due, once the
    // window is shown and start-up is over, and keeps quiet about an answer
    // that is not a new version (here the server cannot be reached). Not
    // due: nothing is sent and a check asked for later reports every
    // outcome.
    void dailyCheckAtStartUp()
    {
        QFETCH(bool, autoCheck);
        QFETCH(int, daysSinceLastLaunch);
        QFETCH(bool, sent);
        WinMain &w = startGame({-2, 0, 1, 2, 3, -2}, 4, 6, NivNormal, false);
        app().AutoCheckUpdt = autoCheck;
        app().DateDuJour = QDateTime::currentDateTime().addDays(-daysSinceLastLaunch);
        QVERIFY(app().PrefsEcrire(QFileInfo(QDir(Fncts::DossierPref.absoluteFilePath()).filePath(
                                      QStringLiteral("Kolvenda Prefs.txt"))),
                                  true));
        app().AutoCheckUpdt = !autoCheck;
        Fncts::AinitProg = false;
        Fncts::AlertVerAjour = false;
        w.hide();
        SeamRecorder seams;
        // Every read of the version file's address is a request about to
        // leave; it goes to a port where nothing listens.
        QList<bool> requests; // each: made with the window shown and start-up over
        const auto productionSource = Seams::versionFileSource;
        const auto restoreSource = qScopeGuard([&] { Seams::versionFileSource = productionSource; });
        Seams::versionFileSource = [&] {
            requests << (w.isVisible() && Fncts::AinitProg);
            return VersionFileSource{QUrl(QStringLiteral("https://127.0.0.1:%1/Kolvenda_V.txt").arg(closedPort())),
                                     10000};
        };
        ModalAnswerer guard(3000);
        guard.reject();

        app().Event_Opening();
        QVERIFY(w.ThrPd1);
        QCOMPARE(app().AutoCheckUpdt, autoCheck);
        QVERIFY(requests.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(Fncts::AinitProg, 10000);
        QCOMPARE(requests, sent ? QList<bool>{true} : QList<bool>{});
        QTRY_VERIFY_WITH_TIMEOUT(!w.updateCheck().checkRunning() && Fncts::DrapMenu, 15000);
        QVERIFY(Fncts::AlertVerAjour);
        QVERIFY(Fncts::TexteVerMaJ.isEmpty());
        QCOMPARE(requests.size(), sent ? 1 : 0);
        QVERIFY(guard.seen.isEmpty());
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.messages.isEmpty());
        app().AutoCheckUpdt = false;
    }

    void dailyUpdateCheck_data()
    {
        QTest::addColumn<bool>("autoCheck");
        QTest::addColumn<QDateTime>("today");
        QTest::addColumn<QDateTime>("previous");
        QTest::addColumn<bool>("due");
        const auto utc = [](const char *text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); };
        QTest::newRow("off") << false << utc("2026-03-15T09:00:00Z") << utc("2026-03-14T09:00:00Z") << false;
        QTest::newRow("next day") << true << utc("2026-03-15T09:00:00Z") << utc("2026-03-14T09:00:00Z") << true;
        QTest::newRow("same day, 23 hours apart")
            << true << utc("2026-03-14T23:30:00Z") << utc("2026-03-14T00:30:00Z") << false;
        QTest::newRow("two minutes apart across midnight UTC")
            << true << utc("2026-03-15T00:01:00Z") << utc("2026-03-14T23:59:00Z") << true;
        QTest::newRow("previous launch later") << true << utc("2026-03-14T09:00:00Z") << utc("2026-03-20T09:00:00Z")
                                               << false;
        QTest::newRow("same launch") << true << utc("2026-03-14T09:00:00Z") << utc("2026-03-14T09:00:00Z") << false;
        QTest::newRow("before 1970") << true << utc("1969-12-31T12:00:00Z") << utc("1969-12-30T23:00:00Z") << true;
    }

    void dailyUpdateCheck()
    {
        QFETCH(bool, autoCheck);
        QFETCH(QDateTime, today);
        QFETCH(QDateTime, previous);
        QFETCH(bool, due);
        QCOMPARE(isDailyCheckDue(autoCheck, today, previous), due);
        // A local time is the same moment: days change at midnight UTC.
        QCOMPARE(isDailyCheckDue(autoCheck, today.toLocalTime(), previous.toLocalTime()), due);
    }

private:
    QTemporaryDir home;
};

KOLVENDA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
