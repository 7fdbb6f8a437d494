// Copying the previous try into the current row, all positions at once.
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "imagery/SoundEffects.h"
#include "shell/WinMain.h"
#include "support/IdleLock.h"

#include <algorithm>

// Runs in one go, arming the step timer only at the end. In both outcomes the last step is
// ThrNoRepos, which sets DrapMenu back to true.
void WinMain::CopieEssai(bool MajApercu)
{
    Fncts::checkIdleLockClosed(QStringLiteral("CopieEssai"));
    const int k = NoCoup;
    // The order matters: with k at 0 the test stops at k < 1, so row -1 is never read.
    const bool refus = isOver() || k < 1
                       || std::none_of(Essai.row(k - 1).begin(), Essai.row(k - 1).end(),
                                       [](qint8 v) { return v >= 0; });
    if (refus) {
        playEffect(Sounds::Pouet);
        if (MajApercu)
            AffichageReponsA(false, true, false);
        ThrNo = ThrNoRepos;
        armStepTimer(10);
        return;
    }

    playEffect(Sounds::Diapo);
    DragCanvas &canvas = *CanvPlateau();
    canvas.DerPosEss = NbTrous == 4 ? 4 : 5;
    for (int i = 0; i < PositionCount; ++i) {
        // The old pawn goes first: takePawnOffRow finds its sprite by board place, which the new
        // pawn is about to share.
        if (Essai(i, k) >= 0)
            takePawnOffRow(i, QStringLiteral("CopieEssai"));
        const qint8 v = Essai(i, k - 1);
        if (v >= 0) {
            canvas.AddPicture(RetPion(NoTypPawn, v), qint16(Board::PosX(i)), qint16(Board::RowY(k)), v);
            canvas.RafraichBuffer(true);
        }
        // A negative value is copied too, so a hole empty in the previous row ends up empty here.
        Essai(i, k) = v;
    }
    raiseTestCover();
    AffichageReponsA(false, true, false);
    ThrNo = ThrNoRepos;
    armStepTimer(1000);
}
