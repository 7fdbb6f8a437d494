#include "Sound.h"
#include "Modules.h"
#include "Seams.h"
#include "SoundEffectModule.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QVariant>
#include <QtEndian>

namespace {

// Looked for once: without the module (a broken installation) no sound ever
// gets an effect, and the warning comes once.
SoundEffectMaker effectMaker()
{
    static const auto maker =
        Modules::entryAs<SoundEffectMaker>(QStringLiteral(KOLVENDA_SOUND_MODULE), soundEffectMakerName);
    return maker;
}

} // namespace

qint64 Sound::wavLengthMs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return -1;
    quint32 sampleRate = 0;
    quint16 blockAlign = 0;
    // Walk the chunks; a damaged size must not send us far away.
    for (int guard = 0; guard < 64; ++guard) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return -1;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = file.read(qMin<quint32>(size, 64));
            if (fmt.size() < 16)
                return -1;
            sampleRate = qFromLittleEndian<quint32>(fmt.constData() + 4);
            const quint32 byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            blockAlign = qFromLittleEndian<quint16>(fmt.constData() + 12);
            // The byte rate is redundant: one that disagrees marks a damaged header.
            if (sampleRate == 0 || blockAlign == 0 || quint64(byteRate) != quint64(sampleRate) * blockAlign)
                return -1;
            if (size > 64 && !file.seek(file.pos() + (size - 64)))
                return -1;
        } else if (chunk.startsWith("data")) {
            if (sampleRate == 0)
                return -1;
            const qint64 available = file.size() - file.pos();
            const qint64 blocks = qMin<qint64>(size, available) / blockAlign;
            return blocks * 1000 / sampleRate;
        } else if (!file.seek(file.pos() + size + (size & 1))) {
            return -1;
        }
    }
    return -1;
}

std::shared_ptr<Sound> Sound::fromFile(const QString &path)
{
    const qint64 length = wavLengthMs(path);
    if (length < 0)
        return nullptr;
    auto sound = std::make_shared<Sound>(QFileInfo(path).completeBaseName(), length);
    sound->mPath = path;
    // Without an audio device (or the module) the sound keeps only its length.
    if (const SoundEffectMaker make = effectMaker())
        sound->mEffect = make(path, QCoreApplication::instance());
    return sound;
}

Sound::Sound(const QString &name, qint64 lengthMs)
    : mName(name), mLengthMs(lengthMs)
{
}

Sound::~Sound()
{
    delete mEffect;
}

void Sound::play()
{
    mStarted.start();
    Seams::startSound(*this);
}

void Sound::playNow()
{
    if (mEffect)
        QMetaObject::invokeMethod(mEffect, "play");
}

qint64 Sound::endsAfterMs() const
{
    return qMin(mLengthMs, longestMs) + endMarginMs;
}

bool Sound::isPlaying() const
{
    if (!mStarted.isValid() || mStarted.elapsed() > endsAfterMs())
        return false;
    // Without an audio device, or while no event is processed, the effect
    // goes on reporting that it plays: only the length ends it then.
    return !mEffect || mEffect->property("playing").toBool();
}

void Sound::waitUntilEnded() const
{
    // The effect is fed from the event loop: it plays only while the loop
    // runs. Run it, holding user input back, until the sound has ended; any
    // change of the effect's state ends a round, to look again.
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    bound.setTimerType(Qt::PreciseTimer);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (mEffect)
        QObject::connect(mEffect, SIGNAL(playingChanged()), &loop, SLOT(quit()));
    while (isPlaying()) {
        bound.start(int(qMax<qint64>(0, endsAfterMs() - mStarted.elapsed())) + 1);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

std::shared_ptr<Sound> Sound::clone() const
{
    if (mPath.isEmpty())
        return std::make_shared<Sound>(mName, mLengthMs);
    auto copy = fromFile(mPath);
    if (copy)
        copy->setVolume(mVolume);
    return copy;
}

void Sound::setVolume(int volume)
{
    mVolume = qBound(0, volume, 100);
    if (mEffect)
        mEffect->setProperty("volume", mVolume / 100.0f);
}
