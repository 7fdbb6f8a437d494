#pragma once
// One getter per named sound: loads "<name>.wav" once, on first use, and
// keeps it; a sound that failed to load stays absent (null).
#include "SoundNames.h"
#include "support/Sound.h"

namespace Sounds {

#define KOLVENDA_DECLARE_SOUND(name) SoundRef name();
KOLVENDA_SOUNDS(KOLVENDA_DECLARE_SOUND)
#undef KOLVENDA_DECLARE_SOUND

} // namespace Sounds
