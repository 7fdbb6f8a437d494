/*
 * Keeps one list without duplicates: a window is appended the first time it is added, and its own
 * destroyed signal takes it out, so callers never remove one.
 */
#include "WindowList.h"

#include <QList>
#include <QWidget>

namespace Fncts {

namespace {

QList<QWidget *> &windows()
{
    static QList<QWidget *> list;
    return list;
}

} // namespace

void AddWindow(QWidget *window)
{
    if (windows().contains(window))
        return;
    windows() << window;
    QObject::connect(window, &QObject::destroyed, [window] { windows().removeAll(window); });
}

int WindowCount()
{
    return int(windows().size());
}

QWidget *Window(int index)
{
    return windows().value(index);
}

} // namespace Fncts
