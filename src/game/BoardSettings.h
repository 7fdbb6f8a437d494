#pragma once
// The board settings a layout can be made of.
#include "GameState.h"

#include <algorithm>
#include <array>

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

// Replaces each out-of-range setting (holes, colours, level) by that of the
// largest board, with one beep each, so that a bad value never reaches the
// layout.
void repairBoardSettings(GameState &state);
