#include "PictureResources.h"
#include "shell/WinMain.h"

// Stand-ins until the compositing of letters, symbols and covers arrives.
PictureRef WinMain::RetPion(int set, int colour) const
{
    Q_UNUSED(set);
    return Pictures::Open(QStringLiteral("PionCoul_") + QChar(u'A' + qBound(0, colour, 11)));
}

PictureRef WinMain::RetFiche(int value) const
{
    return value == 1 ? Pictures::FicheN() : Pictures::FicheB();
}

PictureRef WinMain::CreerCapot() const
{
    return Pictures::CapotGris();
}
