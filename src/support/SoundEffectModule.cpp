// The sound effects' own module, loaded at the first sound: Qt Multimedia
// and the sound server's client libraries it brings (with their codecs) are
// then mapped only once the program has a sound to play, not at every start.
#include "SoundEffectModule.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

extern "C" Q_DECL_EXPORT QObject *kolvendaSoundEffect(const QString &path, QObject *parent)
{
    // Without an audio device an effect would play into nothing, and Qt
    // would say so for every sound.
    if (QMediaDevices::defaultAudioOutput().isNull())
        return nullptr;
    auto *effect = new QSoundEffect(parent);
    effect->setSource(QUrl::fromLocalFile(path));
    return effect;
}
