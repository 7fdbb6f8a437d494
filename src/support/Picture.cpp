#include "Picture.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <utility>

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

namespace {

// Opaque pictures stay without alpha: they are drawn as a plain copy, and
// converting a large one costs more than it saves.
QImage drawable(const QImage &image)
{
    if (image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

void Picture::insert(Representation rep)
{
    const auto after = std::upper_bound(mReps.begin(), mReps.end(), rep.width,
                                        [](int width, const Representation &r) { return width < r.width; });
    mReps.insert(after, std::move(rep));
}

void Picture::addRepresentation(const QImage &image)
{
    if (image.isNull())
        return;
    QImage rep = drawable(image);
    if (mSize.isEmpty())
        mSize = rep.size();
    rep.setDevicePixelRatio(qreal(rep.width()) / mSize.width());
    const int width = rep.width();
    insert({rep, nullptr, width});
}

void Picture::addRepresentationFile(const QString &path, int density)
{
    if (mSize.isEmpty() || density < 1)
        return;
    const QSize pixels = mSize * density;
    addRepresentationMade(pixels.width(), [path, pixels] {
        const QImage image = readPng(path);
        return image.size() == pixels ? image : QImage();
    });
}

void Picture::addRepresentationMade(int width, std::function<QImage()> make)
{
    if (mSize.isEmpty() || width < 1 || !make)
        return;
    insert({QImage(), std::move(make), width});
}

const QImage &Picture::loaded(const Representation &rep) const
{
    if (rep.image.isNull() && rep.make) {
        // Made once: what it needed is let go.
        QImage image = std::exchange(rep.make, nullptr)();
        if (image.isNull()) {
            const QSize pixels = mSize * (rep.width / mSize.width());
            const QImage &smallest = loaded(mReps.front());
            image = smallest.isNull() ? QImage() : smallest.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (!image.isNull()) {
            rep.image = drawable(image);
            rep.image.setDevicePixelRatio(qreal(rep.width) / mSize.width());
        }
    }
    return rep.image.isNull() ? noImage() : rep.image;
}

int Picture::maskGrey(int x, int y) const
{
    if (mReps.empty())
        return 255;
    const QImage &rep = loaded(mReps.front());
    if (rep.isNull())
        return 255;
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
    for (const Representation &rep : mReps)
        if (rep.width >= density * mSize.width())
            return loaded(rep);
    return loaded(mReps.back());
}

void Picture::draw(QPainter &painter, const QPointF &topLeft) const
{
    if (mReps.empty())
        return;
    const QImage &rep = bestFor(painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    painter.drawImage(QRectF(topLeft, QSizeF(mSize)), rep);
}

QImage readPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

namespace Fncts {

const QImage &GetPctDeSetImg(const Picture &picture, qint8 rank)
{
    if (picture.isEmpty())
        return noImage();
    return picture.representation(qBound(0, int(rank), picture.count() - 1));
}

} // namespace Fncts
