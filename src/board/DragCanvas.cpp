#include "DragCanvas.h"
#include "BoardGeometry.h"

#include <cstdlib>

DragCanvas::DragCanvas(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(Board::Width, Board::Height);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    // Pointer moves without a button set the pointer's shape; the right
    // button is the contextual click of a board press, not a menu.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void DragCanvas::AddPicture(const PictureRef &picture, qint16 x, qint16 y, qint16 id)
{
    auto pic = std::make_shared<DragPic>();
    pic->image = picture;
    pic->x = x;
    pic->y = y;
    pic->id = id;
    mPics.push_back(std::move(pic));
}

qint16 DragCanvas::PicIDNo(qint16 id) const
{
    for (int i = int(mPics.size()) - 1; i >= 0; --i)
        if (mPics[i]->id == id)
            return qint16(i);
    return -1;
}

void DragCanvas::BringToFront(qint16 index)
{
    if (index < 0 || size_t(index) >= mPics.size())
        return;
    DragPicRef pic = mPics[index];
    mPics.erase(mPics.begin() + index);
    mPics.push_back(std::move(pic));
    RafraichBuffer(false);
}

void DragCanvas::Reset()
{
    mDragging.reset();
    mDragNo = -1;
    mPics.clear();
}

qint16 DragCanvas::PicHitNo(qint16 x, qint16 y, bool boxOnly, bool skipCover) const
{
    for (int i = int(mPics.size()) - 1; i >= 0; --i) {
        const DragPic *pic = mPics[i].get();
        // A missing picture shows nothing and is never hit.
        if (!pic->image || pic->image->isEmpty())
            continue;
        if (pic->id == IdPicDropZone || pic->id == IdPicDropZoneCheck || (skipCover && pic->id == IdPicCapot))
            continue;
        const qint16 hw = qint16(pic->image->width() / 2);
        const qint16 hh = qint16(pic->image->height() / 2);
        if (std::abs(x - pic->x) >= hw || std::abs(y - pic->y) >= hh)
            continue;
        if (pic->id == IdPicDecor || boxOnly)
            return qint16(i);
        // The box is strict, so the offsets run from 1 and the first mask
        // column and row are never read.
        const qint64 column = qint16(x + hw) - pic->x;
        const qint64 row = qint16(y + hh) - pic->y;
        if (MaskHitValue >= pic->image->maskGrey(int(column), int(row)))
            return qint16(i);
    }
    return -1;
}
