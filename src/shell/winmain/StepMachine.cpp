// The step machine: every action that takes more than one moment runs as
// steps of the single-shot timer TimerDoEv, one step per firing. Each step
// arms the next one itself; the handler never does.
#include "board/DragCanvas.h"
#include "shell/WinMain.h"
#include "support/Globals.h"
#include "support/IdleLock.h"
#include "support/MsgBox.h"

#include <QCursor>

void WinMain::TimerDoEv_Action()
{
    Fncts::checkIdleLockClosed(QStringLiteral("TimerDoEv"));
    switch (ThrNo) {
    case ThrNoReponsB:
        AffichageReponsB(ThrPd1, ThrPd2, ThrPd3, ThrPn1);
        break;
    case ThrNoReponsC:
        AffichageReponsC(ThrPd1, ThrPd2, ThrPd3);
        break;
    case ThrNoTestFin:
        TestFinDePartiB();
        break;
    case ThrNoCapotB:
        CanvPlateau()->DeplacerCapotB();
        break;
    case ThrNoCapotC:
        CanvPlateau()->DeplacerCapotC();
        break;
    case ThrNoCapotD:
        CanvPlateau()->DeplacerCapotD();
        break;
    case ThrNoVibrerB:
        CanvPlateau()->VibrerCapotB();
        break;
    case ThrNoVibrerC:
        CanvPlateau()->VibrerCapotC();
        break;
    case ThrNoZoneB:
        CanvPlateau()->DeplacerDropZoneB();
        break;
    case ThrNoZoneC:
        CanvPlateau()->DeplacerDropZoneC();
        break;
    case ThrNoEffB:
        EffEssEnCoursB();
        break;
    case ThrNoEffC:
        EffEssEnCoursC();
        break;
    case ThrNoRepos:
        Fncts::DrapMenu = true;
        refreshCursor();
        break;
    case ThrNoSouris:
        refreshCursor();
        break;
    case ThrNoFinOpen:
        FinWMopen();
        break;
    default:
        Fncts::MsgBox(QStringLiteral("Error ! Please contact the authors, TimerDoEv\nThrNo ") + QString::number(ThrNo)
                      + QStringLiteral(" , Which Case ?"));
        break;
    }
}

// Setting the period of a running QTimer restarts it, so the period is set
// only here, right before arming, or while the timer is off.
void WinMain::armStepTimer(int periodMs)
{
    if (periodMs >= 0)
        mTimerDoEv.setInterval(periodMs);
    mTimerDoEv.start();
}

void WinMain::setStepPeriod(int periodMs)
{
    mTimerDoEv.setInterval(periodMs);
}

void WinMain::refreshCursor()
{
    const QPoint p = CanvPlateau()->mapFromGlobal(QCursor::pos());
    CanvPlateau()->EvMouseMove(qint16(p.x()), qint16(p.y()));
}
