// The main window brought back before the player when the program is asked
// for from outside it, as a desktop's own applications come back.
#include "shell/WinMain.h"

void WinMain::bringBackOnScreen()
{
    // Off the screen while the program quits: it stays so.
    if (!isVisible())
        return;
    // Out of the taskbar in the state it had before, which a window manager
    // takes as the player's own restore: the control window it minimised
    // with the board comes back with it, and one it left up stays.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}
