#include "IdleLock.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Ticks.h"

namespace Fncts {

void checkIdleLockClosed(const QString &routine)
{
    if (DrapMenu) {
        BeepNbT(1);
        MsgBox(DevErrorText(routine + QStringLiteral(", DrapMenu should be False !")));
    }
}

} // namespace Fncts
