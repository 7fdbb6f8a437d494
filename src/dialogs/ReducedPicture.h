#pragma once
// The pawn pictures shrunk to segment icons.
#include "support/Picture.h"

// A copy of `picture` at 16/22 of its size, its base size and each of its
// representations cut to whole points and pixels separately, each
// representation keeping its density. A picture without representations
// gives one without representations.
Picture EchellePict(const Picture &picture);
