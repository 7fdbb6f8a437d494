#pragma once
// Where things sit on the board, in points from the canvas's top-left corner,
// y growing downwards; a sprite's position is its centre.
#include <QPoint>
#include <QRect>

namespace Board {

inline constexpr int Width = 266;
inline constexpr int Height = 456;

// Row r (0..15, from the bottom) and position p (0..5); a 4-hole board uses
// positions 1..4.
constexpr int RowY(int r) { return 435 - 24 * r; }
constexpr int PosX(int p) { return 60 + 22 * p; }
inline constexpr int SecretY = 30;

// Peg display slot s (0..5) of row r: even slots on the upper line, odd ones
// on the lower; easy mode spreads the two lines apart sideways.
constexpr int PegX(int s, bool easy) { return 15 + 10 * (s / 2) + (easy ? (s % 2 == 0 ? -4 : 1) : 0); }
constexpr int PegY(int s, int r) { return (s % 2 == 0 ? 430 : 440) - 24 * r; }

// The drop zone and the check strip sit on the current row.
inline constexpr int DropZoneX = 115;

inline constexpr QPoint BoutonOkPos{232, Height - 30};
inline constexpr QPoint BoutonEffPos{232, Height - 66};
inline constexpr QPoint TrichePos{20, 30};
inline constexpr QPoint CombVPos{16, 16};
inline constexpr QPoint CapotRest{114, 30};
inline constexpr QPoint CapotLifted{114, -10};
// Where a player who has not cheated can move the cover while the game runs.
inline constexpr QRect CapotHoldingBox{QPoint(106, 23), QPoint(125, 41)};
// Where a cheater can move it.
inline constexpr QRect CapotCheatBox{QPoint(75, 23), QPoint(Width - 75, Height - 23)};
// Where it moves freely: in test mode, and once the game is over.
inline constexpr QRect CapotFreeBox{QPoint(-64, -10), QPoint(Width + 64, Height + 10)};
// A cover of the holding box released with the pointer beyond these lines
// nearly showed the secret.
constexpr bool CapotFarRelease(int x, int y) { return x < 6 || x > 225 || y > 141; }

// Area of the reserve pawns, edges included.
inline constexpr QRect ReserveBox{QPoint(207, 11), QPoint(255, 348)};
// A pawn released left of this or below this does not stay in the reserve.
inline constexpr int ReserveDropLeft = 197;
inline constexpr int ReserveDropBottom = 358;
// Where a double-click on a pawn of the current row releases it: in the reserve.
inline constexpr int ReserveReleaseX = 217;

// Where a sprite's centre stays while dragged: `margin` points inside the
// canvas's edges, edges included.
constexpr QRect InsideMargin(int margin) { return {QPoint(margin, margin), QPoint(Width - margin, Height - margin)}; }

// Home of the reserve pawn of reserve row m (1 at the bottom) and column k
// (1 left, 2 right), moved by r1 and r2 (each 0..9) so the pawns do not line
// up too neatly.
constexpr QPoint ReserveHome(int m, int k, int r1, int r2) { return {179 + 31 * k + r1, 360 - 33 * m + r2}; }

// The open rectangle of the current row's holes; empty once the game is over.
struct RowBand
{
    int xLo, xHi, yLo, yHi;
    bool contains(int x, int y) const { return xLo < x && x < xHi && yLo < y && y < yHi; }
    // Position of the hole under x, for a point of the band.
    int position(int x, int nbTrous) const { return (x - xLo) / 22 + (nbTrous == 4 ? 1 : 0); }
    // Centre x of the hole under x.
    int holeX(int x) const { return xLo + 22 * ((x - xLo) / 22) + 11; }
    // Centre y of the row.
    int rowY() const { return yLo + 11; }
};

constexpr RowBand CurrentRowBand(int noCoup, int nbTrous, bool gameOver)
{
    const int xLo = nbTrous == 4 ? 71 : 49;
    return {xLo, 22 * nbTrous + xLo - 1, 424 - 24 * noCoup, (gameOver ? 423 : 445) - 24 * noCoup};
}

} // namespace Board
