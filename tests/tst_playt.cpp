#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "TestMain.h"
#include "support/SoundPlayer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>

namespace {

int liveEffects()
{
    return int(qApp->findChildren<QSoundEffect *>(Qt::FindDirectChildrenOnly).size());
}

} // namespace

class TestPlayT : public QObject
{
    Q_OBJECT

    // The limiter's state lives as long as the program: each test starts far
    // enough after the previous one for every count to have decayed.
    qint64 mBase = 0;
    std::function<void(Sound &)> mRealStart = Seams::startSound;

    qint64 freshStart(SeamRecorder &seams)
    {
        mBase += 1000000;
        seams.useManualClock(mBase, 0);
        return mBase;
    }

private slots:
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
            seams.now = t + 12 * i;
            Fncts::PlayT(sound, false);
        }
        QCOMPARE(seams.sounds.size(), 120);
    }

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
        Seams::startSound = [&](Sound &s) {
            seams.sounds << s.name();
            s.playNow();
        };
        Fncts::PlayT(sound, false);
        QVERIFY(sound->isPlaying());
        // Without its file the sound can no longer be cloned.
        QVERIFY(QFile::remove(path));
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
        QVERIFY2(elapsed >= 300 && elapsed < 300 + Sound::endMarginMs + 1500, qPrintable(QString::number(elapsed)));
        QVERIFY(!sound->isPlaying());

        // Waiting on a clone: the sound itself is still playing.
        Fncts::PlayT(sound, false);
        clock.restart();
        Fncts::PlayT(sound, true);
        elapsed = clock.elapsed();
        QVERIFY2(elapsed >= 300 && elapsed < 300 + Sound::endMarginMs + 1500, qPrintable(QString::number(elapsed)));
    }

    void clonesAreReleasedWhenTheyEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Whit.wav"));
        writeSilentWav(path, 200);
        const SoundRef sound = Sound::fromFile(path);
        QVERIFY(sound);
        SeamRecorder seams;
        freshStart(seams);
        Seams::startSound = mRealStart;
        const int before = liveEffects();
        Fncts::PlayT(sound, false);
        Fncts::PlayT(sound, false);
        Fncts::PlayT(sound, false);
        QCOMPARE(liveEffects(), before + 2);
        QTRY_COMPARE_WITH_TIMEOUT(liveEffects(), before, 5000);
    }

    void missingFileIsNoSound()
    {
        QTemporaryDir dir;
        QVERIFY(!Sound::fromFile(dir.filePath(QStringLiteral("absent.wav"))));
        const QString junk = dir.filePath(QStringLiteral("junk.wav"));
        QFile out(junk);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("RIFF\0\0\0\0WAVEdata", 16);
        out.close();
        QVERIFY(!Sound::fromFile(junk));
    }
};

KOLVENDA_TEST_MAIN(TestPlayT)
#include "tst_playt.moc"
