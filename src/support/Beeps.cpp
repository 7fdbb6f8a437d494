#include "Beeps.h"
#include "Seams.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <exception>
#include <vector>

namespace Fncts {

void BeepNbT(qint16 n)
{
    if (n <= 0)
        return;
    Seams::systemBeep();
    for (int i = 2; i <= n; ++i) {
        Pause(10, false);
        Seams::systemBeep();
    }
}

void Pause(quint16 ticks, bool pump)
{
    const qint64 start = Seams::ticks();
    while (Seams::ticks() < start + ticks) {
        if (pump) {
            Seams::plainMessage(QStringLiteral("Error ! Please contact the authors, Fncts - Pause should no longer use App.DoEvents !"));
            QCoreApplication::processEvents();
        } else {
            QThread::usleep(500);
        }
    }
}

namespace {

qint16 iNbrSon = 0;
qint64 TpDerTicks = 0;

// A clone that plays on after PlayT returns is kept here until it ends.
void keepUntilEnded(const SoundRef &clone)
{
    static std::vector<SoundRef> playing;
    std::erase_if(playing, [](const SoundRef &s) { return !s->isPlaying(); });
    playing.push_back(clone);
}

} // namespace

void PlayT(const SoundRef &sound, bool wait)
{
    const qint64 now = Seams::ticks();
    const qint64 periods = qMax<qint64>(0, (now - TpDerTicks) / 12);
    iNbrSon = qint16(qMax<qint64>(0, iNbrSon - periods));
    if (iNbrSon >= 50)
        return;
    TpDerTicks = Seams::ticks();
    ++iNbrSon;
    if (!sound)
        return;
    try {
        if (!sound->isPlaying()) {
            sound->play();
            if (wait)
                sound->waitUntilEnded();
            return;
        }
        const SoundRef clone = sound->clone();
        if (!clone) {
            TpDerTicks += 120;
            return;
        }
        clone->play();
        if (wait)
            clone->waitUntilEnded();
        else
            keepUntilEnded(clone);
    } catch (const std::exception &) {
        TpDerTicks += 120;
    }
}

} // namespace Fncts
