#pragma once
// A canvas control: an area of a window drawn only by its paint handler,
// all of it at every paint. It takes no keyboard focus.
#include <QWidget>
#include <functional>

class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent);

    // Draws the canvas, in its points.
    std::function<void(QPainter &)> Paint;

protected:
    void paintEvent(QPaintEvent *event) override;
};
