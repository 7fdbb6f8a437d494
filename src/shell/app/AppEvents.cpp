// The application's events: its opening, documents handed over, activation.
#include "shell/App.h"
#include "shell/WinMain.h"

void App::Event_Opening()
{
    // The encoding and the locale of the files were set with the
    // application object, before this.
    WinMain &w = winMain();
    w.setVisible(w.isVisible());
    mOpened = true;
    // A board that could not be made has already ended the program.
    if (!DrapOkQuit)
        w.Event_Opening();
}

void App::Event_DocumentOpened(const QFileInfo &item, const HandOverReceipt &receipt)
{
    EvOpDoc(item, receipt);
}

void App::Event_Activated()
{
}
