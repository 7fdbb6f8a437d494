#include "CommandLine.h"

#include <QDir>
#include <QFile>

namespace {

// The options Qt documents for a program with widgets, each with whether
// it takes a value: the next argument, or one given after "=". Qt takes
// them after one dash or two.
struct QtOption
{
    const char *name;
    bool takesValue;
};

constexpr QtOption QtOptions[] = {
    {"platform", true},      {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},            {"display", true},       {"geometry", true},
    {"style", true},         {"stylesheet", true},         {"widgetcount", false},
};

// The arguments `argument` stands for as one of Qt's options: 0 when it is
// none, 2 when its value is the next argument.
int optionLength(QByteArray argument)
{
    if (argument.startsWith("--"))
        argument.remove(0, 1);
    if (!argument.startsWith('-'))
        return 0;
    for (const QtOption &option : QtOptions) {
        const QByteArray name = '-' + QByteArray(option.name);
        if (argument == name)
            return option.takesValue ? 2 : 1;
        if (option.takesValue && argument.startsWith(name + '='))
            return 1;
    }
    return 0;
}

} // namespace

namespace CommandLine {

QStringList documents(int argc, char **argv)
{
    QStringList documents;
    for (int i = 1; i < argc; ++i) {
        if (const int length = optionLength(argv[i])) {
            i += length - 1;
            continue;
        }
        documents << QDir::current().absoluteFilePath(QFile::decodeName(argv[i]));
    }
    return documents;
}

} // namespace CommandLine
