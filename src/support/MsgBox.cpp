#include "MsgBox.h"
#include "Seams.h"

namespace Fncts {

void MsgBox(const QString &text)
{
    Seams::plainMessage(text);
}

QString DevErrorText(const QString &detail)
{
    return QStringLiteral("Error ! Please contact the authors.\n") + detail;
}

QString DevErrorLines(const QString &detail)
{
    return QStringLiteral("Error !\nPlease contact the authors.\n") + detail;
}

} // namespace Fncts
