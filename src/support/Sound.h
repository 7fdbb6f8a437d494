#pragma once
// One sound effect of the program: a WAV file played through QSoundEffect,
// which the sound effects' module makes (SoundEffectModule.h). Without an
// audio device QSoundEffect never reports the end of a sound, so "is
// playing" is bounded by the length read from the file's header.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>

class QObject;

class Sound
{
public:
    // The sound of a WAV file, or null when the file is missing or unreadable.
    // Its effect is made with it, which loads the sound effects' module at
    // the program's first sound and connects to the sound server: the
    // getters make a sound at its first play. Without an audio device, or
    // without the module, there is no effect, and the sound plays nothing
    // for its length.
    static std::shared_ptr<Sound> fromFile(const QString &path);
    // A silent sound of a given name and length, for callers that only need
    // its bookkeeping (and for tests).
    Sound(const QString &name, qint64 lengthMs);
    ~Sound();
    Sound(const Sound &) = delete;
    Sound &operator=(const Sound &) = delete;

    QString name() const { return mName; }
    qint64 lengthMs() const { return mLengthMs; }
    // How long after its start the sound has ended whatever the effect
    // reports: its length plus a small margin, and never longer than the
    // longest sound the program has, whatever a damaged header claims.
    qint64 endsAfterMs() const;

    // Starts the sound through the sound seam.
    void play();
    // Starts the real effect (the sound seam's default).
    void playNow();
    // Started and not yet ended (see endsAfterMs).
    bool isPlaying() const;
    // Waits until the sound has ended, never longer than endsAfterMs from its
    // start. The effect plays from the event loop, so the loop runs
    // meanwhile, holding user input back until the wait is over.
    void waitUntilEnded() const;

    // A second instance of the same sound, or null when none can be made.
    std::shared_ptr<Sound> clone() const;

    void setVolume(int volume);
    int volume() const { return mVolume; }

    // Length in milliseconds of a PCM WAV file: its whole blocks of data at
    // its sample rate. -1 when the header cannot be read, or when its byte
    // rate disagrees with its sample rate and block size.
    static qint64 wavLengthMs(const QString &path);
    // The margin past the length after which a sound counts as ended.
    static constexpr int endMarginMs = 100;
    // The longest sound the program has (Bravo, with its silent tail).
    static constexpr qint64 longestMs = 2100;

private:
    QString mName;
    QString mPath;
    qint64 mLengthMs = 0;
    int mVolume = 100;
    // Owned, but parented to the application: an effect that outlives the
    // application object crashes at exit, and the getters keep their sounds
    // in statics that are destroyed after it.
    QPointer<QObject> mEffect;
    QElapsedTimer mStarted;
};

using SoundRef = std::shared_ptr<Sound>;
