#pragma once
// Values that travel with a game or with the preferences file but live
// elsewhere: the colour permutation read back, and where the main window
// goes again.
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

// Where a window of `window` size stored at `stored` goes on a display of
// `display` size: there, unless it starts left of or above the display (or
// above LowestTop) or overflows it; then centred.
QPoint placeWindow(QPoint stored, QSize window, QSize display);

} // namespace GameValues
