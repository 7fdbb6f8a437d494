#pragma once
// Builds the controls of a window one at a time, in the window's order (its
// focus order too): each named, at its place in the window's points.
#include <QString>
#include <QWidget>

template <class Control, class... Arguments>
Control *newControl(QWidget *window, const char *name, int left, int top, int width, int height,
                    const Arguments &...arguments)
{
    auto *control = new Control(window, arguments...);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}
