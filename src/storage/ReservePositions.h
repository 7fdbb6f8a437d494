#pragma once
// The places of the reserve pawns as they are kept between a read of a file
// and the next board set-up: "colour,x,y" per pawn.
#include <QString>

namespace ReservePositions {

// The entry of a pawn of `colour` centred at (x, y): "3,231,120".
QString entry(qint64 colour, qint64 x, qint64 y);

// Field `index` (0 colour, 1 x, 2 y) of an entry: a decimal number truncated
// toward zero. The list comes from a file the user can edit, so anything else
// (not a number, beyond 16 bits) reads as 0, a place outside the reserve.
qint16 field(const QString &entry, int index);

} // namespace ReservePositions
