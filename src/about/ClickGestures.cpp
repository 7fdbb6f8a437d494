/*
 * An event filter on one widget turns its mouse releases into calls of a stored callback. The
 * filter is a child of the widget it watches and goes with it. Presses and releases stop here,
 * while enter and leave events pass on to the widget after the cursor is set.
 */
#include "ClickGestures.h"

#include <QMouseEvent>
#include <QWidget>

bool releasedInside(const QPointF &at, const QSize &size)
{
    return at.x() >= 0 && at.x() <= size.width() && at.y() >= 0 && at.y() <= size.height();
}

ClickGestures::ClickGestures(QWidget *control, Pointer pointer, std::function<void()> released)
    : QObject(control)
    , mControl(control)
    , mPointer(pointer)
    , mReleased(std::move(released))
{
    control->installEventFilter(this);
}

bool ClickGestures::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mControl)
        return false;
    const bool link = mPointer == Pointer::Link;
    switch (event->type()) {
    case QEvent::Enter:
        if (link && mControl->isEnabled())
            mControl->setCursor(Qt::PointingHandCursor);
        return false;
    case QEvent::Leave:
        if (link)
            mControl->setCursor(Qt::ArrowCursor);
        return false;
    // A label leaves presses to its window, which would then receive the
    // release as well.
    case QEvent::MouseButtonPress:
    // The second press of a double click comes as this event; its release still runs the callback,
    // so two quick clicks run it twice.
    case QEvent::MouseButtonDblClick:
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
        if (link)
            mControl->setCursor(Qt::ArrowCursor);
        if (releasedInside(static_cast<QMouseEvent *>(event)->position(), mControl->size()))
            mReleased();
        event->accept();
        return true;
    default:
        return false;
    }
}
