#include "ReservePositions.h"

#include <cmath>

namespace ReservePositions {

QString entry(qint64 colour, qint64 x, qint64 y)
{
    return QStringLiteral("%1,%2,%3").arg(colour).arg(x).arg(y);
}

qint16 field(const QString &entry, int index)
{
    bool ok = false;
    const double value = entry.section(QLatin1Char(','), index, index).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    return qint16(std::trunc(qBound(-32768.0, value, 32767.0)));
}

} // namespace ReservePositions
