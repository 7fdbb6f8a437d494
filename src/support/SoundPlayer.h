#pragma once
// The sound player: every sound effect of the program starts here.
#include "Sound.h"

namespace Fncts {

// Plays a sound through the rate limiter; with `wait`, returns once it has
// ended, no user input being handled meanwhile.
void PlayT(const SoundRef &sound, bool wait);

} // namespace Fncts
