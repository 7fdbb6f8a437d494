#include "ControlNudges.h"
#include "Controls.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QSlider>

namespace Fncts {

namespace {

int nudgeOf(const QWidget *control)
{
    if (qobject_cast<const QLineEdit *>(control))
        return -1;
    if (qobject_cast<const QSlider *>(control))
        return 2;
    // Qt's up/down arrows come with their field, as a spin box.
    if (qobject_cast<const QAbstractSpinBox *>(control))
        return -1;
    return 0;
}

} // namespace

void DecPosCtrl(QWidget *window)
{
    for (QWidget *control : Controls::ofWindow(window)) {
        if (const int dy = nudgeOf(control))
            control->move(control->x(), control->y() + dy);
    }
}

} // namespace Fncts
