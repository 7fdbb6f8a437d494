// The sound getters and the volume, on a resource folder of the test's own
// where one sound is missing and one is not a sound, the others provided once
// the volume is set. The getters keep what they loaded for the life of the
// program, so the slots run in order and build on one another.
#include "SeamRecorder.h"
#include "TestMain.h"
#include "imagery/SoundEffects.h"
#include "imagery/SoundResources.h"
#include "support/SoundPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

struct Getter
{
    QString name;
    SoundRef (*get)();
};

#define KOLVENDA_SOUND_GETTER(name) {QStringLiteral(#name), &Sounds::name},
const Getter getters[] = {KOLVENDA_SOUNDS(KOLVENDA_SOUND_GETTER)};
#undef KOLVENDA_SOUND_GETTER

const QString missing = QStringLiteral("Pouet");
const QString damaged = QStringLiteral("Tic");

bool absentHere(const QString &name)
{
    return name == missing || name == damaged;
}

// A library of that name is mapped into this process.
bool mapped(const QByteArray &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains('/' + library);
}

} // namespace

class TestSoundResources : public QObject
{
    Q_OBJECT
    std::unique_ptr<SeamRecorder> rec;
    QTemporaryDir folder;
    QString generated;

    bool provide(const QString &name)
    {
        const QString target = folder.filePath(name + QStringLiteral(".wav"));
        QFile::remove(target);
        return QFile::copy(generated + QLatin1Char('/') + name + QStringLiteral(".wav"), target);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        rec = std::make_unique<SeamRecorder>();
        generated = rec->resourceFolder;
        rec->resourceFolder = folder.path();
        QFile junk(folder.filePath(damaged + QStringLiteral(".wav")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("RIFF, but not really a sound");
    }

    void volumeIsZeroUntilFirstSet()
    {
        QCOMPARE(app().DefVolSon(-1, false), qint16(0));
        QCOMPARE(app().DefVolSon(55, false), qint16(0));
    }

    // A sound is made at its first play, not when the volume is set (which
    // the start does): making it loads Qt Multimedia, with the sound server's
    // client and its codecs, and connects to the server. It takes the
    // volume set before.
    void aSoundMadeAfterTheVolumeWasSetTakesIt()
    {
        // No sound file is there yet: a sound that call loaded would have
        // failed for good.
        QCOMPARE(app().DefVolSon(50, true), qint16(50));
        QVERIFY(!mapped("libQt6Multimedia.so"));
        QVERIFY(!mapped("libpulse.so"));
        for (const Getter &g : getters) {
            if (!absentHere(g.name))
                QVERIFY2(provide(g.name), qPrintable(g.name));
        }
        for (const Getter &g : getters) {
            const SoundRef sound = g.get();
            if (absentHere(g.name)) {
                QVERIFY2(!sound, qPrintable(g.name));
                continue;
            }
            QVERIFY2(sound, qPrintable(g.name));
            QCOMPARE(sound->name(), g.name);
            QVERIFY(sound->lengthMs() > 0);
            QCOMPARE(sound->volume(), 50);
        }
        QVERIFY(mapped("kolvenda-sound-effects.so"));
        QVERIFY(mapped("libQt6Multimedia.so"));
    }

    void aGetterKeepsOneSound()
    {
        for (const Getter &g : getters)
            QCOMPARE(g.get().get(), g.get().get());
    }

    void aFailedLoadIsNeverRetried()
    {
        // Repairing the files while the program runs changes nothing.
        QVERIFY(provide(missing));
        QVERIFY(provide(damaged));
        QVERIFY(!Sounds::Pouet());
        QVERIFY(!Sounds::Tic());
    }

    void aMissingSoundPlaysNothing()
    {
        rec->sounds.clear();
        Fncts::PlayT(Sounds::Pouet(), false);
        Fncts::PlayT(Sounds::Pouet(), true);
        QVERIFY(rec->sounds.isEmpty());
        QCOMPARE(rec->beeps, 0);
        QVERIFY(rec->messages.isEmpty());
        Fncts::PlayT(Sounds::Glass_t(), false);
        QCOMPARE(rec->sounds, QStringList{QStringLiteral("Glass_t")});
    }

    // With sounds off an effect is not even fetched: fetching loads the
    // sound and wakes the sound server.
    void anEffectIsFetchedOnlyWithSoundsOn()
    {
        static int fetched = 0;
        const Sounds::Getter counting = [] {
            ++fetched;
            return Sounds::Glass_t();
        };
        rec->sounds.clear();
        app().Sfx = false;
        playEffect(counting);
        QCOMPARE(fetched, 0);
        QVERIFY(rec->sounds.isEmpty());
        app().Sfx = true;
        playEffect(counting);
        QCOMPARE(fetched, 1);
        QCOMPARE(rec->sounds, QStringList{QStringLiteral("Glass_t")});
    }

    void volumeIsHeldAndGiven_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("held");
        QTest::newRow("lowest") << 0 << 0;
        QTest::newRow("highest") << 100 << 100;
        QTest::newRow("between") << 35 << 35;
        QTest::newRow("just above") << 101 << 80;
        QTest::newRow("below") << -5 << 80;
        QTest::newRow("largest") << 32767 << 80;
        QTest::newRow("smallest") << -32768 << 80;
    }

    void volumeIsHeldAndGiven()
    {
        QFETCH(int, given);
        QFETCH(int, held);
        QCOMPARE(app().DefVolSon(qint16(given), true), qint16(held));
        QCOMPARE(app().DefVolSon(-1, false), qint16(held));
        for (const Getter &g : getters) {
            if (const SoundRef sound = g.get())
                QCOMPARE(sound->volume(), held);
        }
    }

    void readingTheVolumeChangesNoSound()
    {
        QCOMPARE(app().DefVolSon(60, true), qint16(60));
        Sounds::Bip()->setVolume(7);
        QCOMPARE(app().DefVolSon(-1, false), qint16(60));
        QCOMPARE(Sounds::Bip()->volume(), 7);
        // Setting the same volume again still gives it to every sound.
        app().DefVolSon(60, true);
        QCOMPARE(Sounds::Bip()->volume(), 60);
    }
};

KOLVENDA_TEST_MAIN(TestSoundResources)
#include "tst_soundresources.moc"
