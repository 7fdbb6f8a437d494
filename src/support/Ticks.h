#pragma once
// Beeps and the only waits inside a handler, both counted in ticks (1/60 s).
#include <QtGlobal>

namespace Fncts {

// n system beeps, 10 ticks apart.
void BeepNbT(qint16 n);
// Waits `ticks` ticks without processing events.
void Pause(quint16 ticks, bool pump);

} // namespace Fncts
