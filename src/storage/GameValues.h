#pragma once
// Values that travel with a game or with the preferences file but live
// elsewhere: the colour permutation read back, and where the main window
// goes again.
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QtGlobal>
#include <array>

namespace GameValues {

// Whether the colour permutation read from a file or a paste can be used.
// With `check` False, or for a list that is not a permutation of 0..11, the
// list becomes the identity; twelve zeros (nothing was read) too, though the
// answer then stays True. Answers `check`, made False by a failed test.
bool checkColours(std::array<qint8, 12> &colours, bool check);

// Windows whose top lies higher than this are under the menu bar of the
// original platform: they are centred.
inline constexpr int LowestTop = 68;

// Where a window whose own area (its menu bar included) is of `window` size,
// within a frame of `frame` around it, stored at `stored` (the own area's
// top-left), goes on a display of `display` size: there, unless its frame
// starts left of the display, its own area above LowestTop, or its frame
// overflows the display; then its frame is centred. Answers the own area's
// top-left.
QPoint placeWindow(QPoint stored, QSize window, QMargins frame, QSize display);

} // namespace GameValues
