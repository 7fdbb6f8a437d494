#include "shell/App.h"
#include "imagery/Compositing.h"
#include "support/Localisation.h"
#include "support/Seams.h"
#include "support/WindowList.h"

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    Seams::useDesktop();
    Fncts::DefAppEncod = QStringConverter::Utf8;
    Fncts::AlocaleProg.reset();
    setApplicationName(QStringLiteral("Kolvenda"));
    setApplicationVersion(QStringLiteral(KOLVENDA_VERSION));
    setOrganizationDomain(QStringLiteral("kolvenda.org"));
    setDesktopFileName(QString::fromLatin1(Identifier));
    Localisation::InstallTranslation();
}

PictureRef App::MyDrawSetPicts(const PictureRef &base, const PictureRef &overlay, qint16 destX, qint16 destY,
                               qint16 destW, qint16 destH, qint16 srcX, qint16 srcY, qint16 srcW,
                               qint16 srcH) const
{
    return Pictures::Composite(base, overlay, destX, destY, destW, destH, srcX, srcY, srcW, srcH);
}

void App::AddWindow(QWidget *window)
{
    Fncts::AddWindow(window);
}

int App::WindowCount() const
{
    return Fncts::WindowCount();
}

QWidget *App::Window(int index) const
{
    return Fncts::Window(index);
}

App &app()
{
    return *static_cast<App *>(QCoreApplication::instance());
}
