// The control window beside the main window.
#include "dialogs/WinControle.h"
#include "shell/App.h"
#include "shell/WinMain.h"

WinControle &winControle()
{
    return winControle(winMain());
}

void WinMain::Event_Moved()
{
    if (Fncts::AinitProg && app().WinCtrlOpen)
        winControle().RePosFenetr(true, false);
}

void WinMain::checkOptionsControle(bool)
{
    // The Options menu, and its item that shows the control window, come
    // with the menu bar.
}
