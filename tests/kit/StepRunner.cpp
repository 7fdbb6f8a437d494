#include "StepRunner.h"
#include "shell/WinMain.h"

QStringList runSteps(WinMain &w, qint16 before, int limit)
{
    QStringList steps;
    QString last;
    int count = 0;
    const auto flush = [&] {
        if (count > 0)
            steps << (count == 1 ? last : last + QStringLiteral("×%1").arg(count));
    };
    for (int n = 0; n < limit && w.TimerDoEv()->isActive() && w.ThrNo != before; ++n) {
        const QString step = QStringLiteral("%1@%2").arg(w.ThrNo).arg(w.TimerDoEv()->interval());
        if (step != last) {
            flush();
            last = step;
            count = 0;
        }
        ++count;
        w.TimerDoEv()->stop();
        w.TimerDoEv_Action();
    }
    flush();
    return steps;
}
