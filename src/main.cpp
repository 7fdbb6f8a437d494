#include "board/DragCanvas.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/DataFolder.h"
#include "support/FileItems.h"
#include "support/Globals.h"

#include <array>

int main(int argc, char **argv)
{
    App application(argc, argv);
    WinMain &w = winMain();
    application.DateDuJour = QDateTime::currentDateTime();
    // Until the start-up and quit sequences exist, the preferences file is
    // read here and written once the event loop has ended. Without a data
    // folder the reader finds no file and leaves every default.
    QFileInfo prefs;
    if (Fncts::DefDossAppDataPref())
        prefs = Fncts::Child_f(Fncts::DossierPref, QString::fromUtf8(Fncts::PrefsFileName), true);
    const bool restored = application.PrefsLire(prefs, true);
    const std::array backdrops{Pictures::FondGris, Pictures::FondBleu,  Pictures::FondJaune,
                               Pictures::FondVert, Pictures::FondRouge, Pictures::FondViolet};
    w.CanvPlateau()->setBackdrop(backdrops.at(qBound(0, int(w.NoSkin), int(backdrops.size()) - 1))());
    w.Initialisation(!restored, TireCombHasard);
    w.DebCoup = w.isOver() ? w.NoCoup : 0;
    w.ThrNo = ThrNoFinOpen;
    w.ThrPd1 = restored;
    w.armStepTimer(50);
    const int status = application.exec();
    if (Fncts::AinitProg && !Fncts::IsNone_f(prefs))
        application.PrefsEcrire(prefs, true);
    return status;
}
