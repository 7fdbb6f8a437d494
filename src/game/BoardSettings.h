#pragma once
// The board settings a layout can be made of.
#include "GameState.h"

// Replaces each out-of-range setting (holes, colours, level) by that of the
// largest board, with one beep each, so that a bad value never reaches the
// layout.
void repairBoardSettings(GameState &state);
