/*
 * Shrinks a picture by redrawing each of its images, in order, onto a smaller transparent canvas
 * with smooth scaling.
 */
#include "ReducedPicture.h"

#include <QPainter>

namespace {

int reduced(int length)
{
    // The cast drops the fraction: 22 gives 16, 24 gives 17 (from 17.45), and 1 gives 0.
    return int(length * 16 / 22.0);
}

} // namespace

Picture EchellePict(const Picture &picture)
{
    Picture result(QSize(reduced(picture.width()), reduced(picture.height())));
    for (int i = 0; i < picture.count(); ++i) {
        const QImage &representation = picture.representation(i);
        QImage image(reduced(representation.width()), reduced(representation.height()),
                     QImage::Format_ARGB32_Premultiplied);
        // A new QImage's pixels are uninitialised, and the drawing blends over them.
        image.fill(Qt::transparent);
        image.setDotsPerMeterX(representation.dotsPerMeterX());
        image.setDotsPerMeterY(representation.dotsPerMeterY());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(image.rect()), representation, QRectF(representation.rect()));
        painter.end();
        result.addRepresentation(image);
    }
    return result;
}
