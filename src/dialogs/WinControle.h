#pragma once
#include <QImage>
#include <QWidget>

// The floating control window: the preview of the row being composed and
// the pegs it would get.
class WinControle : public QWidget
{
    Q_OBJECT
public:
    // A tool window that stays over `owner`.
    explicit WinControle(QWidget *owner);

    // The preview, drawn in the canvas's points (212 × 22) at the screen
    // scale; the window paints it at its next refresh.
    QImage BufferWCtrl;

protected:
    void paintEvent(QPaintEvent *event) override;
};
