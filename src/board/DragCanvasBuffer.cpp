#include "DragCanvas.h"
#include "support/AppSettings.h"
#include "support/Globals.h"
#include "support/MsgBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Dots per metre of a resolution in pixels per inch.
int dotsPerMeter(int ppi)
{
    return qRound(ppi / 0.0254);
}

// A transparent picture on zeroed memory: the system gives its pages only as
// they are first drawn, which start-up does while it waits, rather than as
// they are filled. Null when it cannot be made.
QImage transparentImage(QSize pixels)
{
    if (pixels.isEmpty())
        return QImage();
    const qsizetype bytesPerLine = qsizetype(pixels.width()) * 4;
    void *bits = std::calloc(size_t(bytesPerLine) * size_t(pixels.height()), 1);
    if (!bits)
        return QImage();
    QImage image(static_cast<uchar *>(bits), pixels.width(), pixels.height(), bytesPerLine,
                 QImage::Format_ARGB32_Premultiplied, [](void *memory) { std::free(memory); }, bits);
    if (image.isNull())
        std::free(bits);
    return image;
}

} // namespace

void DragCanvas::PrepareBuffer()
{
    if (mBuffer.isNull()) {
        const int s = appSettings().EcrFdpi;
        QImage buffer = transparentImage(size() * s);
        if (!buffer.isNull()) {
            buffer.setDotsPerMeterX(dotsPerMeter(72 * s));
            buffer.setDotsPerMeterY(dotsPerMeter(72 * s));
            buffer.setDevicePixelRatio(s);
        }
        mBuffer = buffer;
    }
    if (mBuffer.isNull()) {
        failBuffer(QStringLiteral("PrepareBuffer, not enough memory !"));
        return;
    }
    const int s = appSettings().EcrFdpi;
    if (mBuffer.width() != width() * s || mBuffer.height() != height() * s)
        failBuffer(QStringLiteral("PrepareBuffer has not the good dimension !"));
}

// The board cannot be shown: end the program. The idle lock lets the main
// window's close through, which quits.
void DragCanvas::failBuffer(const QString &detail)
{
    Reset();
    Fncts::MsgBox(Fncts::DevErrorText(detail));
    Fncts::DrapMenu = true;
    window()->close();
}

void DragCanvas::drawSprite(QPainter &painter, const DragPic &pic) const
{
    if (!pic.image)
        return;
    const qint16 w = qint16(pic.image->width());
    const qint16 h = qint16(pic.image->height());
    const qint16 left = qint16(std::trunc(pic.x - w / 2.0));
    const qint16 top = qint16(std::trunc(pic.y - h / 2.0));
    pic.image->draw(painter, QPointF(left, top));
}

void DragCanvas::RafraichBuffer(bool lift)
{
    mDrawPending = mDrawingHeld;
    QPainter painter;
    if (!mBuffer.isNull() && !mDrawingHeld)
        painter.begin(&mBuffer);
    const bool drawing = painter.isActive();

    if (drawing) {
        if (const PictureRef &picture = backdrop(); picture && !picture->isEmpty()) {
            picture->draw(painter, QPointF(0, 0));
        } else {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRectF(0, 0, width(), height()), Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    }

    int cover = -1;
    int strip = -1;
    for (int i = 0; i < int(mPics.size()); ++i) {
        const DragPic *pic = mPics[i].get();
        if (lift && pic->id == IdPicCapot) {
            cover = i;
            continue;
        }
        if (lift && pic->id == IdPicDropZoneCheck) {
            strip = i;
            continue;
        }
        if (drawing)
            drawSprite(painter, *pic);
    }

    // The check marks lie over the pawns of the current row, the cover over
    // everything; the list keeps that order so that the hit test agrees.
    const auto raise = [this, drawing, &painter](int index) {
        DragPicRef pic = mPics[index];
        if (drawing)
            drawSprite(painter, *pic);
        if (index != int(mPics.size()) - 1) {
            mPics.erase(mPics.begin() + index);
            mPics.push_back(std::move(pic));
        }
    };
    if (strip >= 0) {
        raise(strip);
        if (cover > strip)
            --cover;
    }
    if (cover >= 0)
        raise(cover);

    update();
}

const PictureRef &DragCanvas::backdrop() const
{
    if (mBackdropSource)
        mBackdrop = std::exchange(mBackdropSource, nullptr)();
    return mBackdrop;
}

void DragCanvas::resumeDrawing()
{
    mDrawingHeld = false;
    // The last redraw left the list in the order it draws in.
    if (std::exchange(mDrawPending, false))
        RafraichBuffer(false);
}

void DragCanvas::paintEvent(QPaintEvent *)
{
    if (mBuffer.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QRectF(0, 0, width(), height()), mBuffer);
}
