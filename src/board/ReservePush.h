#pragma once
// Making room in the reserve for a pawn dropped there: the other reserve
// pawns within 20 points of it move away, one point at a time, staying in the
// reserve box, the nearest first; each then makes room in turn for those
// settled before it.
#include <QList>
#include <QPoint>

namespace Board {

// The places the pawns at `pawns` (listed bottom sprite first) move to, in
// the same order, to make room for a pawn dropped at `drop`; a pawn that
// needs not move keeps its place. Places are in board points, 16-bit.
QList<QPoint> pushReserveApart(QPoint drop, const QList<QPoint> &pawns);

// Reserve places come from files a user can edit: one pawn takes at most
// this many steps and turns before it gives up and stays where it was.
// Eight paths across the box take far fewer.
inline constexpr int PushStepCap = 4096;

} // namespace Board
