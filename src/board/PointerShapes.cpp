// The pointer over the board says what can be taken: an open hand over what
// can be dragged, a pointing finger over the buttons, a closed hand while a
// sprite is held, the arrow elsewhere.
#include "DragCanvas.h"
#include "support/Globals.h"

void DragCanvas::SelMouseCurs(qint8 kind)
{
    if (kind == NoMouseCurs)
        return;
    NoMouseCurs = kind;
    switch (kind) {
    case 0: setCursor(Qt::ArrowCursor); break;
    case 1: setCursor(Qt::PointingHandCursor); break;
    case 2: setCursor(Qt::OpenHandCursor); break;
    case 3: setCursor(Qt::ClosedHandCursor); break;
    default: setCursor(Qt::DragCopyCursor); break;
    }
}

void DragCanvas::EvMouseMove(qint16 x, qint16 y)
{
    const qint16 i = PicHitNo(x, y, false, false);
    const qint64 id = i < 0 ? IdPicDecor : mPics[i]->id;
    if (id >= IdPicPion || id == IdPicCapot || id == IdPicTriche || id == IdPicCombV)
        SelMouseCurs(2);
    else if (id == IdPicBoutonOk || id == IdPicBoutonEff)
        SelMouseCurs(1);
    else
        SelMouseCurs(0);
}

// While the program is busy the shape stays; the end of most sequences
// brings it up to date.
void DragCanvas::Event_MouseMove(qint64 x, qint64 y)
{
    if (Fncts::DrapMenu)
        EvMouseMove(qint16(x), qint16(y));
}

// The shape set on the board stays when the pointer leaves it.
void DragCanvas::Event_MouseExit()
{
}
