#include "DragCanvas.h"

DragCanvas::DragCanvas(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(266, 456);
    setFocusPolicy(Qt::NoFocus);
}
