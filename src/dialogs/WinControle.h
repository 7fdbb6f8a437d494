#pragma once
#include <QImage>
#include <QWidget>

// The floating control window: the preview of the row being composed and
// the pegs it would get.
class WinControle : public QWidget
{
    Q_OBJECT
public:
    WinControle();

    // The preview, drawn in the canvas's points (212 × 22) at the screen
    // scale; the window paints it at its next refresh.
    QImage BufferWCtrl;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The single control window, created (and shown) on first use: reach it only
// while App::WinCtrlOpen is True.
WinControle &winControle();
