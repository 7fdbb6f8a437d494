#pragma once
// The documents a launch is given on its command line (the file manager
// passes the one opened), read before the application object exists, as a
// later launch never makes one: what Qt would leave of the command line on
// the platform it would take, made absolute.
#include <QStringList>

namespace CommandLine {

QStringList documents(int argc, char **argv);

} // namespace CommandLine
