// Scoring the current row and showing its pegs, on the board and in the
// control window.
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "dialogs/WinControle.h"
#include "game/Scoring.h"
#include "imagery/PictureResources.h"
#include "imagery/SoundEffects.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/IdleLock.h"
#include "support/Ticks.h"

#include <QPainter>

namespace {

// Where peg slot s sits in the control window's picture (top-left corner).
QPointF controlPegPlace(int s, bool facile)
{
    // Even slots lie on the upper line (y 0), odd ones on the lower (y 10).
    return QPointF(Board::PegX(s, facile) + 5, s % 2 == 0 ? 0 : 10);
}

void drawInControlWindow(const PictureRef &picture, const QPointF &topLeft)
{
    if (!picture)
        return;
    QPainter painter(&winControle().BufferWCtrl);
    picture->draw(painter, topLeft);
}

} // namespace

// Scores the current row into EssaiReponse, then shows it slot by slot through AffichageReponsB
// and finishes in AffichageReponsC. With Anime each part is a timer step and this returns before
// any peg shows; without it everything is drawn before the return. Once the game is over nothing
// is scored again: the stored pegs are shown and the result is false.
bool WinMain::AffichageReponsA(bool Anime, bool AffCtrl, bool Abandon)
{
    if (Anime)
        Fncts::checkIdleLockClosed(QStringLiteral("AffichageReponsA"));
    bool possible = false;
    if (!isOver()) {
        const Row essai = Essai.row(NoCoup);
        const Row fiches = scoreTry(Combinaison, essai, NbTrous);
        // Only an animated scoring may decide the win: refreshing the control window after a copy
        // or an erase must leave Gagne alone.
        if (Anime)
            Gagne = isWinningScore(fiches);
        possible = canBeSecret(essai, NbTrous, NoNiveau);
        if (Anime)
            playEffect(possible ? Sounds::Glass_t : Sounds::RadioBeep_t);
        Fncts::Pause(10, false);
        // Stored before any display, since AffichageReponsB reads its peg from here, possibly
        // several steps later.
        EssaiReponse.setRow(NoCoup, pegsInDisplayOrder(fiches, ModeFacile));
    }

    if (app().WinCtrlOpen)
        winControle().BufferWCtrl.fill(app().CoulFondFctrl);
    // With four holes, slots 0 and 1 are skipped and the display starts at slot 2.
    ThrPn1 = NbTrous == 4 ? 2 : 0;
    if (Anime) {
        // The step handler calls AffichageReponsB with these fields as its arguments, so they must
        // be set before the timer is armed.
        ThrNo = ThrNoReponsB;
        ThrPd1 = Anime;
        ThrPd2 = AffCtrl;
        ThrPd3 = Abandon;
        armStepTimer(10);
    } else {
        for (qint16 n = ThrPn1; n < PositionCount; ++n)
            AffichageReponsB(Anime, AffCtrl, Abandon, n);
        AffichageReponsC(Anime, AffCtrl, Abandon);
    }
    return possible;
}

// Shows one slot. A negative value means no peg: the board is left as it is, and the control
// window gets an empty peg hole.
void WinMain::AffichageReponsB(bool Anime, bool AffCtrl, bool Abandon, qint16 NoFiche)
{
    const qint8 v = EssaiReponse(NoFiche, NoCoup);
    const bool ctrl = app().WinCtrlOpen;
    if (v >= 0) {
        if (Anime)
            playEffect(v == FicheBlanche ? Sounds::Enterprise_3 : Sounds::Enterprise_4);
        if (Anime) {
            CanvPlateau()->AddPicture(RetFiche(v), qint16(Board::PegX(NoFiche, ModeFacile)),
                                      qint16(Board::PegY(NoFiche, NoCoup)), IdPicFiche);
            CanvPlateau()->RafraichBuffer(true);
        }
        if (ctrl && AffCtrl)
            drawInControlWindow(RetFiche(v), controlPegPlace(NoFiche, ModeFacile));
    }
    // A real scoring blanks the control window's peg places.
    if (ctrl && !(AffCtrl && v >= 0))
        drawInControlWindow(Pictures::TrouFiche(), controlPegPlace(NoFiche, ModeFacile));

    // Each step arms the next: slot 2 leads to slot 3, and the last slot leads to
    // AffichageReponsC.
    if (Anime) {
        ThrPd1 = Anime;
        ThrPd2 = AffCtrl;
        ThrPd3 = Abandon;
        if (NoFiche < PositionCount - 1) {
            ThrNo = ThrNoReponsB;
            ThrPn1 = qint16(NoFiche + 1);
        } else {
            ThrNo = ThrNoReponsC;
        }
        // A slot without a peg passes in 10 ms instead of 280, so only visible pegs set the
        // rhythm.
        armStepTimer(v >= 0 ? 280 : 10);
    }
}

void WinMain::AffichageReponsC(bool Anime, bool AffCtrl, bool Abandon)
{
    if (app().WinCtrlOpen) {
        for (int i = 0; i < PositionCount; ++i) {
            if (!isHole(NbTrous, i))
                continue;
            const qint8 e = Essai(i, NoCoup);
            // Without AffCtrl the holes are drawn empty even where the row has pawns.
            drawInControlWindow(AffCtrl && e >= 0 ? RetPion(NoTypPawn, e) : Pictures::TrouPion(), QPointF(Board::PosX(i), 0));
        }
        winControle().update();
    }
    // Only an animated scoring goes on to the end-of-game test, which arms the following step
    // itself.
    if (Anime) {
        TestFinDePartiA(Abandon);
        refreshCursor();
    }
}
