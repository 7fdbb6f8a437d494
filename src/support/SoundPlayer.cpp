#include "SoundPlayer.h"
#include "Seams.h"

#include <QCoreApplication>
#include <QTimer>

namespace Fncts {

namespace {

// Recent sound starts still counted (0..50), and the tick of the last start,
// moved later after a failure.
qint16 iNbrSon = 0;
qint64 TpDerTicks = 0;

// A clone is held until it has ended, then released: destroyed earlier, it
// would be cut short.
void keepUntilEnded(const SoundRef &clone)
{
    QTimer::singleShot(int(clone->endsAfterMs()), QCoreApplication::instance(), [clone] {});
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
        keepUntilEnded(clone);
        if (wait)
            clone->waitUntilEnded();
    } catch (...) {
        TpDerTicks += 120;
    }
}

} // namespace Fncts
