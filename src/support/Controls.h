#pragma once
// What the program's windows need of their controls beyond Qt. A control is
// a named widget of a window (its objectName): Qt's own inner widgets,
// unnamed or named "qt_…", are parts of a control, not controls. The members
// of a control array share one name and are told apart by an index.
#include <QList>

class QWidget;

namespace Controls {

// The index of a control within its control array; -1 when it is in none.
int index(const QWidget *control);
void setIndex(QWidget *control, int index);

// Qt has no segmented button: the widget that plays one carries this mark.
bool isSegmentedButton(const QWidget *control);
void markSegmentedButton(QWidget *control);

// The user-interface controls of a window, in the window's order (the order
// they were made, a control before the controls inside it). The controls of
// another window inside it are not its own.
QList<QWidget *> ofWindow(const QWidget *window);

} // namespace Controls
