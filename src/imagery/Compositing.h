#pragma once
// Laying one picture over every representation of another.
#include "support/Picture.h"

namespace Pictures {

// A new picture: `overlay` laid on every representation of `base`, its
// source rectangle (points of the overlay) drawn into the destination
// rectangle (points of the base). Null without a base; a missing overlay
// lays nothing.
PictureRef Composite(const PictureRef &base, const PictureRef &overlay, qint16 destX, qint16 destY, qint16 destW,
                     qint16 destH, qint16 srcX, qint16 srcY, qint16 srcW, qint16 srcH);

} // namespace Pictures
