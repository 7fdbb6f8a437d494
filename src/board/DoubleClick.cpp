// The double-click, the quick way to play without dragging: on a reserve
// pawn it puts one of its colour in the first empty hole of the current row
// (or, the row full, in the hole after the last one filled); on a pawn of the
// current row it takes the pawn off. It moves nothing itself: it hands the
// release rules a release at the right place, as if the pawn had been
// dragged there.
#include "BoardGeometry.h"
#include "BoardHost.h"
#include "DragCanvas.h"
#include "support/AppSettings.h"
#include "support/Globals.h"

#include <cstdlib>

void DragCanvas::Event_DoublePressed(qint64, qint64 y)
{
    if (!Fncts::DrapMenu)
        return;
    // Only a pawn that both clicks left where it was counts.
    if (!mDragging || mDragging->id < IdPicPion)
        return;
    if (mDragNo < 0 || size_t(mDragNo) >= mPics.size() || mPics[mDragNo]->id != mDragging->id)
        return;
    if (std::abs(mDragging->x - mStartX) >= 2 || std::abs(mDragging->y - mStartY) >= 2)
        return;
    if (BringToFrontOnClick)
        BringToFront(mDragNo);

    GameState &w = mHost->game();
    const int k = w.NoCoup;
    if (mStartX >= Board::ReserveBox.left()) {
        int v = 0;
        while (v < PositionCount && w.Essai(v, k) != TrouVide)
            ++v;
        if (v == PositionCount)
            v = w.NbTrous == 4 ? DerPosEss % 4 + 1 : (DerPosEss + 1) % 6;
        DerPosEss = qint16(v);
        appSettings().OpEnCours = true;
        EvMouseUP(qint16(Board::PosX(v)), qint16(Board::RowY(k)));
        return;
    }
    const Board::RowBand band = Board::CurrentRowBand(w.NoCoup, w.NbTrous, w.isOver());
    if (!band.contains(mStartX, mStartY))
        return;
    // The second release put the pawn back in its hole.
    w.Essai(band.position(mStartX, w.NbTrous), k) = TrouVide;
    appSettings().OpEnCours = true;
    EvMouseUP(qint16(Board::ReserveReleaseX), qint16(y));
}
