#pragma once
// One sound effect of the program: a WAV file played through QSoundEffect.
// Without an audio device QSoundEffect never reports the end of a sound, so
// "is playing" is bounded by the length read from the file's header.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>

class QSoundEffect;

class Sound
{
public:
    // The sound of a WAV file, or null when the file is missing or unreadable.
    static std::shared_ptr<Sound> fromFile(const QString &path);
    // A silent sound of a given name and length, for callers that only need
    // its bookkeeping (and for tests).
    Sound(const QString &name, int lengthMs);
    ~Sound();
    Sound(const Sound &) = delete;
    Sound &operator=(const Sound &) = delete;

    QString name() const { return mName; }
    int lengthMs() const { return mLengthMs; }

    // Starts the sound through the sound seam.
    void play();
    // Starts the real effect (the sound seam's default).
    void playNow();
    // Started and not yet ended: past its length plus a small margin a sound
    // has ended whatever the effect reports.
    bool isPlaying() const;
    // Busy-waits, processing no events, until the sound has ended; never
    // longer than its length plus a small margin.
    void waitUntilEnded() const;

    // A second instance of the same sound, or null when none can be made.
    std::shared_ptr<Sound> clone() const;

    void setVolume(int volume);
    int volume() const { return mVolume; }

    // Length in milliseconds of a PCM WAV file, from its header; -1 when the
    // header cannot be read.
    static int wavLengthMs(const QString &path);
    // The margin past the length after which a sound counts as ended.
    static constexpr int endMarginMs = 100;

private:
    QString mName;
    QString mPath;
    int mLengthMs = 0;
    int mVolume = 100;
    // Owned, but parented to the application: an effect that outlives the
    // application object crashes at exit, and the getters keep their sounds
    // in statics that are destroyed after it.
    QPointer<QSoundEffect> mEffect;
    QElapsedTimer mStarted;
};

using SoundRef = std::shared_ptr<Sound>;
