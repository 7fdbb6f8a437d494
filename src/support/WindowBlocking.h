#pragma once
// Keeps the program's windows in order around dialogs: the blocking labels
// that cover the other windows while a dialog is shown within one window,
// the focus repair after it, and a check of the windows that are open.
#include <QList>
#include <QtGlobal>

class LockedLabel;
class QWidget;

namespace Fncts {

// Mode 0: sets up a window's blocking labels (label0, and label1 just made).
// Mode 1: remembers `window` as the one a dialog is shown within (null
// forgets it). Mode 2: `window` has been activated; while a dialog is shown
// within another window, that one comes back to the front, with a beep
// unless the last call was 12 ticks ago or less.
// Answers True when no window is remembered after the call.
bool CmLabBlockUI(qint16 mode, QWidget *window, LockedLabel *label0, LockedLabel *label1);

// Before a dialog (opening True): when `window` is given and visible,
// remembers it, covers every other visible window with its "LabBlockUI1"
// label and answers True (show the dialog within the window); otherwise
// answers False. After the dialog (opening False): forgets the window,
// uncovers the others and answers False.
bool CtrlDsFenetrDiag(QWidget *window, bool opening);

// Gives the keyboard focus back to the control of `window` that held it, or
// to the window itself when none did or a segmented button did.
void WrkArrSegButBugF(QWidget *window);

// Developer check: names every open window of the program that is not in
// `expected`.
void CtrlFenetrOuv(const QList<QWidget *> &expected);

// Called by every window as the last step of a close it lets through.
void WAcrashWinClose(QWidget *window);

} // namespace Fncts
