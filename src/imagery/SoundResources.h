#pragma once
// One getter per named sound: loads "<name>.wav" once, at its first use (its
// first play), and keeps it; a sound that failed to load stays absent (null).
#include "SoundNames.h"
#include "support/Sound.h"

#include <array>

namespace Sounds {

#define KOLVENDA_DECLARE_SOUND(name) SoundRef name();
KOLVENDA_SOUNDS(KOLVENDA_DECLARE_SOUND)
#undef KOLVENDA_DECLARE_SOUND

using Getter = SoundRef (*)();

// Every getter, in the order of the list of names.
#define KOLVENDA_SOUND_GETTER(name) name,
inline constexpr std::array All{KOLVENDA_SOUNDS(KOLVENDA_SOUND_GETTER)};
#undef KOLVENDA_SOUND_GETTER

// Gives every sound the volume (0..100): those loaded now at once, the
// others when their getter loads them. Loads none.
void setVolume(int volume);

} // namespace Sounds
