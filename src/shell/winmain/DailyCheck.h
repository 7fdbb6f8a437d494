#pragma once
// The rule of the automatic update check: at most once a day.
#include <QDateTime>

// True when the check is on and `today` falls on a later day than
// `previous`, days being counted from the start of 1970 in UTC.
bool isDailyCheckDue(bool autoCheck, const QDateTime &today, const QDateTime &previous);
