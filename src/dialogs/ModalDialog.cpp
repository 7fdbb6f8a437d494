/*
 * Takes a dialog from its first showing to its deletion. The opening saves Fncts::DrapMenu and
 * clears it while DrapMovableModal makes closeEvent refuse every close; FermeFentr lowers that
 * flag, and the close that follows restores the saved value and schedules the deletion.
 */
#include "ModalDialog.h"
#include "support/ControlNudges.h"
#include "support/Globals.h"
#include "support/Ticks.h"
#include "support/WindowBlocking.h"
#include "support/WindowList.h"

#include <QCloseEvent>

ModalDialog::ModalDialog(Kind kind)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , mKind(kind)
{
    setWindowModality(Qt::ApplicationModal);
    Fncts::AddWindow(this);
}

void ModalDialog::addLabBlockUI()
{
    mLabBlockUI.emplace(this);
}

LockedLabel *ModalDialog::LabBlockUI(int index) const
{
    return mLabBlockUI ? mLabBlockUI->member(index) : nullptr;
}

void ModalDialog::LabBlockUI_Opening(LockedLabel *member)
{
    // Needs addLabBlockUI to have run before the first showing, as the optional is not tested
    // here.
    mLabBlockUI->opening(member);
}

void ModalDialog::setVisible(bool visible)
{
    if (visible && !mOpened) {
        mOpened = true;
        Event_Opening();
    }
    QDialog::setVisible(visible);
}

void ModalDialog::Event_Opening()
{
    // The controls open before their window.
    LabBlockUI_Opening(LabBlockUI(0));
    if (mKind == Kind::Movable)
        Fncts::DecPosCtrl(this);
    placeWindow();
    DrapMovableModal = true;
    DrapMenuTemp = Fncts::DrapMenu;
    Fncts::DrapMenu = false;
    setUpWindow();
}

bool ModalDialog::Event_CancelClosing(bool)
{
    if (DrapMovableModal) {
        Fncts::BeepNbT(1);
    } else {
        Fncts::DrapMenu = DrapMenuTemp;
        Fncts::WAcrashWinClose(this);
    }
    return DrapMovableModal;
}

void ModalDialog::FermeFentr()
{
    DrapMovableModal = false;
    close();
}

void ModalDialog::closeEvent(QCloseEvent *event)
{
    // Testing mClosed first keeps a second close event from restoring DrapMenu again.
    if (mClosed || Event_CancelClosing(false)) {
        event->ignore();
        return;
    }
    event->accept();
    mClosed = true;
    // The base version is named because the override below does nothing once mClosed is set.
    QDialog::done(result());
    deleteLater();
}

void ModalDialog::done(int)
{
    // The code passed in is dropped: closeEvent ends the dialog with the result() already held.
    if (!mClosed)
        close();
}

void ModalDialog::reject()
{
}

void ModalDialog::closeAsCancelled()
{
    reject();
}

void ModalDialog::Event_Activated()
{
    Fncts::CmLabBlockUI(2, this, nullptr, nullptr);
}

bool ModalDialog::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && mKind == Kind::Movable)
        Event_Activated();
    return QDialog::event(event);
}
