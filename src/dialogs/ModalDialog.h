#pragma once
// What every modal window of the program does around its own work. While it
// is open it holds the idle lock closed, so that menus, keys and the board
// stay still; it closes only through its own controls, any other close (a
// quit included) being refused with one beep; and when it closes it gives
// the lock back, once, with the value it found at its opening (not True: a
// dialog opened inside a sequence leaves the reopening to the sequence).
//
// Qt ends a dialog without a close event on Escape (reject), accept() and
// done(): here those are close requests like any other, and the dialog ends
// only through the close that its own controls ask for (FermeFentr).
#include "support/LabBlockUI.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class LockedLabel;

class ModalDialog : public QDialog
{
    Q_OBJECT
public:
    // Answers True to keep the window open. `quitting` (the whole program
    // is quitting) makes no difference to a modal window.
    bool Event_CancelClosing(bool quitting);

    // The blocking labels: the member of an index, or null; what the window
    // does when a member opens.
    LockedLabel *LabBlockUI(int index) const;
    void LabBlockUI_Opening(LockedLabel *member);

    // Has closed through its own controls; a closed dialog is never shown again.
    bool isClosed() const { return mClosed; }

    // The opening runs once, as the dialog is first shown.
    void setVisible(bool visible) override;
    // A close request; see above.
    void done(int result) override;
    // Escape: nothing, unless the dialog has a cancel button.
    void reject() override;
    // The program must end (a quit asked from outside): the dialog closes as
    // its cancelling control closes it, so that what opened it goes no
    // further. By default as Escape does.
    virtual void closeAsCancelled();

protected:
    // A movable modal window (the game dialogs, About) nudges its controls
    // at its opening and reports its activation; the colour-picker host, a
    // plain one, does neither.
    enum class Kind { Movable, Plain };
    explicit ModalDialog(Kind kind);

    // Makes member 0 of the blocking labels, at its place among the controls.
    void addLabBlockUI();

    // The window's own steps of its opening: its placement before the lock
    // is taken, its set-up after.
    virtual void placeWindow() {}
    virtual void setUpWindow() {}

    // Closes the dialog from inside, once its own work is done.
    void FermeFentr();

    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Event_Opening();
    void Event_Activated();

    Kind mKind;
    std::optional<LabBlockUIArray> mLabBlockUI;
    bool mOpened = false;
    bool mClosed = false;
    bool DrapMovableModal = false;
    bool DrapMenuTemp = false;
};

// The dialog of a kind that is open, or a new one from `make` when none is.
template <class Dialog, class Make>
Dialog &openDialog(QPointer<Dialog> &open, Make make)
{
    if (!open || open->isClosed())
        open = make();
    return *open;
}
