#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"

#include <QtGlobal>

// The board's opening, once, before the main window is first shown. The
// screen scale is read only here: the buffer keeps the density it was made at.
void WinMain::CanvPlateau_Opening(DragCanvas &canvas)
{
    canvas.BringToFrontOnClick = true;
    canvas.MaskHitValue = 128;
    app().EcrFdpi = qint8(qBound(1, qRound(devicePixelRatioF()), 2));
    canvas.PrepareBuffer();
}
