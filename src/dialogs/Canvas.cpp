/*
 * Hands each paint event to the Paint handler; without one, nothing is drawn.
 */
#include "Canvas.h"

#include <QPainter>

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::paintEvent(QPaintEvent *)
{
    if (!Paint)
        return;
    QPainter painter(this);
    Paint(painter);
}
