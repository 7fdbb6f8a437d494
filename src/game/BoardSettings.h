#pragma once
// The board settings a layout can be made of, and how settings out of range
// are brought back into it.
#include "GameState.h"

#include <algorithm>
#include <array>
#include <functional>

// The holes of a row, the colour counts and the levels a game can have, in
// the order the player is offered them.
inline constexpr std::array<qint16, 2> HoleCounts{4, 6};
inline constexpr std::array<qint16, 4> ColourCounts{6, 8, 10, 12};
inline constexpr std::array<qint16, 3> Levels{NivDebutant, NivNormal, NivExpert};

// The place of a value in one of the lists above; -1 when it is not there.
template <std::size_t N>
int indexIn(const std::array<qint16, N> &values, qint16 value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : int(found - values.begin());
}

// The two repairs of settings out of range, each its own: the board set-up
// gives a setting the largest board's value, the options menu's check marks
// the first of its list. A game read from a file has its check marks put in
// line before its board is set up; a pasted one has its board set up first.
enum class Repair { SetUp, OptionsMenu };

// Told of each setting about to be repaired: its name and the value found.
using RepairNotice = std::function<void(const char *name, qint16 found)>;

// Brings each out-of-range setting (holes, colours, level, in that order)
// into range as `repair` does it, telling `notice` first when it is given.
void bringIntoRange(GameState &state, Repair repair, const RepairNotice &notice = {});

// A copy of `game` with its settings brought into range, silently: the board
// that a game brought in from outside will be laid out on, which its secret
// and rows must fit.
GameState withSettingsInRange(const GameState &game, Repair repair);

// The board set-up's repair, with one beep for each setting replaced, so
// that a bad value never reaches the layout.
void repairBoardSettings(GameState &state);
