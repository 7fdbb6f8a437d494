/*
 * Compares whole day numbers rather than elapsed hours, so two minutes across midnight UTC are
 * enough.
 */
#include "DailyCheck.h"

#include <cmath>

namespace {

constexpr qint64 SecondsPerDay = 86400;

qint64 dayOf(const QDateTime &t)
{
    // Rounding down puts second -1 in day -1, where integer division would give day 0.
    return qint64(std::floor(double(t.toSecsSinceEpoch()) / SecondsPerDay));
}

} // namespace

bool isDailyCheckDue(bool autoCheck, const QDateTime &today, const QDateTime &previous)
{
    return autoCheck && today.isValid() && previous.isValid() && dayOf(today) - dayOf(previous) > 0;
}
