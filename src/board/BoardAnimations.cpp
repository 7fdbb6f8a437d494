// First versions of the board's animations: each reaches its final state at
// once and ends its sequence, so that a game can be played to its end.
#include "BoardGeometry.h"
#include "DragCanvas.h"
#include "shell/WinMain.h"
#include "support/Globals.h"


void DragCanvas::EffacerDropZone()
{
    std::erase_if(mPics, [](const DragPicRef &pic) {
        return pic && (pic->id == IdPicDropZone || pic->id == IdPicDropZoneCheck);
    });
    RafraichBuffer(false);
}

void DragCanvas::DeplacerCapotA(bool shake, bool comeBack)
{
    Q_UNUSED(shake);
    const qint16 capot = PicIDNo(IdPicCapot);
    if (capot >= 0)
        mPics[capot]->y = comeBack ? Board::CapotRest.y() : Board::CapotLifted.y();
    RafraichBuffer(true);
    Fncts::DrapMenu = true;
}

void DragCanvas::DeplacerDropZoneA()
{
    WinMain &w = winMain();
    for (const DragPicRef &pic : mPics) {
        if (pic && (pic->id == IdPicDropZone || pic->id == IdPicDropZoneCheck))
            pic->y = Board::RowY(w.NoCoup + 1);
    }
    RafraichBuffer(true);
    ++w.NoCoup;
    w.AffichageReponsA(false, true, false);
    Fncts::DrapMenu = true;
}

void DragCanvas::EvMouseMove(qint16 x, qint16 y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}
