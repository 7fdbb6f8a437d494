#include "SpriteLists.h"
#include "PlainPictures.h"
#include "board/DragCanvas.h"

void addSprites(DragCanvas &canvas, const QList<int> &ids)
{
    const PictureRef picture = plainPicture(QSize(10, 10), Qt::red);
    for (int id : ids)
        canvas.AddPicture(picture, 30, 30, qint16(id));
}

QList<int> spriteIds(const DragCanvas &canvas)
{
    QList<int> ids;
    for (const DragPicRef &pic : canvas.mPics)
        ids << int(pic->id);
    return ids;
}
