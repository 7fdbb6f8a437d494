#pragma once
// Audible feedback and the only waits inside a handler.
#include "Sound.h"
#include <QtGlobal>

namespace Fncts {

// n system beeps, 10 ticks apart.
void BeepNbT(qint16 n);
// Waits `ticks` ticks (1/60 s) without processing events.
void Pause(quint16 ticks, bool pump);
// Plays a sound through the rate limiter; with `wait`, returns once it has ended.
void PlayT(const SoundRef &sound, bool wait);

} // namespace Fncts
