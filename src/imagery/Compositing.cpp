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
    QImage copy = transparent(overlay.size() * k, resolutionOf);
    if (overlay.isEmpty() || copy.isNull())
        return copy;
    QPainter painter(&copy);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (sameCount) {
        const QImage rep = inPixels(overlay.representation(i));
        painter.drawImage(QPoint(0, 0), rep, copy.rect().intersected(rep.rect()));
    } else {
        const QImage rep = inPixels(overlay.bestFor(k));
        painter.drawImage(QPoint(0, 0), rep.scaled(copy.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return copy;
}

} // namespace

namespace Pictures {

PictureRef Composite(const PictureRef &base, const PictureRef &overlay, qint16 destX, qint16 destY, qint16 destW,
                     qint16 destH, qint16 srcX, qint16 srcY, qint16 srcW, qint16 srcH)
{
    // A missing base gives no picture; a missing overlay lays nothing.
    if (!base)
        return nullptr;
    auto result = std::make_shared<Picture>(base->size());
    const bool sameCount = overlay && overlay->count() == base->count();
    for (int i = 0; i < base->count(); ++i) {
        const QImage &rep = base->representation(i);
        QImage image = inPixels(rep);
        const int k = qRound(double(rep.width()) / base->width());
        if (overlay) {
            const QImage copy = overlayCopy(*overlay, i, sameCount, k, rep);
            const QRect source(srcX * k, srcY * k, srcW * k, srcH * k);
            const QRect dest(destX * k, destY * k, destW * k, destH * k);
            if (!source.isEmpty() && !dest.isEmpty()) {
                QPainter painter(&image);
                if (source.size() == dest.size()) {
                    painter.drawImage(dest.topLeft(), copy, source);
                } else {
                    // Shrinking by a third (the cover's text) needs area
                    // averaging: a bilinear draw would alias.
                    painter.drawImage(dest.topLeft(), copy.copy(source).scaled(dest.size(), Qt::IgnoreAspectRatio,
                                                                               Qt::SmoothTransformation));
                }
            }
        }
        result->addRepresentation(image);
    }
    return result;
}

} // namespace Pictures
