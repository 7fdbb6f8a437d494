// The quit sequence of the main window: a close or a quit request decided
// by the quit state, the idle lock and the end of start-up; the quit timer
// that replays a refused quit request as a close and then quits.
#include "TestMain.h"
#include "SeamRecorder.h"
#include "TempFiles.h"
#include "TestWindow.h"
#include "dialogs/WinControle.h"
#include "shell/WinMain.h"
#include "support/Globals.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

QString prefsFile()
{
    return QDir(Fncts::DossierPref.absoluteFilePath()).filePath(QStringLiteral("Kolvenda Prefs.txt"));
}

// The main window shown and running as after start-up, nothing pending,
// no preferences file yet.
WinMain &runningWindow()
{
    QFile::remove(prefsFile());
    WinMain &w = winMain();
    w.TimerQuit()->stop();
    app().DrapOkQuit = false;
    Fncts::AinitProg = true;
    Fncts::DrapMenu = true;
    w.show();
    return w;
}

} // namespace

class TestQuit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dataFolder.isValid());
        Fncts::DossierPref = QFileInfo(dataFolder.path());
        QVERIFY(QTest::qWaitForWindowExposed(&runningWindow()));
    }

    void cancelClosing_data()
    {
        QTest::addColumn<bool>("okQuit");
        QTest::addColumn<bool>("appQuit");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("quitTimer");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("written");
        const QStringList none;
        const QStringList shouldQuit{"Error ! Please contact the authors.\nThe application should be quitting!"};
        QTest::newRow("quit confirmed, quit request") << true << true << false << false << false << false << 0 << none << true << false;
        QTest::newRow("quit confirmed, close") << true << false << false << false << false << false << 0 << shouldQuit << true << false;
        QTest::newRow("quit request, idle") << false << true << true << true << true << true << 0 << none << false << false;
        QTest::newRow("quit request, busy") << false << true << false << true << true << true << 0 << none << false << false;
        QTest::newRow("close, busy") << false << false << false << true << true << false << 1 << none << false << false;
        QTest::newRow("close, idle, started") << false << false << true << true << true << true << 0 << none << true << true;
    }

    void cancelClosing()
    {
        QFETCH(bool, okQuit);
        QFETCH(bool, appQuit);
        QFETCH(bool, idle);
        QFETCH(bool, started);
        QFETCH(bool, refused);
        QFETCH(bool, quitTimer);
        QFETCH(int, beeps);
        QFETCH(QStringList, messages);
        QFETCH(bool, confirmed);
        QFETCH(bool, written);
        WinMain &w = runningWindow();
        app().DrapOkQuit = okQuit;
        Fncts::DrapMenu = idle;
        Fncts::AinitProg = started;
        SeamRecorder seams;

        QCOMPARE(w.Event_CancelClosing(appQuit), refused);
        QCOMPARE(w.TimerQuit()->isActive(), quitTimer);
        QCOMPARE(seams.beeps, beeps);
        QCOMPARE(seams.messages, messages);
        QCOMPARE(app().DrapOkQuit, confirmed);
        QCOMPARE(QFileInfo::exists(prefsFile()), written);
        if (confirmed && !okQuit) {
            // Confirming closes everything from now on.
            QVERIFY(!Fncts::AinitProg);
            QVERIFY(!Fncts::DrapMenu);
            QCOMPARE(w.TimerQuit()->interval(), 10);
        }
        w.TimerQuit()->stop();
    }

    // Closing the window while idle confirms the quit and refuses the close;
    // the window leaves the screen, its place written as it was shown. 10
    // ms later the quit timer quits the application.
    void closeWhileIdle()
    {
        WinMain &w = runningWindow();
        const QRect shown = w.geometry();
        SeamRecorder seams;
        QSignalSpy fired(w.TimerQuit(), &QTimer::timeout);
        QVERIFY(!w.close());
        QVERIFY(!w.isVisible());
        QVERIFY(app().DrapOkQuit);
        QVERIFY(contentOf(prefsFile()).contains(QStringLiteral("\nFenetre WinMain :@: %1,%2,%3,%4\n")
                                                     .arg(shown.x())
                                                     .arg(shown.y())
                                                     .arg(shown.width())
                                                     .arg(shown.height())
                                                     .toUtf8()));
        // Written once, there and then.
        QVERIFY(QFile::remove(prefsFile()));
        QVERIFY(fired.wait(1000));
        QTest::qWait(50);
        QVERIFY(!QFileInfo::exists(prefsFile()));
        QCOMPARE(fired.size(), 1);
        QCOMPARE(seams.beeps, 0);
        QVERIFY(!w.TimerQuit()->isActive());
    }

    // Every window that shows leaves the screen with the main window: the
    // control window, which is written open as it was shown, and any other.
    void otherWindowsLeaveTheScreenToo()
    {
        WinMain &w = runningWindow();
        app().WinCtrlOpen = true;
        WinControle &control = winControle();
        TestWindow other(QStringLiteral("Other"));
        other.show();
        QVERIFY(control.isVisible());
        QVERIFY(!w.close());
        QVERIFY(!control.isVisible());
        QVERIFY(!other.isVisible());
        QVERIFY(contentOf(prefsFile()).contains("\nFenetre Ctrl Ouv :@: True\n"));
        w.TimerQuit()->stop();
        app().DrapOkQuit = false;
        Fncts::DrapMenu = true;
        QVERIFY(control.close());
    }

    // A quit request while idle is refused, then comes back 10 ms later as a
    // close of the window, which confirms the quit.
    void quitRequestWhileIdle()
    {
        WinMain &w = runningWindow();
        SeamRecorder seams;
        QSignalSpy fired(w.TimerQuit(), &QTimer::timeout);
        QVERIFY(w.Event_CancelClosing(true));
        QVERIFY(!app().DrapOkQuit);
        QVERIFY(!QFileInfo::exists(prefsFile()));
        QTRY_COMPARE(fired.size(), 2);
        QVERIFY(app().DrapOkQuit);
        QVERIFY(QFileInfo::exists(prefsFile()));
        QVERIFY(!Fncts::AinitProg);
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.messages.isEmpty());
    }

    // While busy, the replayed close beeps once and the request is dropped.
    void quitRequestWhileBusy()
    {
        WinMain &w = runningWindow();
        Fncts::DrapMenu = false;
        SeamRecorder seams;
        QSignalSpy fired(w.TimerQuit(), &QTimer::timeout);
        QVERIFY(w.Event_CancelClosing(true));
        QVERIFY(fired.wait(1000));
        QCOMPARE(seams.beeps, 1);
        QVERIFY(!app().DrapOkQuit);
        QVERIFY(w.isVisible());
        QTest::qWait(100);
        QCOMPARE(fired.size(), 1);
        QCOMPARE(seams.beeps, 1);
        QVERIFY(!QFileInfo::exists(prefsFile()));
    }

    // Before start-up has ended only its failures open the idle lock and
    // close the window: the quit is confirmed without writing anything, and
    // the program will end with a failure status (see tst_programend). Last,
    // since the status stays.
    void closeBeforeStartUpEnded()
    {
        WinMain &w = runningWindow();
        Fncts::AinitProg = false;
        const QString prefs = prefsFile();
        SeamRecorder seams;
        QVERIFY(w.Event_CancelClosing(false));
        QVERIFY(app().DrapOkQuit);
        QVERIFY(!Fncts::DrapMenu);
        QVERIFY(w.TimerQuit()->isActive());
        QVERIFY(!QFileInfo::exists(prefs));
        QCOMPARE(seams.beeps, 0);
    }

private:
    QTemporaryDir dataFolder;
};

KOLVENDA_TEST_MAIN(TestQuit)
#include "tst_quit.moc"
