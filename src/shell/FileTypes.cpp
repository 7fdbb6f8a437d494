#include "FileTypes.h"
#include "support/Globals.h"

namespace FileTypes {

namespace {

QList<FileType> &types()
{
    static QList<FileType> list;
    return list;
}

FileType savedGame()
{
    return FileType{QStringLiteral("Doc Kolvenda"), QStringLiteral(".kolvenda"), QStringLiteral("Gsmm"),
                    QStringLiteral("public.text"), QString::fromLatin1(Fncts::Identifier)};
}

} // namespace

void Declare()
{
    if (types().isEmpty())
        types().append(savedGame());
}

const QList<FileType> &All()
{
    return types();
}

const FileType &MonApp()
{
    Declare();
    return types().first();
}

QString DialogFilter(const FileType &type)
{
    return type.name + QStringLiteral(" (*") + type.extension + QLatin1Char(')');
}

} // namespace FileTypes
