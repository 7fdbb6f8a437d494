#include "WinControle.h"
#include "support/AppSettings.h"

#include <QPainter>

namespace {

const QRect CanvControle(0, 26, 212, 22);

} // namespace

WinControle::WinControle(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setFixedSize(212, 78);
    const int scale = qMax<int>(1, appSettings().EcrFdpi);
    BufferWCtrl = QImage(CanvControle.size() * scale, QImage::Format_ARGB32_Premultiplied);
    BufferWCtrl.setDevicePixelRatio(scale);
    BufferWCtrl.fill(appSettings().CoulFondFctrl);
}

void WinControle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(CanvControle, BufferWCtrl);
}
