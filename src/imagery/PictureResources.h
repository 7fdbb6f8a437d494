#pragma once
// One getter per named picture: opens the picture on first use and keeps it.
// A picture that cannot be opened is null, and the next call tries again.
#include "PictureNames.h"
#include "support/Picture.h"

#include <QString>

namespace Pictures {

#define KOLVENDA_DECLARE_PICTURE(name) PictureRef name();
KOLVENDA_PICTURES(KOLVENDA_DECLARE_PICTURE)
#undef KOLVENDA_DECLARE_PICTURE

// Opens the picture of a name from the resources folder: "<name>.png" and,
// when present, "<name>@2x.png", which is read only once something asks for
// that density. Null when there is no 1x file.
PictureRef Open(const QString &name);

} // namespace Pictures
