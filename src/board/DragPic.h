#pragma once
#include "support/Picture.h"

#include <QtGlobal>
#include <memory>

// One sprite of the board: a picture placed by its centre, tagged with its kind.
// Sprites are shared: the list and the canvas's references see one record.
class DragPic
{
public:
    PictureRef image;
    qint64 x = 0;
    qint64 y = 0;
    qint64 id = 0;
};

using DragPicRef = std::shared_ptr<DragPic>;

// Sprite kinds (DragPic::id). A pawn's id is its colour, IdPicPion..11.
inline constexpr qint16 IdPicPion = 0;
inline constexpr qint16 IdPicDecor = -1;          // holes and the secret's pawns: hit on their box alone
inline constexpr qint16 IdPicFiche = -2;          // a scoring peg
inline constexpr qint16 IdPicDropZoneCheck = -8;  // the check marks of the current row
inline constexpr qint16 IdPicDropZone = -9;       // the highlight of the current row
inline constexpr qint16 IdPicBoutonOk = -10;
inline constexpr qint16 IdPicBoutonEff = -11;
inline constexpr qint16 IdPicCapot = -12;         // the cover over the secret
inline constexpr qint16 IdPicTriche = -13;        // the cheat badge
inline constexpr qint16 IdPicCombV = -14;         // the badge of a secret not drawn at random
