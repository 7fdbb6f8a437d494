#include "App.h"
#include "support/Globals.h"
#include "support/Localisation.h"

#include <QWidget>

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    Fncts::DefAppEncod = QStringConverter::Utf8;
    Fncts::AlocaleProg.reset();
    setApplicationName(QStringLiteral("Kolvenda"));
    setApplicationVersion(QStringLiteral(KOLVENDA_VERSION));
    setOrganizationDomain(QStringLiteral("kolvenda.org"));
    setDesktopFileName(QString::fromLatin1(Identifier));
    Localisation::InstallTranslation();
}

void App::AddWindow(QWidget *window)
{
    if (mWindows.contains(window))
        return;
    mWindows << window;
    connect(window, &QObject::destroyed, this, [this, window] { mWindows.removeAll(window); });
}

App &app()
{
    return *static_cast<App *>(QCoreApplication::instance());
}
