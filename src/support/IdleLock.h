#pragma once
// The check every step of a running sequence makes on the idle lock.
#include <QString>

namespace Fncts {

// A sequence holds the idle lock closed from its command to its last step:
// finding it open is reported (one beep, then "<routine>, DrapMenu should be
// False !") and the step goes on.
void checkIdleLockClosed(const QString &routine);

} // namespace Fncts
