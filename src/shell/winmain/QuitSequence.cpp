// The quit sequence, the only place where the preferences file is written:
// a close of the main window while idle takes the windows off the screen,
// writes it and confirms the quit; the program quits 10 ms later. A quit
// request is first refused and replayed as a close of the window. A write
// that fails does not lose what the player has played: the program stays
// open, its windows back, until a later quit writes the game, unless the
// quit cannot be refused.
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/platform/WindowSystem.h"
#include "support/DataFolder.h"
#include "support/FileItems.h"
#include "support/Globals.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/MsgBox.h"
#include "support/TextPieces.h"
#include "support/Ticks.h"
#include "support/WindowBlocking.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPointer>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

using HiddenWindows = QList<QPointer<QWidget>>;

// Every window of the program that shows leaves the screen, and the window
// system has seen them go before this returns: the window manager or the
// compositor sees them gone even while the event loop is then held.
// Returns them.
HiddenWindows takeWindowsOffScreen()
{
    HiddenWindows hidden;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible()) {
            window->hide();
            hidden << window;
        }
    WindowSystem::catchUp();
    return hidden;
}

// The windows come back as they were, the main window in front.
void bringWindowsBack(const HiddenWindows &hidden, QWidget &mainWindow)
{
    for (const QPointer<QWidget> &window : hidden)
        if (window)
            window->show();
    mainWindow.raise();
    mainWindow.activateWindow();
}

// Where and why, for whoever reads the program's standard error: the
// session that ends it, or the one who started it.
void tellNotWritten(const QFileInfo &file, int error)
{
    std::fprintf(stderr, "kolvenda: the game could not be written to %s: %s\n",
                 qPrintable(QDir::toNativeSeparators(file.absoluteFilePath())), std::strerror(error));
    std::fflush(stderr);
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
    const HiddenWindows hidden = takeWindowsOffScreen();
    if (write && !writeGame()) {
        // Nothing of the quit has been done but the windows' leaving and
        // the later launches' waiting: both are undone, and the game plays
        // on.
        bringWindowsBack(hidden, *this);
        emit a.quitAbandoned();
        Fncts::BeepNbT(1);
        const QString text = Localisation::Txt_ErreurEcritQuit();
        Fncts::MyDialogBox(Fncts::FracTexte(text, 1) + Localisation::Menu_FichierSauverPartie()
                               + Fncts::FracTexte(text, 2),
                           QDir::toNativeSeparators(Fncts::DossierPref.absoluteFilePath()), Localisation::Btn_Ok(),
                           QString(), QString(), 1, nullptr, true);
        return;
    }
    Fncts::AinitProg = false;
    a.DrapOkQuit = true;
    Fncts::DrapMenu = false;
    mTimerQuit.start();
}

bool WinMain::writeGame()
{
    const QFileInfo file = Fncts::Child_f(Fncts::DossierPref, QString::fromUtf8(Fncts::PrefsFileName), true);
    if (app().PrefsEcrire(file, true))
        return true;
    tellNotWritten(file, errno);
    // Nothing the player played is lost when the game is in a document
    // (saved since its last change, or not played since it began).
    if (mQuitCannotBeRefused || !isModified()) {
        mExitStatus = 1;
        return true;
    }
    return false;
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
