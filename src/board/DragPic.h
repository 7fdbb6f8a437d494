#pragma once
#include "support/Picture.h"

#include <QtGlobal>
#include <memory>

// One sprite of the board: a picture placed by its centre, tagged with its kind.
class DragPic
{
public:
    PictureRef image;
    qint64 x = 0;
    qint64 y = 0;
    qint64 id = 0;
};

using DragPicRef = std::shared_ptr<DragPic>;
