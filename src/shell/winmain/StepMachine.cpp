// The step machine: every action that takes more than one moment runs as
// steps of the single-shot timer TimerDoEv, one step per firing. Each step
// arms the next one itself; the handler never does.
#include "board/DragCanvas.h"
#include "shell/WinMain.h"
#include "support/Globals.h"
#include "support/IdleLock.h"
#include "support/MsgBox.h"

#include <QCursor>
#include <QScopedValueRollback>

namespace {

// More steps than the longest sequence takes (the cover's lift and return):
// a sequence that runs on past it will not end.
constexpr int StepCap = 10000;

} // namespace

void WinMain::TimerDoEv_Action()
{
    const QScopedValueRollback<bool> inStep(mInStep, true);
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
    if (mStepsHurried)
        mTimerDoEv.setInterval(0);
    mTimerDoEv.start();
}

void WinMain::setStepPeriod(int periodMs)
{
    mTimerDoEv.setInterval(mStepsHurried ? 0 : periodMs);
}

void WinMain::hurrySteps()
{
    mStepsHurried = true;
    // The step waiting now comes at once too.
    if (mTimerDoEv.isActive())
        armStepTimer();
}

bool WinMain::finishSteps()
{
    if (mInStep)
        return false;
    for (int n = 0; n < StepCap && mTimerDoEv.isActive(); ++n) {
        mTimerDoEv.stop();
        TimerDoEv_Action();
    }
    return !mTimerDoEv.isActive();
}

void WinMain::refreshCursor()
{
    const QPoint p = CanvPlateau()->mapFromGlobal(QCursor::pos());
    CanvPlateau()->EvMouseMove(qint16(p.x()), qint16(p.y()));
}
