#include "WinControle.h"
#include "shell/App.h"
#include "shell/WinMain.h"

#include <QPainter>
#include <QPointer>

namespace {

const QRect CanvControle(0, 26, 212, 22);

} // namespace

WinControle::WinControle()
    : QWidget(&winMain(), Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setFixedSize(212, 78);
    const int scale = qMax<int>(1, app().EcrFdpi);
    BufferWCtrl = QImage(CanvControle.size() * scale, QImage::Format_ARGB32_Premultiplied);
    BufferWCtrl.setDevicePixelRatio(scale);
    BufferWCtrl.fill(app().CoulFondFctrl);
}

void WinControle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(CanvControle, BufferWCtrl);
}

WinControle &winControle()
{
    static QPointer<WinControle> window;
    if (!window) {
        window = new WinControle;
        window->show();
    }
    return *window;
}
