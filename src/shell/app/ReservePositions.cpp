// The places of the reserve pawns, kept across a redraw of the board and in
// the preferences and game files.
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "storage/ReservePositions.h"
#include "support/MsgBox.h"
#include "support/Ticks.h"

void App::CreerCoordPionsPioch()
{
    WinMain &w = winMain();
    if (!w.CoordPionsPioch.isEmpty()) {
        Fncts::BeepNbT(1);
        Fncts::MsgBox(QStringLiteral("Error ! Please contact the authors, CreerCoordPionsPioch\n"
                                     "CoordPionsPioch.LastRowIndex should be -1 and not ")
                      + QString::number(w.CoordPionsPioch.size() - 1));
        w.CoordPionsPioch.clear();
    }
    for (const DragPicRef &pic : w.CanvPlateau()->mPics) {
        if (pic->id >= 0 && pic->x >= Board::ReserveBox.left())
            w.CoordPionsPioch << ReservePositions::entry(pic->id, pic->x, pic->y);
    }
}
