// The sound files the build synthesises: format, length, level, clean ends.
#include "TestMain.h"
#include "WavFile.h"
#include "imagery/SoundNames.h"
#include "support/Seams.h"
#include "support/Sound.h"

#include <cmath>

namespace {

double dbfs(double amplitude)
{
    return 20.0 * std::log10(qMax(amplitude, 1.0) / 32768.0);
}

int maxAbs(const QVector<qint16> &s, qsizetype from, qsizetype count)
{
    int peak = 0;
    for (qsizetype i = from; i < from + count && i < s.size(); ++i)
        peak = qMax(peak, std::abs(int(s[i])));
    return peak;
}

// Length each sound must have, in milliseconds: long enough to be heard,
// short enough for the animation or pause it goes with.
struct Expected
{
    const char *name;
    int minMs, maxMs;
};
const Expected expectedLengths[] = {
    {"Bip", 80, 100},          {"Beep3", 270, 330},       {"Bravo", 1200, 1800},
    {"Aaah_decuC", 1200, 1600}, {"Buzzer", 450, 550},     {"Carillon", 900, 1100},
    {"Diapo", 400, 600},       {"Enterprise_3", 150, 220}, {"Enterprise_4", 150, 220},
    {"Glass_t", 300, 500},     {"Good_Bad", 405, 495},    {"He", 180, 220},
    {"Pong2003", 70, 100},     {"Pouet", 250, 300},       {"RadioBeep_t", 270, 330},
    {"Tic", 30, 40},           {"Boiiing", 360, 440},     {"Whit", 100, 150},
    {"WindUp", 200, 250},      {"Zoum", 270, 330},
};

} // namespace

class TestSoundFiles : public QObject
{
    Q_OBJECT
private slots:
    void everySoundHasItsLength()
    {
#define KOLVENDA_SOUND_NAME(name) QStringLiteral(#name),
        const QStringList names{KOLVENDA_SOUNDS(KOLVENDA_SOUND_NAME)};
#undef KOLVENDA_SOUND_NAME
        QStringList listed;
        for (const Expected &e : expectedLengths)
            listed << QString::fromLatin1(e.name);
        QCOMPARE(listed, names);
    }

    void soundFile_data()
    {
        QTest::addColumn<int>("minMs");
        QTest::addColumn<int>("maxMs");
        for (const Expected &e : expectedLengths)
            QTest::newRow(e.name) << e.minMs << e.maxMs;
    }

    void soundFile()
    {
        QFETCH(int, minMs);
        QFETCH(int, maxMs);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const WavFile wav = readWavFile(Seams::resourceFolder() + QLatin1Char('/') + name + QStringLiteral(".wav"));
        QVERIFY2(wav.error.isEmpty(), qPrintable(wav.error));

        QCOMPARE(wav.format, quint16(1));
        QCOMPARE(wav.channels, quint16(1));
        QCOMPARE(wav.rate, quint32(44100));
        QCOMPARE(wav.bits, quint16(16));
        QCOMPARE(wav.blockAlign, quint16(2));
        QCOMPARE(wav.byteRate, quint32(88200));

        // The program waits for no sound longer than its longest.
        QVERIFY(Sound::wavLengthMs(Seams::resourceFolder() + QLatin1Char('/') + name + QStringLiteral(".wav"))
                <= Sound::longestMs);

        // Each file ends with 300 ms of silence that the audio stream may
        // swallow (Qt stops it before the server has played what it holds);
        // the sound is what comes before.
        const qsizetype tail = 300 * 44100 / 1000;
        QVERIFY(wav.samples.size() > tail);
        QCOMPARE(maxAbs(wav.samples, wav.samples.size() - tail, tail), 0);
        const QVector<qint16> s = wav.samples.first(wav.samples.size() - tail);
        const double ms = s.size() * 1000.0 / 44100.0;
        QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));

        // Loud enough to be heard, with headroom below full scale.
        const int peak = maxAbs(s, 0, s.size());
        QVERIFY2(dbfs(peak) <= -1.0 && dbfs(peak) >= -8.0, qPrintable(QStringLiteral("peak %1 dBFS").arg(dbfs(peak))));

        // No offset: it would thump when the sound starts and stops.
        double sum = 0;
        for (qint16 v : s)
            sum += v;
        QVERIFY2(std::fabs(sum / s.size()) < 0.002 * 32768, qPrintable(QStringLiteral("mean %1").arg(sum / s.size())));

        // Both ends fade from and to silence: the first and last samples are
        // (nearly) zero, and the first and last millisecond stay well below the peak.
        const qsizetype oneMs = 44;
        QVERIFY2(std::abs(int(s.first())) <= 16 && std::abs(int(s.last())) <= 16,
                 qPrintable(QStringLiteral("ends %1 %2").arg(s.first()).arg(s.last())));
        QVERIFY2(maxAbs(s, 0, oneMs) <= peak * 0.3, "the start does not fade in");
        QVERIFY2(maxAbs(s, s.size() - oneMs, oneMs) <= peak * 0.3, "the end does not fade out");
    }
};

KOLVENDA_TEST_MAIN(TestSoundFiles)
#include "tst_soundfiles.moc"
