#pragma once
// What a player reports to the author: the program, its version, what it was
// built for and with, and when.
#include <QString>

// When this copy was built: date, time and zone in UTC, each pair joined by
// a no-break space, "2026-12-16\u00a018:53\u00a0UTC".
QString buildStamp();

// "Kolvenda v.<version> built for <target> with <toolkit> on <build stamp>",
// made afresh at each use.
QString buildInformation();

// The subject of a mail to the author: "About " and the build information.
QString mailSubject();
