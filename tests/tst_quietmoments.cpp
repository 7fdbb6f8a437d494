// The quiet moments: what arrives on its own runs from the event loop, once,
// in the order it came, when the idle lock is open and no board press is
// being handled, and never while another such action is still running.
#include "TestMain.h"
#include "support/AppSettings.h"
#include "support/Globals.h"
#include "support/QuietMoments.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

class TestQuietMoments : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Fncts::DrapMenu = true;
        appSettings().OpEnCours = false;
    }
    void cleanup() { init(); }

    void isQuiet_data()
    {
        QTest::addColumn<bool>("lockOpen");
        QTest::addColumn<bool>("pressing");
        QTest::addColumn<bool>("quiet");
        QTest::newRow("idle") << true << false << true;
        QTest::newRow("a sequence runs") << false << false << false;
        QTest::newRow("a board press") << true << true << false;
        QTest::newRow("both") << false << true << false;
    }
    void isQuiet()
    {
        QFETCH(bool, lockOpen);
        QFETCH(bool, pressing);
        Fncts::DrapMenu = lockOpen;
        appSettings().OpEnCours = pressing;
        QTEST(Fncts::isQuiet(), "quiet");
    }

    // Even at a quiet moment the action waits for the event loop.
    void neverInsideTheCaller()
    {
        QObject context;
        int runs = 0;
        Fncts::whenQuiet(&context, [&runs] { ++runs; });
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QTest::qWait(100);
        QCOMPARE(runs, 1);
    }

    // Held while busy however long, run once soon after the quiet returns.
    void waitsForTheQuiet_data()
    {
        QTest::addColumn<bool>("lockOpen");
        QTest::addColumn<bool>("pressing");
        QTest::newRow("idle lock closed") << false << false;
        QTest::newRow("board press") << true << true;
        QTest::newRow("both") << false << true;
    }
    void waitsForTheQuiet()
    {
        QFETCH(bool, lockOpen);
        QFETCH(bool, pressing);
        Fncts::DrapMenu = lockOpen;
        appSettings().OpEnCours = pressing;
        QObject context;
        int runs = 0;
        bool quietWhenRun = false;
        Fncts::whenQuiet(&context, [&] {
            ++runs;
            quietWhenRun = Fncts::isQuiet();
        });
        QTest::qWait(200);
        QCOMPARE(runs, 0);
        // The lock open while a press goes on is not yet quiet.
        Fncts::DrapMenu = true;
        appSettings().OpEnCours = true;
        QTest::qWait(100);
        QCOMPARE(runs, 0);
        appSettings().OpEnCours = false;
        QTRY_COMPARE(runs, 1);
        QVERIFY(quietWhenRun);
        QTest::qWait(100);
        QCOMPARE(runs, 1);
    }

    // In the order they came; one whose context has gone is dropped.
    void inOrderAndDroppedWithTheirContext()
    {
        Fncts::DrapMenu = false;
        QStringList ran;
        QObject first;
        auto gone = std::make_unique<QObject>();
        QObject last;
        Fncts::whenQuiet(&first, [&ran] { ran << "first"; });
        Fncts::whenQuiet(gone.get(), [&ran] { ran << "gone"; });
        Fncts::whenQuiet(&last, [&ran] { ran << "last"; });
        Fncts::whenQuiet(&first, [&ran] { ran << "first again"; });
        QTest::qWait(100);
        gone.reset();
        Fncts::DrapMenu = true;
        QTRY_COMPARE(ran.size(), 3);
        QCOMPARE(ran, (QStringList{"first", "last", "first again"}));
    }

    // An action that runs the event loop (as a dialog does) holds the next
    // one back until it has returned, even when the program is idle
    // meanwhile; what an action asks for runs after it.
    void oneAtATime()
    {
        QObject context;
        QStringList ran;
        Fncts::whenQuiet(&context, [&] {
            ran << "dialog opens";
            Fncts::whenQuiet(&context, [&ran] { ran << "asked by the dialog"; });
            QEventLoop loop;
            QTimer::singleShot(300, &loop, &QEventLoop::quit);
            loop.exec();
            ran << "dialog closes";
        });
        Fncts::whenQuiet(&context, [&ran] { ran << "second"; });
        QTRY_COMPARE(ran.size(), 4);
        QCOMPARE(ran, (QStringList{"dialog opens", "dialog closes", "second", "asked by the dialog"}));
    }

    // The context may go from inside its own action.
    void contextGoneDuringItsAction()
    {
        auto context = std::make_unique<QObject>();
        QObject other;
        int runs = 0;
        Fncts::whenQuiet(context.get(), [&] {
            ++runs;
            context.reset();
        });
        Fncts::whenQuiet(&other, [&runs] { ++runs; });
        QTRY_COMPARE(runs, 2);
        QVERIFY(!context);
    }
};

KOLVENDA_TEST_MAIN(TestQuietMoments)
#include "tst_quietmoments.moc"
