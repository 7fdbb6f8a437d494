#include "LockedLabel.h"

#include <QResizeEvent>

LockedLabel::LockedLabel(QWidget *parent)
    : QLabel(parent)
{
    parent->installEventFilter(this);
}

bool LockedLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->oldSize().isValid()) {
            const int dw = resize->size().width() - resize->oldSize().width();
            const int dh = resize->size().height() - resize->oldSize().height();
            QRect g = geometry();
            if (LockRight && LockLeft)
                g.setWidth(g.width() + dw);
            else if (LockRight)
                g.translate(dw, 0);
            if (LockBottom && LockTop)
                g.setHeight(g.height() + dh);
            else if (LockBottom)
                g.translate(0, dh);
            setGeometry(g);
        }
    }
    return QLabel::eventFilter(watched, event);
}
