// The cheat marker: a badge on the board and a buzzer for a player who looked
// at the secret or at a row's score before validating it.
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "imagery/PictureResources.h"
#include "imagery/SoundEffects.h"
#include "shell/App.h"
#include "shell/WinMain.h"

void WinMain::JoueurTriche(bool PlateauRefait)
{
    // A board rebuilt for a running game while the control window is open
    // counts as a look at the score.
    const bool marquer = PlateauRefait ? JoueurAtriche || (app().WinCtrlOpen && !isOver())
                                       : !JoueurAtriche && !isOver();
    if (!marquer)
        return;
    DragCanvas &canvas = *CanvPlateau();
    canvas.AddPicture(Pictures::ImgTriche(), qint16(Board::TrichePos.x()), qint16(Board::TrichePos.y()), IdPicTriche);
    // A cover being dragged stays the pressed sprite: the lifted redraw moves
    // it one place up, above the new badge.
    if (canvas.mDragging && canvas.mDragging->id == IdPicCapot)
        ++canvas.mDragNo;
    if (!PlateauRefait) {
        canvas.RafraichBuffer(true);
        if (!TricheTest)
            playEffect(Sounds::Buzzer);
    }
    JoueurAtriche = true;
}
