/*
 * Runs the beep and pause helpers of Fncts against a SeamRecorder whose hand-driven clock moves
 * one tick per read, so waits can be counted exactly instead of timed. One test uses the real
 * clock to show that a plain pause really blocks and leaves the event loop alone. The last covers
 * the pumping variant, which runs events but reports itself.
 */
#include "SeamRecorder.h"
#include "TestMain.h"
#include "support/Ticks.h"

#include <QElapsedTimer>
#include <QTimer>

class TestBeeps : public QObject
{
    Q_OBJECT
private slots:
    void beepCountAndSpacing_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("beeps");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("negative") << -1 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("three") << 3 << 3;
    }
    void beepCountAndSpacing()
    {
        QFETCH(int, n);
        QFETCH(int, beeps);
        SeamRecorder seams;
        seams.useManualClock(1000, 1);
        Fncts::BeepNbT(qint16(n));
        QCOMPARE(seams.beeps, beeps);
        for (int i = 1; i < seams.beepTicks.size(); ++i) {
            // Compares neighbouring beeps, so three beeps give two gaps; with none or one the loop
            // never runs.
            const qint64 gap = seams.beepTicks.at(i) - seams.beepTicks.at(i - 1);
            QVERIFY2(gap >= 10 && gap <= 12, qPrintable(QString::number(gap)));
        }
        // With nothing to play the clock may be read once at the most: 1000 becomes 1001.
        if (beeps == 0)
            QVERIFY(seams.now <= 1001);
    }

    void pauseWaitsItsTicks_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::newRow("zero") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("ten") << 10;
    }
    // A pause of 0 still makes one pass, so it costs two reads, the same as a pause of 1; 10 costs
    // eleven.
    void pauseWaitsItsTicks()
    {
        QFETCH(int, ticks);
        SeamRecorder seams;
        seams.useManualClock(5000, 1);
        Fncts::Pause(quint16(ticks), false);
        // One read for the start, then one per pass until the end is reached.
        QCOMPARE(seams.now - 5000, qint64(1 + qMax(1, ticks)));
        QVERIFY(seams.messages.isEmpty());
    }

    void pauseOnTheRealClockProcessesNoEvent()
    {
        bool timerRan = false;
        QTimer::singleShot(0, this, [&] { timerRan = true; });
        QElapsedTimer clock;
        clock.start();
        Fncts::Pause(12, false);
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!timerRan);
        // 12 ticks are 200 ms; the first tick may be nearly over at the start.
        QVERIFY2(elapsed >= 180 && elapsed < 2000, qPrintable(QString::number(elapsed)));
        QTRY_VERIFY(timerRan);
    }

    void pumpingPauseWarnsOnEveryPass()
    {
        SeamRecorder seams;
        seams.useManualClock(100, 1);
        bool timerRan = false;
        QTimer::singleShot(0, this, [&] { timerRan = true; });
        Fncts::Pause(3, true);
        // Three ticks take three passes; the last finds the end reached, so only two warn.
        QCOMPARE(seams.messages.size(), 2);
        for (const QString &m : seams.messages)
            QCOMPARE(m, QStringLiteral("Error ! Please contact the authors, Fncts - Pause should no longer use App.DoEvents !"));
        QVERIFY(timerRan);
    }
};

KOLVENDA_TEST_MAIN(TestBeeps)
#include "tst_beeps.moc"
