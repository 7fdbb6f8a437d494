// The end of start-up, once the main window has set up its board.
#include "shell/WinMain.h"
#include "support/Globals.h"

void WinMain::FinWMopen()
{
    Fncts::DrapMenu = true;
    mTimerDoEv.setInterval(10);
    mTimerDoEv.stop();
    show();
    Fncts::AinitProg = true;
}
