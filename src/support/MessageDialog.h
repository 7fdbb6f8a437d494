#pragma once
// The program's message dialog: a message, an optional explanation, an icon
// and up to three buttons, shown modally while the idle lock is held.
#include <QString>
#include <QtGlobal>

class QWidget;

namespace Fncts {

// Icon codes: 0 note, 1 caution, 2 question, 3 stop, anything else none.
// Answers 1 for the action button, 2 for the cancel button, 3 for the
// alternate button, 0 otherwise. The cancel and alternate buttons appear only
// with a caption. With `block`, the dialog is shown within `window` when it
// is given and visible (the other windows are covered meanwhile), else
// application-modal; without `block`, within `window`, blocking nothing.
// The idle lock is False while the dialog is up and gets back the value it
// had.
qint16 MyDialogBox(const QString &message, const QString &explanation, const QString &actionCaption,
                   const QString &cancelCaption, const QString &alternateCaption, qint16 icon,
                   QWidget *window, bool block);

} // namespace Fncts
