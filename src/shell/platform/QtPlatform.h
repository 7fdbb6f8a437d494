#pragma once
// The platform Qt's application object would take, told before one is made
// (a later launch never makes one): the options Qt takes out of the command
// line depend on it.
#include <QByteArray>
#include <QString>

namespace QtPlatform {

// The platforms Qt is told to try, in order, and the folder where it looks
// first for their plugins.
struct Choice
{
    // Names separated by ';', each possibly followed by its plugin's
    // arguments after ':'.
    QByteArray names;
    QString pluginFolder;
};

// The choice the environment makes, before the command line has its say:
// QT_QPA_PLATFORM, else Qt's default for the session.
Choice fromEnvironment();

// Qt tries its X11 platform on this choice: it comes before any platform
// that is installed and would start.
bool triesX11(const Choice &choice);

} // namespace QtPlatform
