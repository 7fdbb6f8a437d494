#pragma once
// The program's own windows that are open, in the order they were made.
// Qt's top-level list also holds menus, message boxes and hidden helpers.
class QWidget;

namespace Fncts {

// A window joins when it is made and leaves when it is destroyed.
void AddWindow(QWidget *window);
int WindowCount();
// The window of an index, or null.
QWidget *Window(int index);

} // namespace Fncts
