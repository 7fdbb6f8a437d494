#pragma once
// What a player reports to the author: the program, its version, what it was
// built for and with, and when.
#include <QString>

// "Kolvenda v.<version> built for <target> with <toolkit> on <build stamp>",
// made afresh at each use.
QString buildInformation();

// The subject of a mail to the author: "About " and the build information.
QString mailSubject();
