#pragma once
// The tooltips of a window's controls kept in a table owned by the caller,
// so that they can be hidden and shown as a whole (the switch
// Fncts::AffHelpTag) and changed one by one.
#include <QStringList>

class QWidget;

namespace Fncts {

// An empty table is built: the tooltip of each control, then each control's
// key (its name, followed by its index within its control array when it has
// one), in the window's order; tooltips are cleared while the switch is off.
// With a built table and an empty `name`, every control shows its tooltip
// from the table (switch on) or none (switch off). With the key of one
// control as `name` (case ignored), that control's tooltip becomes `tip` in
// the table, and on the control while the switch is on.
QStringList CmAffMasqHelpTag(QWidget *window, QStringList table, const QString &name, const QString &tip);

} // namespace Fncts
