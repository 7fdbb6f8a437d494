#pragma once
// The cover over the secret: the skin's cover with the program's name and
// the level written on it.
#include "support/Picture.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace Pictures {

// The level's name (the caption of its menu item), followed by the easy
// mode's caption when easy mode is on; empty for a level without a name.
QString LevelCaption(const QString &levelName, bool easy);

// A new cover of `skin` with "Kolvenda" and `caption` written on it, in a
// darker tone of the cover's middle as seen at the screen scale `scale`. A
// skin outside 0..5 gives the grey cover after a developer message; a cover
// that cannot be opened gives the grey one, and without that a plain slab,
// so that the secret never shows.
PictureRef CoverPicture(qint8 skin, const QString &caption, qint8 scale);

// The mean colour of the 64-pixel square around the middle of a
// width x height area of `surface`, each component moved by `delta`;
// opaque. Reads beyond the picture take its nearest edge.
QColor MeanColour(const QImage &surface, qint16 width, qint16 height, qint16 delta);

} // namespace Pictures
