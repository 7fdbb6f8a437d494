#include "UtilityDialogFrame.h"
#include "Globals.h"
#include "WindowBlocking.h"

namespace Fncts {

UtilityDialogFrame::UtilityDialogFrame(QWidget *window, bool block)
    : mWindow(window), mBlock(block)
{
    DrapDiagBox = true;
    mDrapMenuFound = DrapMenu;
    DrapMenu = false;
    mWithinWindow = block ? CtrlDsFenetrDiag(window, true) : true;
}

UtilityDialogFrame::~UtilityDialogFrame()
{
    if (mBlock) {
        if (mWithinWindow)
            CtrlDsFenetrDiag(mWindow, false);
        if (mWindow)
            WrkArrSegButBugF(mWindow);
    }
    DrapMenu = mDrapMenuFound;
    DrapDiagBox = false;
}

QWidget *UtilityDialogFrame::parent() const
{
    return mWithinWindow ? mWindow : nullptr;
}

Qt::WindowModality UtilityDialogFrame::modality() const
{
    return mWithinWindow ? Qt::WindowModal : Qt::ApplicationModal;
}

} // namespace Fncts
