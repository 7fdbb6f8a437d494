#include "OutsideQuit.h"
#include "board/DragCanvas.h"
#include "dialogs/ModalDialog.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/BackgroundWork.h"
#include "support/Globals.h"
#include "support/QuietMoments.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

// How often a held quit looks for a dialog to close.
constexpr int TickMs = 50;

// A dialog closed as its cancelling answer closes it: ours by their cancel
// button (the About window by its "Ok"); a message box by its only button,
// or else closed without a choice, which every caller reads as "Annuler"
// (the save prompt's included); Qt's file and colour dialogs rejected.
void closeAsCancelled(QWidget *modal)
{
    if (auto *ours = qobject_cast<ModalDialog *>(modal)) {
        ours->closeAsCancelled();
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        const QList<QAbstractButton *> buttons = box->buttons();
        if (buttons.size() == 1)
            buttons.first()->click();
        else
            box->reject();
    } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        dialog->reject();
    }
}

} // namespace

OutsideQuit::OutsideQuit()
{
    mTick.setInterval(TickMs);
    connect(&mTick, &QTimer::timeout, this, &OutsideQuit::bringToIdle);
    // Qt's coarse timer may fire 5 % off, early too.
    mBound.setTimerType(Qt::PreciseTimer);
    mBound.setSingleShot(true);
    mBound.setInterval(BoundMs);
    connect(&mBound, &QTimer::timeout, this, &OutsideQuit::endNow);
}

void OutsideQuit::request()
{
    if (app().DrapOkQuit)
        return;
    if (mHeld) {
        endNow();
        return;
    }
    mHeld = true;
    winMain().quitCannotBeRefused();
    emit app().quitting();
    winMain().hurrySteps();
    mTick.start();
    mBound.start();
    Fncts::whenQuiet(this, [this] { quitWhenQuiet(); });
}

void OutsideQuit::quitWhenQuiet()
{
    if (app().DrapOkQuit)
        return;
    // The game is not set up until start-up has ended: nothing of it may be
    // written before.
    if (!Fncts::AinitProg) {
        Fncts::whenQuiet(this, [this] { quitWhenQuiet(); });
        return;
    }
    winMain().Event_CancelClosing(false);
}

void OutsideQuit::bringToIdle()
{
    // One at a time, the innermost first: the one under it gets its turn
    // once this one's caller has gone on.
    if (QWidget *modal = QApplication::activeModalWidget())
        closeAsCancelled(modal);
}

void OutsideQuit::endNow()
{
    // A game being saved is never cut off in the middle of its write,
    // however long the disk takes: the end comes once it is written.
    if (Fncts::backgroundWorkUnderWay()) {
        mBound.start(TickMs);
        return;
    }
    WinMain &w = winMain();
    if (!app().DrapOkQuit) {
        // A sequence half run leaves the game half changed (a row scored
        // but still the current one): it is run to its end first. A game
        // still being set up, or a step that cannot be finished from here,
        // is not written: the preferences file keeps the last game written.
        // A pawn still held would be in no place the file can keep.
        w.CanvPlateau()->abandonPress();
        const bool consistent = w.finishSteps() && Fncts::AinitProg;
        w.confirmQuit(consistent);
    }
    // Inside a dialog or a sound's wait, leaving the event loops would let
    // the commands under them go on: the program ends here. Before the
    // program's own loop has started, any loop is one of these (a message
    // of start-up), and a quit asked from it would never be carried out:
    // Qt drops a quit asked before its main loop runs.
    const int ownLoop = app().inOwnEventLoop() ? 1 : 0;
    if (QThread::currentThread()->loopLevel() > ownLoop) {
        std::fflush(nullptr);
        std::_Exit(w.exitStatus());
    }
}
