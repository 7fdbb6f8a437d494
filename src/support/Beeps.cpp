#include "Beeps.h"
#include "MsgBox.h"
#include "Seams.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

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
            MsgBox(QStringLiteral("Error ! Please contact the authors, Fncts - Pause should no longer use App.DoEvents !"));
            QCoreApplication::processEvents();
        } else {
            QThread::usleep(500);
        }
    }
}

namespace {

// Recent sound starts still counted (0..50), and the tick of the last start,
// moved later after a failure.
qint16 iNbrSon = 0;
qint64 TpDerTicks = 0;

// A clone that plays on after PlayT returns is held until it has ended, then
// released.
void keepUntilEnded(const SoundRef &clone)
{
    QTimer::singleShot(clone->lengthMs() + Sound::endMarginMs, QCoreApplication::instance(), [clone] {});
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
    } catch (...) {
        TpDerTicks += 120;
    }
}

} // namespace Fncts
