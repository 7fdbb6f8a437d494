#pragma once
// The open and save dialogs of game documents: Qt's own file dialog, so that
// it behaves the same on every desktop.
#include <QFileInfo>
#include <QString>

class QWidget;

namespace Fncts {

// Both dialogs open in `initialItem` when it is a folder, else in its
// folder, else in the user's Documents folder, else in the home folder, else
// in the program's folder.
// `prompt` is shown as the dialog's title and `filter` is a name filter such
// as "Doc Kolvenda (*.kolvenda)". With `block`, the dialog is shown within
// `window` when that is given and visible (the other windows are covered
// meanwhile), and application-modal otherwise; without, within `window`. The
// idle lock is closed while the dialog is up and then put back as it was.
// Each returns the item chosen, or none when the dialog is cancelled.

QFileInfo MyDialogLoad(const QFileInfo &initialItem, const QString &prompt, const QString &filter,
                       QWidget *window, bool block);

// Proposes `suggestedName`, or when it is empty and `initialItem` is a file,
// that file's name without its extension.
QFileInfo MyDialogSave(const QFileInfo &initialItem, const QString &prompt, const QString &filter,
                       const QString &suggestedName, QWidget *window, bool block);

} // namespace Fncts
