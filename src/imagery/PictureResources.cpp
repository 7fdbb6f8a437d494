#include "PictureResources.h"
#include "support/Seams.h"

#include <QFileInfo>

namespace Pictures {

PictureRef Open(const QString &name)
{
    const QString base = Seams::resourceFolder() + QLatin1Char('/') + name;
    const QImage one = readPng(base + QStringLiteral(".png"));
    if (one.isNull())
        return nullptr;
    auto picture = std::make_shared<Picture>(one.size());
    picture->addRepresentation(one);
    const QString two = base + QStringLiteral("@2x.png");
    if (QFileInfo::exists(two))
        picture->addRepresentationFile(two, 2);
    return picture;
}

#define KOLVENDA_DEFINE_PICTURE(name)                         \
    PictureRef name()                                         \
    {                                                         \
        static PictureRef slot;                               \
        if (!slot)                                            \
            slot = Open(QStringLiteral(#name));               \
        return slot;                                          \
    }
KOLVENDA_PICTURES(KOLVENDA_DEFINE_PICTURE)
#undef KOLVENDA_DEFINE_PICTURE

} // namespace Pictures
