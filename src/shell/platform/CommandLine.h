#pragma once
// The documents a launch is given on its command line (the file manager
// passes the one opened), read before the application object exists, as a
// later launch never makes one: what Qt would leave of the command line on
// the platform it would take, made absolute.
#include "QtPlatform.h"

#include <QStringList>

namespace CommandLine {

// `platform`, when given, is told what Qt would try as the command line
// leaves it: the environment's choice, -platform, -platformpluginpath and
// X11's -display.
QStringList documents(int argc, char **argv, QtPlatform::Choice *platform = nullptr);

} // namespace CommandLine
