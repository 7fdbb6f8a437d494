#include "shell/App.h"
#include "dialogs/WinControle.h"
#include "imagery/Compositing.h"
#include "shell/FileTypes.h"
#include "shell/WinMain.h"
#include "support/Localisation.h"
#include "support/Seams.h"
#include "support/WindowList.h"

#include <QScopedValueRollback>

void App::declareToPlatform()
{
    // Fractional scales reach the program as they are: the board's buffer
    // rounds them itself (1.4 draws at 1, 1.5 at 2).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    FileTypes::Declare();
}

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    Seams::useDesktop();
    // The readers of files and downloaded texts rely on these before any
    // window opens.
    Fncts::DefAppEncod = QStringConverter::Utf8;
    Fncts::AlocaleProg.reset();
    setApplicationName(QStringLiteral("Kolvenda"));
    setApplicationVersion(QStringLiteral(KOLVENDA_VERSION));
    setOrganizationDomain(QStringLiteral("kolvenda.org"));
    setDesktopFileName(QString::fromLatin1(Identifier));
    Localisation::InstallTranslation();
}

bool App::event(QEvent *event)
{
    if (event->type() != QEvent::Quit || !mOpened)
        return QApplication::event(event);
    // Refused until quitting is confirmed: the main window then closes
    // itself 10 ms later, and its close decides.
    if (winMain().Event_CancelClosing(true)) {
        event->ignore();
        return true;
    }
    // The control window, when open, takes the quit as such, not as a close
    // of its own.
    if (WinControle *control = openWinControle())
        control->closeRequest(true);
    const QScopedValueRollback<bool> inProgress(mQuitRequestInProgress, true);
    return QApplication::event(event);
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
