#pragma once
// The program's one menu bar: File, Edit, Options and Help, built in code
// the first time it is asked for. The main window shows it above the board.
#include <QMenuBar>

class QAction;
class QMenu;

class Menubar1 : public QMenuBar
{
    Q_OBJECT
public:
    Menubar1();

private:
    void buildFichMenu();
    void buildEditMenu();
    void buildOptionsMenu();
    void buildAideMenu();
};

// The single menu bar, built on first use.
Menubar1 &menubar1();

namespace Menus {

// The item of that name anywhere in the bar, sub-menus included, or null;
// with an index, the member of that set. Looked up at every call.
QAction *item(const QString &name);
QAction *item(const QString &name, qint64 index);

// The enabled state every handler reads first; a missing item counts as
// disabled.
bool isEnabled(const QAction *item);

} // namespace Menus
