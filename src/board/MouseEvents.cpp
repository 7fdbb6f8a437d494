// Qt's mouse events turned into the board's. A press that the board takes
// is followed by its drags and its release, and only the button that began
// it ends it; a press the board refuses gets nothing more. Qt sends a
// double-click in place of the second press of a pair: it is that press, and
// the board's double-click runs once its release has been handled.
#include "DragCanvas.h"
#include "support/AppSettings.h"
#include "support/Globals.h"

#include <QMouseEvent>
#include <QtMath>
#include <utility>

namespace {

QPoint boardPoint(const QMouseEvent *event)
{
    return {qFloor(event->position().x()), qFloor(event->position().y())};
}

// The buttons of a board press: the main one, and the contextual click.
bool pressesTheBoard(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton;
}

} // namespace

void DragCanvas::mousePressEvent(QMouseEvent *event)
{
    // Another press of the held button: the release of the first one was lost.
    if (mTrackedButton != Qt::NoButton && event->button() == mTrackedButton)
        endLostPress();
    if (mTrackedButton != Qt::NoButton || !pressesTheBoard(event->button()))
        return;
    mPointer = boardPoint(event);
    mContextualClick = event->button() == Qt::RightButton;
    // A press that comes while another board interaction runs gets its
    // release too, which that interaction's own end does not wait for.
    const bool underWay = appSettings().OpEnCours;
    if (Event_MouseDown(mPointer.x(), mPointer.y())) {
        mTrackedButton = event->button();
        mPressBegan = !underWay;
    }
}

void DragCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        mDoubleClickPending = true;
        mDoubleClickAt = boardPoint(event);
    }
}

void DragCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = boardPoint(event);
    if (mTrackedButton != Qt::NoButton) {
        mPointer = at;
        Event_MouseDrag(at.x(), at.y());
    } else if (event->buttons() == Qt::NoButton) {
        Event_MouseMove(at.x(), at.y());
    }
}

void DragCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = boardPoint(event);
    if (event->button() == mTrackedButton)
        endTrackedPress(at, false);
    if (mDoubleClickPending && event->button() == Qt::LeftButton) {
        mDoubleClickPending = false;
        Event_DoublePressed(mDoubleClickAt.x(), mDoubleClickAt.y());
    }
}

void DragCanvas::leaveEvent(QEvent *)
{
    Event_MouseExit();
}

// A window that loses its activation mid-press (another window, or the
// window manager, took the mouse), that is hidden, or whose grab of the
// mouse is broken gets no release: the press ends there.
bool DragCanvas::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::UngrabMouse:
        if (mTrackedButton != Qt::NoButton)
            endLostPress();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void DragCanvas::endLostPress()
{
    mDoubleClickPending = false;
    endTrackedPress(mPointer, true);
}

void DragCanvas::abandonPress()
{
    if (!appSettings().OpEnCours)
        return;
    mDoubleClickPending = false;
    mTrackedButton = Qt::NoButton;
    mPressBegan = false;
    cancelPress();
}

void DragCanvas::endTrackedPress(QPoint at, bool lost)
{
    // Cleared first: the release may open a dialog, which takes the mouse.
    mTrackedButton = Qt::NoButton;
    const bool began = std::exchange(mPressBegan, false);
    if (began && appSettings().OpEnCours) {
        // The buttons act only when the player lets go over them.
        const bool button = mDragging && (mDragging->id == IdPicBoutonOk || mDragging->id == IdPicBoutonEff);
        // Something closed the lock in the middle of the press: the press
        // ends all the same, undone, or every later press, key and command
        // would be refused.
        const bool lockClosed = !Fncts::DrapMenu;
        if (lockClosed || (lost && button)) {
            cancelPress();
            if (!lockClosed)
                EvMouseMove(qint16(at.x()), qint16(at.y()));
            return;
        }
    }
    Event_MouseUp(at.x(), at.y());
}
