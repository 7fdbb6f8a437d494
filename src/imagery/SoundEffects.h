#pragma once
// The sound effects of the game and the board.
#include "SoundResources.h"

// Plays an effect without waiting for it, when sound effects are on. With
// sounds off the sound is not even loaded, so no sound server is contacted.
void playEffect(Sounds::Getter sound);
