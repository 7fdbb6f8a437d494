// Start-up: the main window's opening, which reads the preferences and sets
// up the board while the window is hidden, and the end of start-up 50 ms
// later, which shows it.
#include "about/WinInfos.h"
#include "board/DragCanvas.h"
#include "dialogs/WinControle.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/winmain/DailyCheck.h"
#include "storage/FileReplacement.h"
#include "support/DataFolder.h"
#include "support/FileItems.h"
#include "support/Globals.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/Ticks.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// Room the first display keeps around the window, in points.
constexpr int ScreenMargin = 60;

// `window`: the window's whole size, the menu bar above the board included.
bool screenHoldsTheWindow(QSize window)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return false;
    const QSize screen = screens.first()->size();
    return screen.width() - ScreenMargin >= window.width() && screen.height() - ScreenMargin >= window.height();
}

} // namespace

void WinMain::Event_Opening()
{
    App &a = app();
    a.DrapOkQuit = false;
    a.DateDuJour = QDateTime::currentDateTime();
    mTimerDoEv.setInterval(10);
    Fncts::DrapMenu = false;
    a.OpEnCours = false;
    DrapCopyCheck = false;
    TricheTest = false;

    // The window is hidden: its frame is known only when it was shown before.
    if (!screenHoldsTheWindow(frameGeometry().size())) {
        failStartUp(QStringLiteral("The screen size is too small."));
        return;
    }
    if (!Fncts::DefDossAppDataPref()) {
        failStartUp(QStringLiteral("Impossible to create the Preferences folder."));
        return;
    }

    // Writes of the preferences file cut short by a killed program leave
    // their temporary files; they would pile up, launch after launch.
    FileReplacement::removeLeftovers(Fncts::DossierPref.absoluteFilePath(), QString::fromUtf8(Fncts::PrefsFileName));
    const bool restored =
        a.PrefsLire(Fncts::Child_f(Fncts::DossierPref, QString::fromUtf8(Fncts::PrefsFileName), true), true);
    CanvPlateau()->holdDrawing();
    a.MajMenuOptions();
    Initialisation(!restored, TireCombHasard);
    DebCoup = isOver() ? NoCoup : 0;
    if (a.WinCtrlOpen)
        winControle();

    ThrNo = ThrNoFinOpen;
    ThrPd1 = restored;
    armStepTimer(50);
    // The board is drawn, and the system's window made and given the
    // pointer's shape (read from the cursor theme), while the step waits:
    // showing the window then only maps it.
    QTimer::singleShot(0, this, [this] {
        // Shown already (a quit from outside hurries start-up's steps): the
        // pointer may have taken the board's shape since.
        if (isVisible())
            return;
        CanvPlateau()->resumeDrawing();
        create();
        if (QWindow *window = windowHandle())
            window->setCursor(cursor());
    });
}

void WinMain::failStartUp(const QString &reason)
{
    show();
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(QStringLiteral("Error ! Please contact the authors.\n \n") + reason, QString(),
                       Localisation::Btn_Quit(), QString(), QString(), 3, nullptr, true);
    Fncts::DrapMenu = true;
    Fncts::DossierPref = QFileInfo();
    close();
}

void WinMain::FinWMopen()
{
    Fncts::DrapMenu = true;
    mTimerDoEv.setInterval(10);
    mTimerDoEv.stop();
    CanvPlateau()->resumeDrawing();
    show();
    // Nothing was restored, as at the first launch: the About window greets.
    if (!ThrPd1)
        winInfos().exec();
    Fncts::AinitProg = true;
    // The automatic check stays silent unless a newer version is found.
    if (isDailyCheckDue(app().AutoCheckUpdt, app().DateDuJour, app().DateDerLaunch))
        mUpdateCheck.sendAutomatic();
    else
        Fncts::AlertVerAjour = true;
    app().EvOpDoc(QFileInfo());
}
