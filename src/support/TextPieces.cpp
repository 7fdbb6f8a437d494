#include "TextPieces.h"
#include "MsgBox.h"

#include <QStringList>

namespace Fncts {

QString FracTexte(const QString &text, qint16 n)
{
    if (n >= 1) {
        const QStringList pieces = text.split(QStringLiteral("¿%"));
        if (n <= pieces.size())
            return pieces.at(n - 1);
    }
    MsgBox(DevErrorText(QStringLiteral("FracTexte. Partie = ") + QString::number(n)
                        + QStringLiteral("\n \n") + text));
    return QString();
}

} // namespace Fncts
