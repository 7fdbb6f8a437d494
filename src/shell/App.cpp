#include "App.h"
#include "support/Globals.h"
#include "support/Localisation.h"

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

App &app()
{
    return *static_cast<App *>(QCoreApplication::instance());
}
