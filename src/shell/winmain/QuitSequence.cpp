// The quit sequence, the only place where the preferences file is written:
// a close of the main window while idle takes the windows off the screen,
// writes it and confirms the quit; the program quits 10 ms later. A quit
// request is first refused and replayed as a close of the window.
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/platform/WindowSystem.h"
#include "support/DataFolder.h"
#include "support/FileItems.h"
#include "support/Globals.h"
#include "support/MsgBox.h"
#include "support/Ticks.h"
#include "support/WindowBlocking.h"

#include <QApplication>
#include <QCloseEvent>

namespace {

// Every window of the program that shows leaves the screen, and the window
// system has seen them go before this returns: the window manager or the
// compositor sees them gone even while the event loop is then held.
void takeWindowsOffScreen()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible())
            window->hide();
    WindowSystem::catchUp();
}

} // namespace

bool WinMain::Event_CancelClosing(bool appQuit)
{
    App &a = app();
    if (a.DrapOkQuit) {
        if (!appQuit)
            Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("The application should be quitting!")));
        Fncts::WAcrashWinClose(this);
        return false;
    }
    if (appQuit) {
        mTimerQuit.start();
        return true;
    }
    if (!Fncts::DrapMenu) {
        Fncts::BeepNbT(1);
        return true;
    }
    // Until start-up ends the idle lock is closed, except on the paths where
    // start-up fails: they end the program this way.
    if (!Fncts::AinitProg)
        mExitStatus = 1;
    confirmQuit(Fncts::AinitProg);
    return true;
}

void WinMain::confirmQuit(bool write)
{
    App &a = app();
    // Told before the write, which may take long on a slow disk: later
    // launches learn at once that this copy quits, and wait for it.
    emit a.quitting();
    // The write holds the event loop for as long as the disk takes: a
    // window left up would answer nothing meanwhile, and a desktop would
    // offer to kill the program in the middle of it. Hidden, the windows
    // keep their place and state, which the file takes from them.
    takeWindowsOffScreen();
    // A failed write has been reported by the writer: quitting goes on.
    if (write)
        a.PrefsEcrire(Fncts::Child_f(Fncts::DossierPref, QString::fromUtf8(Fncts::PrefsFileName), true), true);
    Fncts::AinitProg = false;
    a.DrapOkQuit = true;
    Fncts::DrapMenu = false;
    mTimerQuit.start();
}

void WinMain::closeEvent(QCloseEvent *event)
{
    event->setAccepted(!Event_CancelClosing(app().quitRequestInProgress()));
}

void WinMain::TimerQuit_Action()
{
    if (!app().DrapOkQuit) {
        close();
        return;
    }
    // The platform's quit asks the windows again, which now close.
    QCoreApplication::quit();
    if (mExitStatus != 0)
        QCoreApplication::exit(mExitStatus);
}
