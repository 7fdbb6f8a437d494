#pragma once
// What the message dialog and the open and save dialogs do around Qt's
// dialog, from the dialog's making to its end: the idle lock is closed while
// the dialog is up and then gets back the value it had (not True: a dialog
// shown inside a sequence leaves the reopening to the sequence). With
// `block`, the dialog is shown within `window` when that is given and
// visible, the other windows being covered meanwhile, and the window's
// keyboard focus is repaired afterwards; otherwise application-modal.
// Without `block`, within `window`, blocking nothing.
#include <Qt>

class QWidget;

namespace Fncts {

class UtilityDialogFrame
{
public:
    UtilityDialogFrame(QWidget *window, bool block);
    ~UtilityDialogFrame();
    UtilityDialogFrame(const UtilityDialogFrame &) = delete;
    UtilityDialogFrame &operator=(const UtilityDialogFrame &) = delete;

    // The dialog's parent (the window when it is shown within it, else
    // none) and its modality.
    QWidget *parent() const;
    Qt::WindowModality modality() const;

private:
    QWidget *mWindow;
    bool mBlock;
    bool mWithinWindow;
    bool mDrapMenuFound;
};

} // namespace Fncts
