#pragma once
// A sheet of every picture at 1x and 2x, on a checkerboard that shows their
// transparency, followed by a board of each skin laid out like the game's,
// for people to review the art.
#include "Catalogue.h"

#include <QImage>
#include <QMap>

// The pictures drawn at 1x and 2x, by name.
struct Rendered
{
    QImage one;
    QImage two;
};

QImage contactSheet(const std::vector<Art> &arts, const QMap<QString, Rendered> &pictures);
