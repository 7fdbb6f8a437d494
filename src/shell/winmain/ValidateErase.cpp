// The OK and erase commands on the current row, and the erase's steps.
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "imagery/SoundEffects.h"
#include "shell/WinMain.h"
#include "support/Globals.h"
#include "support/IdleLock.h"
#include "support/MsgBox.h"

void WinMain::BtnValider()
{
    if (isOver()) {
        restartGame();
        return;
    }
    // Must be cleared before the call: an animated AffichageReponsA checks that the idle lock is
    // closed.
    Fncts::DrapMenu = false;
    AffichageReponsA(true, false, false);
}

void WinMain::BtnEffacer()
{
    if (isOver()) {
        restartGame();
        return;
    }
    // Stays false through the whole erase; EffEssEnCoursC sets it again.
    Fncts::DrapMenu = false;
    EffEssEnCoursA();
}

// A finished game gives way without a save prompt: it was recorded as saved
// when it ended.
void WinMain::restartGame()
{
    DrapCopyCheck = false;
    startRandomGame();
}

void WinMain::startRandomGame()
{
    Initialisation(true, TireCombHasard);
    // Passing false ends the opening with the cover's shake, as for any game not read from a file.
    OuvrPartieFin(false);
}

void WinMain::EffEssEnCoursA()
{
    Fncts::checkIdleLockClosed(QStringLiteral("AffichageReponsA"));
    // ThrPd1 remembers whether a pawn has come off, and ThrPn1 is the position where the next step
    // starts looking.
    ThrPd1 = false;
    ThrPn1 = 0;
    ThrNo = ThrNoEffB;
    armStepTimer(50);
}

// Empty holes and positions not in play cost no step: each step takes off
// the next pawn of the row.
void WinMain::EffEssEnCoursB()
{
    int p = qBound(0, int(ThrPn1), PositionCount - 1);
    // The search stops at the last position even when that is empty, so p stays inside the row.
    // With pawns at 1 and 3 only, the first step takes 1, the second takes 3, and a third finds
    // nothing and hands over to EffEssEnCoursC.
    while (Essai(p, NoCoup) < 0 && p < PositionCount - 1)
        ++p;
    ThrPn1 = qint16(p);
    if (Essai(p, NoCoup) >= 0) {
        playEffect(Sounds::Whit);
        ThrPd1 = true;
        // Comes before the hole is emptied, because the error message in takePawnOffRow quotes the
        // value still in Essai.
        takePawnOffRow(p, QStringLiteral("EffEssEnCours"));
        Essai(p, NoCoup) = TrouVide;
    }
    if (p == PositionCount - 1) {
        ThrNo = ThrNoEffC;
    } else {
        ThrPn1 = qint16(p + 1);
        ThrNo = ThrNoEffB;
    }
    armStepTimer();
}

void WinMain::EffEssEnCoursC()
{
    // If no pawn came off, the row is unchanged: the control window needs no redraw and only the
    // refusal sound plays.
    if (ThrPd1) {
        raiseTestCover();
        AffichageReponsA(false, true, false);
    } else {
        playEffect(Sounds::Pouet);
    }
    CanvPlateau()->DerPosEss = NbTrous == 4 ? 4 : 5;
    // Ends the sequence: no further step is armed, so the commands are opened again here.
    Fncts::DrapMenu = true;
    refreshCursor();
}

// Removes only the sprite, found by its place in the current row; the caller updates Essai.
// Finding no sprite there is silently accepted, while one with a negative id is kept and reported.
void WinMain::takePawnOffRow(int p, const QString &routine)
{
    DragCanvas &canvas = *CanvPlateau();
    const qint16 i = canvas.PicHitNo(qint16(Board::PosX(p)), qint16(Board::RowY(NoCoup)), false, true);
    if (i < 0)
        return;
    const qint64 id = canvas.mPics[i]->id;
    if (id >= 0) {
        canvas.mPics.erase(canvas.mPics.begin() + i);
        canvas.RafraichBuffer(true);
    } else {
        Fncts::MsgBox(Fncts::DevErrorText(routine + QStringLiteral(", Essai(n, NoCoup) = ")
                                          + QString::number(Essai(p, NoCoup)) + QStringLiteral(" and ImgDrag.id = ")
                                          + QString::number(id)));
    }
}

void WinMain::raiseTestCover()
{
    // Callers need not test the mode themselves: without TricheTest this does nothing.
    if (!TricheTest)
        return;
    DragCanvas &canvas = *CanvPlateau();
    const qint16 capot = canvas.PicIDNo(IdPicCapot);
    if (capot < 0)
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("DeplacerCapot, ImgDragNo = -1 !")));
    else if (canvas.BringToFrontOnClick)
        canvas.BringToFront(capot);
}
