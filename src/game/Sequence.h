#pragma once
// What the timed sequences of the game and the board share: their sound
// effects, and the check that the idle lock is closed while they run.
#include "support/Sound.h"

#include <QString>

// Plays an effect without waiting for it, when sound effects are on.
void JouerEffet(const SoundRef &sound);

// A sequence holds the idle lock closed from its command to its last step:
// finding it open is reported (one beep, then "<routine>, DrapMenu should be
// False !") and the step goes on.
void VerifierVerrouFerme(const QString &routine);
