// The sounds heard for real: played through the program's own player into
// the null sink of a private PulseAudio server (with-null-sink.sh starts it)
// and recorded from the sink's monitor with parec.
#include "TestMain.h"
#include "WavFile.h"
#include "imagery/SoundResources.h"
#include "support/SoundPlayer.h"
#include "support/Seams.h"

#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

namespace {

constexpr int rate = 44100;
// At or below this a recorded sample counts as silence (about −60 dBFS).
constexpr int silence = 32;

struct Level
{
    int peak = 0;
    double energy = 0.0;  // sum of the squared samples, full scale 1
    double spanMs = 0.0;  // from the first to the last sample above silence
};

Level levelOf(const QVector<qint16> &s)
{
    Level level;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int a = std::abs(int(s[i]));
        level.peak = qMax(level.peak, a);
        level.energy += (s[i] / 32768.0) * (s[i] / 32768.0);
        if (a > silence) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first >= 0)
        level.spanMs = (last - first + 1) * 1000.0 / rate;
    return level;
}

// parec on the sink's monitor, for the life of one object.
class SinkRecording
{
public:
    explicit SinkRecording(const QString &monitor)
    {
        mParec.setProgram(QStringLiteral("parec"));
        mParec.setArguments({QStringLiteral("--device=") + monitor, QStringLiteral("--format=s16le"),
                             QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                             QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
        QObject::connect(&mParec, &QProcess::readyReadStandardOutput, [this] { mRaw += mParec.readAllStandardOutput(); });
    }
    ~SinkRecording() { stop(); }

    // Empty once data flows from the server; else why it does not.
    QString start()
    {
        mParec.start();
        if (!mParec.waitForStarted(5000))
            return QStringLiteral("parec did not start: ") + mParec.errorString();
        // The monitor streams silence while nothing plays: data flowing means
        // the recording is live.
        const QDeadlineTimer deadline(10000);
        while (mRaw.size() < rate * 2 / 10) {
            if (deadline.hasExpired() || mParec.state() == QProcess::NotRunning)
                return QStringLiteral("parec records nothing: ") + QString::fromLocal8Bit(mParec.readAllStandardError());
            QTest::qWait(10);
        }
        mRaw.clear();
        return QString();
    }

    // The samples so far.
    QVector<qint16> samples() const { return samplesOfRaw(mRaw); }

    // The samples so far, with those already waiting in the pipe: what the
    // sink had received by now, give or take the recording's latency.
    QVector<qint16> samplesNow()
    {
        while (mParec.waitForReadyRead(0)) {
        }
        return samples();
    }

    QVector<qint16> stop()
    {
        if (mParec.state() != QProcess::NotRunning) {
            mParec.terminate();
            if (!mParec.waitForFinished(5000)) {
                mParec.kill();
                mParec.waitForFinished(2000);
            }
            mRaw += mParec.readAllStandardOutput();
        }
        return samples();
    }

private:
    QProcess mParec;
    QByteArray mRaw;
};

// True when the recording heard something and has been silent for `quietMs` since.
bool endedAfterSound(const QVector<qint16> &s, int quietMs)
{
    const qsizetype quiet = qsizetype(quietMs) * rate / 1000;
    if (s.size() <= quiet)
        return false;
    bool heard = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (std::abs(int(s[i])) > silence) {
            if (i >= s.size() - quiet)
                return false;
            heard = true;
        }
    }
    return heard;
}

struct Getter
{
    const char *name;
    SoundRef (*get)();
};
#define KOLVENDA_SOUND_GETTER(name) {#name, &Sounds::name},
const Getter getters[] = {KOLVENDA_SOUNDS(KOLVENDA_SOUND_GETTER)};
#undef KOLVENDA_SOUND_GETTER

} // namespace

class HeardSounds : public QObject
{
    Q_OBJECT
    QString monitor;
    QTemporaryDir folder;
    decltype(Seams::resourceFolder) realFolder;

    // What the sink received while `play` ran: recorded until the sound has
    // been heard and 400 ms of silence followed, or until `limitMs`.
    QVector<qint16> recordWhile(const std::function<void()> &play, int limitMs, QString *error)
    {
        SinkRecording recording(monitor);
        *error = recording.start();
        if (!error->isEmpty())
            return {};
        play();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < limitMs && !endedAfterSound(recording.samples(), 400))
            QTest::qWait(20);
        return recording.stop();
    }

    // The level of a sound's file, as played at full volume.
    Level levelOfFile(const QString &name) const
    {
        return levelOf(readWavFile(folder.filePath(name + QStringLiteral(".wav"))).samples);
    }

    Level levelOfPlay(const SoundRef &sound, QString *error)
    {
        return levelOf(recordWhile([sound] { Fncts::PlayT(sound, false); }, sound->lengthMs() + 5000, error));
    }

private slots:
    void initTestCase()
    {
        monitor = qEnvironmentVariable("KOLVENDA_MONITOR");
        QVERIFY2(!monitor.isEmpty(), "run this test through tests/heard/with-null-sink.sh");
        const QString sink = qEnvironmentVariable("KOLVENDA_SINK");
        // Qt must play into the private server, not into some other device.
        QCOMPARE(QMediaDevices::defaultAudioOutput().id(), sink.toUtf8());

        // Every sound but Pouet, which is missing here.
        QVERIFY(folder.isValid());
        const QString generated = Seams::resourceFolder();
        for (const Getter &g : getters) {
            const QString file = QString::fromLatin1(g.name) + QStringLiteral(".wav");
            if (file != QStringLiteral("Pouet.wav"))
                QVERIFY(QFile::copy(generated + QLatin1Char('/') + file, folder.filePath(file)));
        }
        realFolder = Seams::resourceFolder;
        Seams::resourceFolder = [this] { return folder.path(); };

        // Loads no sound: each is made at its first play, at this volume.
        QCOMPARE(app().DefVolSon(100, true), qint16(100));
    }

    void cleanupTestCase()
    {
        if (realFolder)
            Seams::resourceFolder = realFolder;
    }

    // A sound first played after the volume was set is made at that volume:
    // its first play is already quieter. Runs before any other play of Whit.
    void aSoundMadeAfterTheVolumeWasSetIsHeardAtIt()
    {
        app().DefVolSon(40, true);
        const Level file = levelOfFile(QStringLiteral("Whit"));
        QString error;
        const Level heard = levelOfPlay(Sounds::Whit(), &error);
        app().DefVolSon(100, true);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const double ratio = double(heard.peak) / file.peak;
        const QString seen = QStringLiteral("volume 40: peak %1 of the file's").arg(ratio);
        QVERIFY2(ratio > 0.4 * 0.6 && ratio < 0.4 * 1.5, qPrintable(seen));
    }

    void everyEffectIsHeardWhole_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(getters)); ++i) {
            if (QByteArray(getters[i].name) != "Pouet")
                QTest::newRow(getters[i].name) << i;
        }
    }

    void everyEffectIsHeardWhole()
    {
        QFETCH(int, index);
        const Getter &g = getters[index];
        const SoundRef sound = g.get();
        QVERIFY(sound);
        const Level file = levelOfFile(QString::fromLatin1(g.name));

        QString error;
        const Level heard = levelOfPlay(sound, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString seen = QStringLiteral("heard peak %1, span %2 ms; file peak %3, span %4 ms")
                                 .arg(heard.peak).arg(heard.spanMs).arg(file.peak).arg(file.spanMs);
        // At full volume the sink gets the file's own level, from start to end.
        QVERIFY2(heard.peak >= file.peak * 0.7 && heard.peak <= file.peak * 1.3, qPrintable(seen));
        QVERIFY2(heard.spanMs >= file.spanMs * 0.8 && heard.spanMs <= file.spanMs * 1.25 + 20, qPrintable(seen));
    }

    void aLowerVolumeIsQuieter()
    {
        // The effect's level follows the volume in proportion, down to silence.
        const int volumes[] = {100, 50, 20, 0};
        double fullRms = 0.0;
        for (int volume : volumes) {
            app().DefVolSon(qint16(volume), true);
            QString error;
            const Level heard = levelOfPlay(Sounds::Buzzer(), &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            const double rms = std::sqrt(heard.energy);
            if (volume == 100) {
                QVERIFY(rms > 0.0);
                fullRms = rms;
                continue;
            }
            const double ratio = rms / fullRms;
            const QString seen = QStringLiteral("volume %1: level %2 of full").arg(volume).arg(ratio);
            if (volume == 0)
                QVERIFY2(heard.peak <= silence, qPrintable(seen));
            else
                QVERIFY2(ratio > volume / 100.0 * 0.6 && ratio < volume / 100.0 * 1.5, qPrintable(seen));
        }
        app().DefVolSon(100, true);
    }

    void aMissingSoundPlaysNothing()
    {
        QVERIFY(!Sounds::Pouet());
        QString error;
        const QVector<qint16> heard = recordWhile([] { Fncts::PlayT(Sounds::Pouet(), false); }, 1500, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(heard.size() > rate);
        QCOMPARE(levelOf(heard).peak, 0);
    }

    void aSoundStillPlayingIsPlayedAgainOnAClone_data()
    {
        QTest::addColumn<bool>("wait");
        QTest::newRow("not waited for") << false;
        QTest::newRow("waited for") << true;
    }

    void aSoundStillPlayingIsPlayedAgainOnAClone()
    {
        // The second start comes while the first still rings, waited for or
        // not: both are heard whole, neither stretched nor cut.
        QFETCH(bool, wait);
        const SoundRef bell = Sounds::Carillon();
        QTRY_VERIFY_WITH_TIMEOUT(!bell->isPlaying(), 5000);
        const Level once = levelOfFile(QStringLiteral("Carillon"));
        QString error;
        // A loaded machine stretches the wait between the two starts, and the
        // span with it.
        qint64 apartMs = 0;
        const QVector<qint16> heard = recordWhile(
            [bell, wait, &apartMs] {
                QElapsedTimer apart;
                apart.start();
                Fncts::PlayT(bell, false);
                QTest::qWait(400);
                QVERIFY(bell->isPlaying());
                apartMs = apart.elapsed();
                Fncts::PlayT(bell, wait);
            },
            bell->lengthMs() + 6000, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const Level level = levelOf(heard);
        const QString seen = QStringLiteral("energy %1 (once %2), span %3 ms (once %4 ms, started %5 ms apart)")
                                 .arg(level.energy).arg(once.energy).arg(level.spanMs).arg(once.spanMs).arg(apartMs);
        QVERIFY2(level.energy > once.energy * 1.6 && level.energy < once.energy * 2.5, qPrintable(seen));
        QVERIFY2(level.spanMs > once.spanMs + 250 && level.spanMs < once.spanMs + apartMs + 250, qPrintable(seen));
    }

    void clonesAreReleasedWhenTheyEnd()
    {
        const auto liveEffects = [] {
            return int(qApp->findChildren<QSoundEffect *>(Qt::FindDirectChildrenOnly).size());
        };
        // Every clone of the tests before has ended by then.
        QTest::qWait(int(Sound::longestMs) + Sound::endMarginMs + 200);
        const SoundRef sound = Sounds::Tic();
        QVERIFY(!sound->isPlaying());
        const int before = liveEffects();
        Fncts::PlayT(sound, false);
        Fncts::PlayT(sound, false);
        Fncts::PlayT(sound, false);
        QCOMPARE(liveEffects(), before + 2);
        QTRY_COMPARE_WITH_TIMEOUT(liveEffects(), before, 5000);
    }

    void aWaitedSoundIsHeardBeforeTheCallReturns()
    {
        const SoundRef bell = Sounds::Carillon();
        QTRY_VERIFY_WITH_TIMEOUT(!bell->isPlaying(), 5000);
        const Level once = levelOfFile(QStringLiteral("Carillon"));
        SinkRecording recording(monitor);
        const QString error = recording.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        Fncts::PlayT(bell, true);
        const Level heard = levelOf(recording.samplesNow());
        const QString seen = QStringLiteral("heard before the return: peak %1, energy %2; file peak %3, energy %4")
                                 .arg(heard.peak).arg(heard.energy).arg(once.peak).arg(once.energy);
        QVERIFY2(heard.peak >= once.peak * 0.7 && heard.energy >= once.energy * 0.8, qPrintable(seen));
    }

};

KOLVENDA_TEST_MAIN(HeardSounds)
#include "heard_sounds.moc"
