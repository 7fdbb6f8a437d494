#pragma once
// A multi-resolution picture: one size in points, one or more
// representations of it at different pixel densities (1x, 2x). Each
// representation carries its mask: black where opaque, white where
// transparent.
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPointF;

class Picture
{
public:
    Picture() = default;
    // A picture of `points` size with no representation yet.
    explicit Picture(QSize points);
    // A picture whose size in points is the first representation's pixel size.
    explicit Picture(const std::vector<QImage> &representations);

    QSize size() const { return mSize; }
    int width() const { return mSize.width(); }
    int height() const { return mSize.height(); }
    bool isEmpty() const { return mReps.empty(); }

    // Representations in order of increasing width; each has its device pixel
    // ratio set to its density. One added from a file, or to be made, is read
    // or made the first time it is asked for, so that a screen of one density
    // never spends time or memory on the other.
    int count() const { return int(mReps.size()); }
    const QImage &representation(int index) const { return loaded(mReps.at(index)); }
    // The width in pixels of a representation, known without reading or
    // making it.
    int pixelWidth(int index) const { return mReps.at(index).width; }
    void addRepresentation(const QImage &image);
    // A representation `density` times the size in points, read from the PNG
    // file at `path` when first asked for; one that cannot be read, or is of
    // another size, is the smallest one scaled up. The picture must have its
    // size already.
    void addRepresentationFile(const QString &path, int density);
    // A representation `width` pixels wide, made by `make` when first asked
    // for (and `make` dropped then); a null image made is the smallest
    // representation scaled up. The picture must have its size already.
    void addRepresentationMade(int width, std::function<QImage()> make);

    // Grey level (0 opaque .. 255 transparent) of the smallest
    // representation's mask at a point offset from the top-left corner;
    // 255 outside the picture.
    int maskGrey(int x, int y) const;

    // Draws the picture with its top-left corner at `topLeft` (points), from
    // the representation that suits the painter's density.
    void draw(QPainter &painter, const QPointF &topLeft) const;
    // The representation best suited to a density (1 or 2); a null image
    // when there is none.
    const QImage &bestFor(qreal density) const;

private:
    struct Representation
    {
        mutable QImage image; // null until made, for one made on demand
        mutable std::function<QImage()> make;
        int width = 0;
    };
    const QImage &loaded(const Representation &rep) const;
    void insert(Representation rep);

    QSize mSize;
    std::vector<Representation> mReps;
};

using PictureRef = std::shared_ptr<const Picture>;

// A PNG file read as PNG, without asking every image format plugin whether
// it is theirs; a null image when it cannot be read.
QImage readPng(const QString &path);

namespace Fncts {

// The representation of rank `rank` in order of increasing width: a rank
// below 0 gives the narrowest, one past the last the widest. A picture
// without any representation gives a null image.
const QImage &GetPctDeSetImg(const Picture &picture, qint8 rank);

} // namespace Fncts
