#pragma once
// Laying one picture over every representation of another.
#include "support/Picture.h"

#include <functional>

namespace Pictures {

// Makes a picture when called.
using PictureMaker = std::function<PictureRef()>;

// A new picture: the overlay laid on every representation of `base`, its
// source rectangle (points of the overlay) drawn into the destination
// rectangle (points of the base). Null without a base; a missing overlay
// lays nothing. Each representation is made the first time it is asked for,
// so a screen of one density never makes the other; the overlay is made
// then, and let go once made.
PictureRef Composite(const PictureRef &base, const PictureMaker &overlay, qint16 destX, qint16 destY, qint16 destW,
                     qint16 destH, qint16 srcX, qint16 srcY, qint16 srcW, qint16 srcH);
// The same with an overlay that exists already.
PictureRef Composite(const PictureRef &base, const PictureRef &overlay, qint16 destX, qint16 destY, qint16 destW,
                     qint16 destH, qint16 srcX, qint16 srcY, qint16 srcW, qint16 srcH);

} // namespace Pictures
