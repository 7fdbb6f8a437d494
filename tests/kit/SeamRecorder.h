#pragma once
// Replaces the program's seams for the life of one object and records what
// went through them: beeps, sounds started (by name), plain messages. Time,
// modifier keys and chance can be set by the test. Everything is put back at
// destruction.
#include "support/Seams.h"

#include <QStringList>
#include <deque>

class SeamRecorder
{
public:
    SeamRecorder();
    ~SeamRecorder();
    SeamRecorder(const SeamRecorder &) = delete;
    SeamRecorder &operator=(const SeamRecorder &) = delete;

    int beeps = 0;
    QList<qint64> beepTicks;       // tick of each beep
    QStringList sounds;            // names of the sounds started, in order
    QStringList messages;          // plain messages, in order

    // Manual clock: while set, ticks() returns `now`, and every read
    // advances it by `step` (so busy waits end).
    void useManualClock(qint64 start = 1000, qint64 step = 1);
    qint64 now = 0;
    qint64 step = 0;

    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    // Queued answers of randomBetween (each clamped to its bounds); when
    // empty, a fixed-seed generator answers.
    std::deque<int> randomAnswers;

    // Folder of the pictures and sounds.
    QString resourceFolder;

private:
    decltype(Seams::ticks) mTicks;
    decltype(Seams::systemBeep) mBeep;
    decltype(Seams::startSound) mStartSound;
    decltype(Seams::keyboardModifiers) mModifiers;
    decltype(Seams::randomBetween) mRandom;
    decltype(Seams::plainMessage) mMessage;
    decltype(Seams::resourceFolder) mResources;
    bool mManualClock = false;
};
