#pragma once
// The one entry of the sound effects' module (a library of its own, loaded
// when the first sound is made). The effect it makes is a QSoundEffect,
// driven through its meta-object by the program, which does not link Qt
// Multimedia: its `play()` slot, its `volume` and `playing` properties and
// its `playingChanged()` signal.
#include <QString>

class QObject;

// The effect of a WAV file, owned by `parent`; null without an audio device.
using SoundEffectMaker = QObject *(*)(const QString &path, QObject *parent);

inline constexpr char soundEffectMakerName[] = "kolvendaSoundEffect";
