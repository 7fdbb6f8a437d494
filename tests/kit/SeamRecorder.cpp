#include "SeamRecorder.h"
#include "support/Sound.h"

#include <QRandomGenerator>

SeamRecorder::SeamRecorder()
    : mTicks(Seams::ticks), mBeep(Seams::systemBeep), mStartSound(Seams::startSound),
      mModifiers(Seams::keyboardModifiers), mRandom(Seams::randomBetween),
      mMessage(Seams::plainMessage), mResources(Seams::resourceFolder)
{
    resourceFolder = mResources();
    Seams::ticks = [this] {
        if (!mManualClock)
            return mTicks();
        const qint64 t = now;
        now += step;
        return t;
    };
    Seams::systemBeep = [this] {
        ++beeps;
        beepTicks << Seams::ticks();
    };
    Seams::startSound = [this](Sound &sound) { sounds << sound.name(); };
    Seams::keyboardModifiers = [this] { return modifiers; };
    Seams::randomBetween = [this](int lo, int hi) {
        static QRandomGenerator fixed(20261216);
        if (!randomAnswers.empty()) {
            const int v = randomAnswers.front();
            randomAnswers.pop_front();
            return qBound(lo, v, hi);
        }
        return hi <= lo ? lo : lo + int(fixed.bounded(quint32(hi - lo) + 1));
    };
    Seams::plainMessage = [this](const QString &text) { messages << text; };
    Seams::resourceFolder = [this] { return resourceFolder; };
}

SeamRecorder::~SeamRecorder()
{
    Seams::ticks = mTicks;
    Seams::systemBeep = mBeep;
    Seams::startSound = mStartSound;
    Seams::keyboardModifiers = mModifiers;
    Seams::randomBetween = mRandom;
    Seams::plainMessage = mMessage;
    Seams::resourceFolder = mResources;
}

void SeamRecorder::useManualClock(qint64 start, qint64 stepPerRead)
{
    mManualClock = true;
    now = start;
    step = stepPerRead;
}
