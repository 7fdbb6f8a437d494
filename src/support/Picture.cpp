#include "Picture.h"

#include <QPainter>
#include <algorithm>

namespace {

// What a picture without any representation gives for one.
const QImage &noImage()
{
    static const QImage none;
    return none;
}

} // namespace

Picture::Picture(QSize points)
    : mSize(points)
{
}

Picture::Picture(const std::vector<QImage> &representations)
{
    for (const QImage &image : representations)
        addRepresentation(image);
}

void Picture::addRepresentation(const QImage &image)
{
    if (image.isNull())
        return;
    QImage rep = image.format() == QImage::Format_ARGB32_Premultiplied
                     ? image
                     : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (mSize.isEmpty())
        mSize = rep.size();
    rep.setDevicePixelRatio(qreal(rep.width()) / mSize.width());
    mReps.push_back(rep);
    std::sort(mReps.begin(), mReps.end(), [](const QImage &a, const QImage &b) { return a.width() < b.width(); });
}

int Picture::maskGrey(int x, int y) const
{
    if (mReps.empty())
        return 255;
    const QImage &rep = mReps.front();
    const qreal density = rep.devicePixelRatio();
    const int px = int(x * density);
    const int py = int(y * density);
    if (x < 0 || y < 0 || px >= rep.width() || py >= rep.height())
        return 255;
    return 255 - qAlpha(rep.pixel(px, py));
}

const QImage &Picture::bestFor(qreal density) const
{
    if (mReps.empty())
        return noImage();
    for (const QImage &rep : mReps)
        if (rep.devicePixelRatio() >= density)
            return rep;
    return mReps.back();
}

void Picture::draw(QPainter &painter, const QPointF &topLeft) const
{
    if (mReps.empty())
        return;
    const QImage &rep = bestFor(painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    painter.drawImage(QRectF(topLeft, QSizeF(mSize)), rep);
}

namespace Fncts {

const QImage &GetPctDeSetImg(const Picture &picture, qint8 rank)
{
    if (picture.isEmpty())
        return noImage();
    return picture.representation(qBound(0, int(rank), picture.count() - 1));
}

} // namespace Fncts
