// Laying one picture over every representation of another.
#include "Compositing.h"

#include <QPainter>

namespace {

// A working copy in plain pixels: with a density of 1 the painter draws
// pixel for pixel and nothing is scaled twice.
QImage inPixels(const QImage &image)
{
    QImage copy = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    copy.setDevicePixelRatio(1);
    return copy;
}

QImage transparent(QSize pixels, const QImage &resolutionOf)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(resolutionOf.dotsPerMeterX());
    image.setDotsPerMeterY(resolutionOf.dotsPerMeterY());
    return image;
}

// The overlay as it is laid on a representation K times its point size:
// with as many representations as the base, its own representation i cut to
// (or padded to) K times its size; otherwise the whole overlay scaled.
QImage overlayCopy(const Picture &overlay, int i, bool sameCount, int k, const QImage &resolutionOf)
{
    const QSize pixels = overlay.size() * k;
    const QImage rep =
        overlay.isEmpty() ? QImage() : inPixels(sameCount ? overlay.representation(i) : overlay.bestFor(k));
    // One of the size wanted is laid as it is: a copy of a large overlay (the
    // cover's text) costs fresh memory at every start.
    if (rep.size() == pixels)
        return rep;
    QImage copy = transparent(pixels, resolutionOf);
    if (rep.isNull() || copy.isNull())
        return copy;
    QPainter painter(&copy);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (sameCount)
        painter.drawImage(QPoint(0, 0), rep, copy.rect().intersected(rep.rect()));
    else
        painter.drawImage(QPoint(0, 0), rep.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return copy;
}

// Representation `i` of `base` with the overlay laid on it.
QImage laidOn(const Picture &base, int i, const PictureRef &overlay, const QRect &destPoints, const QRect &sourcePoints)
{
    const QImage &rep = base.representation(i);
    QImage image = inPixels(rep);
    const int k = qRound(double(rep.width()) / base.width());
    if (overlay) {
        const QImage copy = overlayCopy(*overlay, i, overlay->count() == base.count(), k, rep);
        const QRect source(sourcePoints.topLeft() * k, sourcePoints.size() * k);
        const QRect dest(destPoints.topLeft() * k, destPoints.size() * k);
        if (!source.isEmpty() && !dest.isEmpty()) {
            QPainter painter(&image);
            if (source.size() == dest.size()) {
                painter.drawImage(dest.topLeft(), copy, source);
            } else {
                // Shrinking by a third (the cover's text) needs area
                // averaging: a bilinear draw would alias.
                const QImage part = source == copy.rect() ? copy : copy.copy(source);
                painter.drawImage(dest.topLeft(),
                                  part.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
        }
    }
    return image;
}

} // namespace

namespace Pictures {

PictureRef Composite(const PictureRef &base, const PictureMaker &overlay, qint16 destX, qint16 destY, qint16 destW,
                     qint16 destH, qint16 srcX, qint16 srcY, qint16 srcW, qint16 srcH)
{
    // A missing base gives no picture; a missing overlay lays nothing.
    if (!base)
        return nullptr;
    auto result = std::make_shared<Picture>(base->size());
    const QRect dest(destX, destY, destW, destH);
    const QRect source(srcX, srcY, srcW, srcH);
    for (int i = 0; i < base->count(); ++i)
        result->addRepresentationMade(base->pixelWidth(i),
                                      [base, overlay, i, dest, source] { return laidOn(*base, i, overlay(), dest, source); });
    return result;
}

PictureRef Composite(const PictureRef &base, const PictureRef &overlay, qint16 destX, qint16 destY, qint16 destW,
                     qint16 destH, qint16 srcX, qint16 srcY, qint16 srcW, qint16 srcH)
{
    return Composite(base, PictureMaker([overlay] { return overlay; }), destX, destY, destW, destH, srcX, srcY, srcW,
                     srcH);
}

} // namespace Pictures
