#pragma once
// One recipe per named sound, each a function of the sound's name that
// returns its finished 16-bit samples.
#include "imagery/SoundNames.h"

#include <cstdint>
#include <vector>

namespace recipes {

using Samples = std::vector<std::int16_t>;

#define KOLVENDA_DECLARE_RECIPE(name) Samples name();
KOLVENDA_SOUNDS(KOLVENDA_DECLARE_RECIPE)
#undef KOLVENDA_DECLARE_RECIPE

} // namespace recipes
