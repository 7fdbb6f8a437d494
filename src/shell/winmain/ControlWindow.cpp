// The control window beside the main window.
#include "dialogs/WinControle.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"

#include <QAction>

// Ties the control window to the main one: a move is passed on only while AinitProg is set and
// WinCtrlOpen says it is open.
WinControle &winControle()
{
    return winControle(winMain());
}

void WinMain::Event_Moved()
{
    if (Fncts::AinitProg && app().WinCtrlOpen)
        winControle().RePosFenetr(true, false);
}

void WinMain::checkOptionsControle(bool checked)
{
    if (QAction *item = OptionsControle())
        item->setChecked(checked);
}
