#pragma once
// The documents a launch is given on its command line (the file manager
// passes the one opened), read before the application object exists, as a
// later launch never makes one: every argument but Qt's own options and
// their values, made absolute.
#include <QStringList>

namespace CommandLine {

QStringList documents(int argc, char **argv);

} // namespace CommandLine
