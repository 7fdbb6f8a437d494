#include "CommandLine.h"
#include "support/FileItems.h"

#include <QFile>
#include <functional>
#include <optional>

namespace {

// The parts of Qt that take their options out of the command line, in the
// order they read it: each reads what the ones before it left, so that what
// a later part would take as an option can be the value of an earlier
// part's.
enum class Reader {
    PlatformChoice, // QGuiApplication, as it chooses the platform
    PlatformPlugin, // the platform's plugin, as it starts: X11's alone takes options
    Core,           // QCoreApplication
    Gui,            // QGuiApplication
    Widgets,        // QApplication
};

// What an option takes with it.
enum class Value {
    None,
    Next,         // the next argument; last, the option is taken alone
    NextIfAny,    // the next argument; last, the option is left alone
    NextOrEquals, // as NextIfAny, or what follows "=" in the option itself
};

// Where Qt takes an option.
enum class Platforms {
    All,
    // While the platform is chosen: where its name so far begins with
    // "xcb". Later: where X11's platform plugin was tried.
    X11,
};

// The options of Qt 6.4 on Linux; Qt takes each after one dash or two.
struct QtOption
{
    const char *name;
    Reader reader;
    Value value;
    Platforms platforms;
};

constexpr QtOption QtOptions[] = {
    {"platformpluginpath", Reader::PlatformChoice, Value::Next, Platforms::All},
    {"platform", Reader::PlatformChoice, Value::Next, Platforms::All},
    {"platformtheme", Reader::PlatformChoice, Value::Next, Platforms::All},
    {"qwindowgeometry", Reader::PlatformChoice, Value::Next, Platforms::All},
    {"qwindowtitle", Reader::PlatformChoice, Value::Next, Platforms::All},
    {"qwindowicon", Reader::PlatformChoice, Value::Next, Platforms::All},
    {"geometry", Reader::PlatformChoice, Value::Next, Platforms::X11},
    {"title", Reader::PlatformChoice, Value::Next, Platforms::X11},
    {"icon", Reader::PlatformChoice, Value::Next, Platforms::X11},
    {"display", Reader::PlatformPlugin, Value::NextIfAny, Platforms::X11},
    {"name", Reader::PlatformPlugin, Value::NextIfAny, Platforms::X11},
    {"visual", Reader::PlatformPlugin, Value::NextIfAny, Platforms::X11},
    {"nograb", Reader::PlatformPlugin, Value::None, Platforms::X11},
    {"dograb", Reader::PlatformPlugin, Value::None, Platforms::X11},
    {"qmljsdebugger", Reader::Core, Value::NextOrEquals, Platforms::All},
    {"plugin", Reader::Gui, Value::Next, Platforms::All},
    {"reverse", Reader::Gui, Value::None, Platforms::All},
    {"session", Reader::Gui, Value::NextIfAny, Platforms::All},
    {"testability", Reader::Gui, Value::None, Platforms::All},
    {"style", Reader::Gui, Value::NextOrEquals, Platforms::All},
    {"stylesheet", Reader::Widgets, Value::NextOrEquals, Platforms::All},
    {"widgetcount", Reader::Widgets, Value::None, Platforms::All},
    {"qdevel", Reader::Widgets, Value::None, Platforms::All},
    {"qdebug", Reader::Widgets, Value::None, Platforms::All},
};

// How many arguments `option` takes from `argument` on, the one after it
// `last` or not: 0 when it is not that option or leaves it, 1 for the
// option alone (its value after "=" included), 2 with the next.
int lengthOf(const QtOption &option, const QByteArray &argument, bool last)
{
    const QByteArray name = '-' + QByteArray(option.name);
    if (argument == name) {
        switch (option.value) {
        case Value::None:
            return 1;
        case Value::Next:
            return last ? 1 : 2;
        case Value::NextIfAny:
        case Value::NextOrEquals:
            return last ? 0 : 2;
        }
    }
    return option.value == Value::NextOrEquals && argument.startsWith(name + '=') ? 1 : 0;
}

// What `reader` leaves of `arguments`. `onX11` tells, as each argument is
// read, whether the platform is X11's as the reader sees it; `valueTaken` is
// given each option taken with the next argument, and that argument.
QByteArrayList leftBy(Reader reader, const QByteArrayList &arguments, const std::function<bool()> &onX11,
                      const std::function<void(const QtOption &, const QByteArray &)> &valueTaken = {})
{
    QByteArrayList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QByteArray argument = arguments[i];
        if (argument.startsWith("--"))
            argument.remove(0, 1);
        const bool last = i + 1 == arguments.size();
        int length = 0;
        for (const QtOption &option : QtOptions) {
            if (option.reader != reader)
                continue;
            // Asked only of an argument that is one of X11's options.
            length = lengthOf(option, argument, last);
            if (length != 0 && option.platforms == Platforms::X11 && !onX11())
                length = 0;
            if (length == 2 && valueTaken)
                valueTaken(option, arguments[i + 1]);
            if (length != 0)
                break;
        }
        if (length == 0)
            left << arguments[i];
        else
            i += length - 1;
    }
    return left;
}

} // namespace

namespace CommandLine {

QStringList documents(int argc, char **argv, QtPlatform::Choice *chosen)
{
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << argv[i];

    // The platform is chosen as its options are read, from the name given
    // so far; the readers after it see the platform Qt then tries.
    QtPlatform::Choice platform = QtPlatform::fromEnvironment();
    arguments = leftBy(
        Reader::PlatformChoice, arguments, [&] { return platform.names.startsWith("xcb"); },
        [&](const QtOption &option, const QByteArray &value) {
            if (qstrcmp(option.name, "platform") == 0)
                platform.names = value;
            else if (qstrcmp(option.name, "platformpluginpath") == 0)
                platform.pluginFolder = QFile::decodeName(value);
        });
    // Looked for only when an argument is one of X11's options: it reads
    // every platform plugin's description.
    std::optional<bool> x11;
    const auto triesX11 = [&] {
        if (!x11)
            x11 = QtPlatform::triesX11(platform);
        return *x11;
    };
    arguments = leftBy(Reader::PlatformPlugin, arguments, triesX11,
                       [&](const QtOption &option, const QByteArray &value) {
                           if (qstrcmp(option.name, "display") == 0)
                               platform.x11Display = value;
                       });
    for (const Reader reader : {Reader::Core, Reader::Gui, Reader::Widgets})
        arguments = leftBy(reader, arguments, triesX11);
    if (chosen)
        *chosen = platform;

    QStringList documents;
    for (const QByteArray &argument : std::as_const(arguments))
        documents << Fncts::FromCurrentFolder(QFile::decodeName(argument));
    return documents;
}

} // namespace CommandLine
