#pragma once
// The pictures of the pawns of each set and of the pegs.
#include "support/Picture.h"

// The body colour of letter and symbol pawns that keeps each pawn's own;
// the pawn colours are 0 to CoulMulti - 1.
inline constexpr qint8 CoulMulti = 12;

namespace Pictures {

// The pawn of a set (0..3) and a colour (0..11). Letter and symbol pawns lie
// on the body colour coulLettr or coulSymb, 12 keeping the pawn's own. A
// pawn that cannot be named is the cheat badge, after a developer message.
PictureRef Pawn(qint8 set, qint8 colour, qint8 coulLettr, qint8 coulSymb);
// The peg of a value (FicheNoire or FicheBlanche); likewise.
PictureRef Peg(qint8 value);

} // namespace Pictures
