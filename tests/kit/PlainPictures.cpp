#include "PlainPictures.h"

#include <QImage>

namespace {

QImage filled(QSize pixels, const QColor &colour)
{
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

PictureRef plainPicture(QSize points, const QColor &colour, const QColor &colour2x)
{
    std::vector<QImage> reps{filled(points, colour)};
    if (colour2x.isValid())
        reps.push_back(filled(points * 2, colour2x));
    return std::make_shared<const Picture>(reps);
}

PictureRef patternPicture(QSize points, const std::function<QColor(int x, int y)> &at)
{
    QImage image(points, QImage::Format_ARGB32);
    for (int y = 0; y < points.height(); ++y)
        for (int x = 0; x < points.width(); ++x)
            image.setPixelColor(x, y, at(x, y));
    return std::make_shared<const Picture>(std::vector<QImage>{image});
}
