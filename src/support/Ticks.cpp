#include "Ticks.h"
#include "MsgBox.h"
#include "Seams.h"

#include <QCoreApplication>
#include <QThread>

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

} // namespace Fncts
