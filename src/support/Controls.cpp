#include "Controls.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *indexProperty = "kolvendaControlIndex";
constexpr const char *segmentedProperty = "kolvendaSegmentedButton";

bool isControl(const QWidget *widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void collect(const QObject *parent, QList<QWidget *> &controls)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        if (isControl(widget))
            controls << widget;
        collect(widget, controls);
    }
}

} // namespace

namespace Controls {

int index(const QWidget *control)
{
    const QVariant value = control->property(indexProperty);
    return value.isValid() ? value.toInt() : -1;
}

void setIndex(QWidget *control, int index)
{
    control->setProperty(indexProperty, index);
}

bool isSegmentedButton(const QWidget *control)
{
    return control->property(segmentedProperty).toBool();
}

void markSegmentedButton(QWidget *control)
{
    control->setProperty(segmentedProperty, true);
}

QList<QWidget *> ofWindow(const QWidget *window)
{
    QList<QWidget *> controls;
    if (window)
        collect(window, controls);
    return controls;
}

} // namespace Controls
