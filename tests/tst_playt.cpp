/*
 * Exercises how sounds are started and waited for through Fncts::PlayT: how many starts are let
 * through, when a clone is used, how long a wait lasts and what happens to input meanwhile, and
 * how the length of a WAV file is read. The limiter tests set a manual tick count in a
 * SeamRecorder and look at which starts got through to it, while the waiting tests measure real
 * elapsed time. As the limiter's state outlives each test, a test that calls PlayT first makes its
 * SeamRecorder and then calls freshStart.
 */
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "TestMain.h"
#include "support/SoundPlayer.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <limits>

namespace {

// Sees direct children of the application object only, so an effect with another parent is not
// counted. The result means something only as a difference between two moments.
int liveEffects()
{
    return int(qApp->findChildren<QSoundEffect *>(Qt::FindDirectChildrenOnly).size());
}

// The key presses and clicks that reach a widget, in order.
class InputLog : public QObject
{
public:
    // Events go through this filter before the widget handles them. The log must be declared after
    // its widget, so that it is destroyed first.
    explicit InputLog(QWidget *widget) { widget->installEventFilter(this); }
    QStringList events;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            events << QStringLiteral("key");
        else if (event->type() == QEvent::MouseButtonPress)
            events << QStringLiteral("click");
        // Returning false lets the event go on to the widget, so logging does not change what the
        // input does.
        return false;
    }
};

} // namespace

class TestPlayT : public QObject
{
    Q_OBJECT

    // The limiter's state lives as long as the program: each test starts far
    // enough after the previous one for every count to have decayed.
    qint64 mBase = 0;
    // Taken when the test object is built, before a test's SeamRecorder exists. Tests that need
    // real playback put it back after making their recorder.
    std::function<void(Sound &)> mRealStart = Seams::startSound;

    qint64 freshStart(SeamRecorder &seams)
    {
        // A full count of 50 that loses one per 12 ticks is gone after 600 ticks, and the longest
        // test moves the clock by 12 * 119 = 1428, so a step of 1000000 clears both.
        mBase += 1000000;
        seams.useManualClock(mBase, 0);
        return mBase;
    }

private slots:
    // The count goes up by one per start and down by one per 12 ticks, with 50 as its ceiling.
    // Refused calls neither raise it nor restart the period: the refusals at t and t + 11 do not
    // delay the start at t + 12.
    void limiterRefusesThe51stUntilAWholePeriodHasPassed()
    {
        SeamRecorder seams;
        const qint64 t = freshStart(seams);
        const SoundRef sound = std::make_shared<Sound>(QStringLiteral("Tic"), 0);
        for (int i = 0; i < 50; ++i)
            Fncts::PlayT(sound, false);
        QCOMPARE(seams.sounds.size(), 50);
        Fncts::PlayT(sound, false);
        QCOMPARE(seams.sounds.size(), 50);
        seams.now = t + 11;
        Fncts::PlayT(sound, false);
        QCOMPARE(seams.sounds.size(), 50);
        seams.now = t + 12;
        Fncts::PlayT(sound, false);
        QCOMPARE(seams.sounds.size(), 51);
        // That start used up the one period that had decayed.
        Fncts::PlayT(sound, false);
        QCOMPARE(seams.sounds.size(), 51);
    }

    void startsTwelveTicksApartNeverAddUp()
    {
        SeamRecorder seams;
        const qint64 t = freshStart(seams);
        const SoundRef sound = std::make_shared<Sound>(QStringLiteral("Tic"), 0);
        for (int i = 0; i < 120; ++i) {
            // Each step gives back the one start just used, so the count stays low although 120
            // starts are far more than 50. The last one comes at t + 1428.
            seams.now = t + 12 * i;
            Fncts::PlayT(sound, false);
        }
        QCOMPARE(seams.sounds.size(), 120);
    }

    // The 50 null sounds fill the limiter, so the real sound right after them is refused and gets
    // through only at t + 12. Passing true with a null sound must also return without waiting.
    void noSoundPlaysNothingButCountsAsAStart()
    {
        SeamRecorder seams;
        const qint64 t = freshStart(seams);
        for (int i = 0; i < 50; ++i)
            Fncts::PlayT(nullptr, true);
        const SoundRef sound = std::make_shared<Sound>(QStringLiteral("Tic"), 0);
        Fncts::PlayT(sound, false);
        QVERIFY(seams.sounds.isEmpty());
        seams.now = t + 12;
        Fncts::PlayT(sound, false);
        QCOMPARE(seams.sounds, QStringList{QStringLiteral("Tic")});
    }

    void soundStillPlayingIsHeardAgainThroughAClone()
    {
        SeamRecorder seams;
        freshStart(seams);
        QList<Sound *> started;
        // This hook only notes which object was started. The sound still counts as playing for its
        // 5000 ms, which is what makes the second call go to a clone with the same name but
        // another address.
        Seams::startSound = [&](Sound &s) { started << &s; };
        const SoundRef sound = std::make_shared<Sound>(QStringLiteral("Glass_t"), 5000);
        Fncts::PlayT(sound, false);
        Fncts::PlayT(sound, false);
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.at(0), sound.get());
        QVERIFY(started.at(1) != sound.get());
        QCOMPARE(started.at(1)->name(), QStringLiteral("Glass_t"));
        QVERIFY(sound->isPlaying());
    }

    void failedCloneHoldsTheCountForTwoSeconds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Diapo.wav"));
        writeSilentWav(path, 3000);
        const SoundRef sound = Sound::fromFile(path);
        QVERIFY(sound);
        SeamRecorder seams;
        const qint64 t = freshStart(seams);
        // Takes the place of the recorder's own hook, so it has to note the name itself for the
        // size checks below.
        Seams::startSound = [&](Sound &s) {
            seams.sounds << s.name();
            s.playNow();
        };
        Fncts::PlayT(sound, false);
        QVERIFY(sound->isPlaying());
        // Without its file the sound can no longer be cloned.
        QVERIFY(QFile::remove(path));
        // One real start and 48 null ones make 49, which leaves room for exactly one more. The
        // failing start therefore gets past the limiter and fails in the cloning, not because the
        // count is full.
        for (int i = 0; i < 48; ++i)
            Fncts::PlayT(nullptr, false);
        Fncts::PlayT(sound, false); // the 50th start, refused by the sound facility
        QCOMPARE(seams.sounds.size(), 1);

        const SoundRef tic = std::make_shared<Sound>(QStringLiteral("Tic"), 0);
        seams.now = t + 12; // would have decayed one period without the failure
        Fncts::PlayT(tic, false);
        seams.now = t + 131;
        Fncts::PlayT(tic, false);
        QCOMPARE(seams.sounds.size(), 1);
        // The failure holds the count at 50 for 120 ticks, and only then does a normal period of
        // 12 begin: 120 + 12 = 132, so t + 131 is still refused.
        seams.now = t + 132;
        Fncts::PlayT(tic, false);
        QCOMPARE(seams.sounds.size(), 2);
    }

    void waitEndsWithTheSoundEvenWithoutAudioDevice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Carillon.wav"));
        writeSilentWav(path, 300);
        QCOMPARE(Sound::wavLengthMs(path), 300);
        const SoundRef sound = Sound::fromFile(path);
        QVERIFY(sound);
        SeamRecorder seams;
        freshStart(seams);
        Seams::startSound = mRealStart;

        QElapsedTimer clock;
        clock.start();
        Fncts::PlayT(sound, true);
        qint64 elapsed = clock.elapsed();
        // The lower bound shows that the wait does not end early. The upper one allows the end
        // margin plus 1500 ms for a slow machine.
        QVERIFY2(elapsed >= 300 && elapsed < 300 + Sound::endMarginMs + 1500, qPrintable(QString::number(elapsed)));
        QVERIFY(!sound->isPlaying());

        // Waiting on a clone: the sound itself is still playing.
        Fncts::PlayT(sound, false);
        // The clock restarts after the unwaited start, so the 300 ms are counted from the start of
        // the clone and not from that of the sound already playing.
        clock.restart();
        Fncts::PlayT(sound, true);
        elapsed = clock.elapsed();
        QVERIFY2(elapsed >= 300 && elapsed < 300 + Sound::endMarginMs + 1500, qPrintable(QString::number(elapsed)));
    }

    void userInputWaitsUntilAWaitedSoundHasEnded()
    {
        // A key and a click that reach the window while the sound is waited
        // for are handled once the wait is over, not during it.
        QWidget window;
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        InputLog log(&window);
        SeamRecorder seams;
        freshStart(seams);
        const SoundRef sound = std::make_shared<Sound>(QStringLiteral("Diapo"), 300);
        bool sentDuringTheWait = false;
        // The timer can fire only if the wait inside PlayT keeps processing events, as PlayT does
        // not return before the 300 ms are over. The flag proves that the input was sent during
        // the wait; without it, an empty log could just mean that nothing had been sent yet.
        QTimer::singleShot(50, &window, [&] {
            sentDuringTheWait = sound->isPlaying();
            QWindow *handle = window.windowHandle();
            // Asynchronous delivery puts the event in the window system's queue. Synchronous
            // delivery would hand it to the widget at once, in the middle of the wait.
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                handle, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                handle, QPointF(10, 10), handle->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::LeftButton,
                QEvent::MouseButtonPress);
        });
        Fncts::PlayT(sound, true);
        QVERIFY(sentDuringTheWait);
        QCOMPARE(log.events, QStringList());
        // Runs the event loop until both events arrive, which shows that they were delayed and not
        // lost, and that their order was kept.
        QTRY_COMPARE(log.events, (QStringList{QStringLiteral("key"), QStringLiteral("click")}));
    }

    // Without an audio device no effect is made, for a sound or its clones:
    // Qt would report the missing device once for each. The sounds still
    // last their length. (heard_sounds, on a null sink, sees clones' effects
    // released when they end.)
    void noEffectWithoutAnAudioDevice()
    {
        if (!QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("this machine has an audio device");
        // Turns a Qt warning about the audio device into a failure of this test, so it has to be
        // set before the first sound is loaded.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("audio device")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Whit.wav"));
        writeSilentWav(path, 200);
        const SoundRef sound = Sound::fromFile(path);
        QVERIFY(sound);
        SeamRecorder seams;
        freshStart(seams);
        Seams::startSound = mRealStart;
        const int before = liveEffects();
        // The first call starts the sound itself; the next two find it still playing and need
        // clones, so both ways of starting are covered.
        Fncts::PlayT(sound, false);
        Fncts::PlayT(sound, false);
        Fncts::PlayT(sound, false);
        QCOMPARE(liveEffects(), before);
        QVERIFY(sound->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!sound->isPlaying(), 5000);
    }

    void lengthComesFromTheDataAndTheSampleRate_data()
    {
        QTest::addColumn<quint16>("channels");
        QTest::addColumn<quint32>("rate");
        QTest::addColumn<quint32>("byteRate");
        QTest::addColumn<quint16>("blockAlign");
        QTest::addColumn<quint32>("dataBytes");
        QTest::addColumn<qint64>("lengthMs"); // -1: the file is refused
        // 22050 bytes in blocks of 2 are 11025 samples, and at 22050 a second that is 500 ms.
        QTest::newRow("mono") << quint16(1) << 22050u << 44100u << quint16(2) << 22050u << qint64(500);
        QTest::newRow("stereo") << quint16(2) << 44100u << 176400u << quint16(4) << 176400u << qint64(1000);
        // 22053 bytes hold 11026 whole blocks and one spare byte: 500.05 ms, which gives 500.
        QTest::newRow("part of a block at the end") << quint16(1) << 22050u << 44100u << quint16(2) << 22053u << qint64(500);
        // 22 KB that would last six hours.
        QTest::newRow("byte rate of 1") << quint16(1) << 22050u << 1u << quint16(2) << 22050u << qint64(-1);
        // The byte rate has to equal the sample rate times the block size, here 22050 * 2 = 44100,
        // so 88200 is refused.
        QTest::newRow("byte rate too high") << quint16(1) << 22050u << 88200u << quint16(2) << 22050u << qint64(-1);
        // This row and the next agree with that product, since 0 = 0 * 2 and 0 = 22050 * 0, so the
        // zeros themselves must be refused: neither can serve as a divisor for the length.
        QTest::newRow("no sample rate") << quint16(1) << 0u << 0u << quint16(2) << 22050u << qint64(-1);
        QTest::newRow("no block size") << quint16(1) << 22050u << 0u << quint16(0) << 22050u << qint64(-1);
        // A header that agrees with itself is taken at its word.
        QTest::newRow("one byte a second") << quint16(1) << 1u << 1u << quint16(1) << 22050u << qint64(22050000);
    }

    void lengthComesFromTheDataAndTheSampleRate()
    {
        QFETCH(quint16, channels);
        QFETCH(quint32, rate);
        QFETCH(quint32, byteRate);
        QFETCH(quint16, blockAlign);
        QFETCH(quint32, dataBytes);
        QFETCH(qint64, lengthMs);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Diapo.wav"));
        // The bits per sample follow from the block size: 8 * 4 / 2 = 16 for the stereo row. qMax
        // keeps a channel count of 0 from dividing by zero.
        writeWav(path, WavHeader{channels, rate, byteRate, blockAlign, quint16(8 * blockAlign / qMax(1, int(channels)))},
                 dataBytes);
        QCOMPARE(Sound::wavLengthMs(path), lengthMs);
        // A length of -1 and a null sound must go together, so a refused header never yields a
        // sound to play.
        QCOMPARE(bool(Sound::fromFile(path)), lengthMs >= 0);
    }

    void waitIsCappedWhateverTheLength_data()
    {
        QTest::addColumn<qint64>("lengthMs");
        QTest::newRow("six hours") << qint64(22050000);
        // Only 50 below the largest int, so adding a larger margin to it in int arithmetic would
        // overflow instead of giving a long wait.
        QTest::newRow("top of the range") << qint64(std::numeric_limits<int>::max() - 50);
    }

    void waitIsCappedWhateverTheLength()
    {
        QFETCH(qint64, lengthMs);
        SeamRecorder seams;
        freshStart(seams);
        const SoundRef sound = std::make_shared<Sound>(QStringLiteral("Diapo"), lengthMs);
        QElapsedTimer clock;
        clock.start();
        Fncts::PlayT(sound, true);
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed >= Sound::longestMs && elapsed < Sound::longestMs + Sound::endMarginMs + 1500,
                 qPrintable(QString::number(elapsed)));
        // The cap covers the playing state as well as the wait: a sound of six hours no longer
        // counts as playing once PlayT returns.
        QVERIFY(!sound->isPlaying());
    }

    void missingFileIsNoSound()
    {
        QTemporaryDir dir;
        QVERIFY(!Sound::fromFile(dir.filePath(QStringLiteral("absent.wav"))));
        const QString junk = dir.filePath(QStringLiteral("junk.wav"));
        QFile out(junk);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The size is given because the text contains zero bytes, at which a plain C string would
        // end. The 16 bytes stop right after the word data, with no format chunk and no data size.
        out.write("RIFF\0\0\0\0WAVEdata", 16);
        // Closing writes the buffered bytes to disk before fromFile opens the same path.
        out.close();
        QVERIFY(!Sound::fromFile(junk));
    }
};

KOLVENDA_TEST_MAIN(TestPlayT)
#include "tst_playt.moc"
