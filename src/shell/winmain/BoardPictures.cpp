// The board's pictures of the running game, made from its settings.
#include "imagery/CoverPicture.h"
#include "imagery/PawnPictures.h"
#include "shell/App.h"
#include "shell/WinMain.h"

#include <QAction>

PictureRef WinMain::RetPion(qint8 set, qint8 colour) const
{
    return Pictures::Pawn(set, colour, app().CoulLettr, app().CoulSymb);
}

PictureRef WinMain::RetFiche(qint8 value) const
{
    return Pictures::Peg(value);
}

// The level's name is the caption of its menu item.
PictureRef WinMain::CreerCapot() const
{
    const QAction *level = OptionsNiveau(NoNiveau);
    return Pictures::CoverPicture(NoSkin, Pictures::LevelCaption(level ? level->text() : QString(), ModeFacile),
                                  app().EcrFdpi);
}

QColor WinMain::GetCouleur(const QImage &surface, qint16 width, qint16 height, qint16 delta)
{
    return Pictures::MeanColour(surface, width, height, delta);
}
