#include "board/DragCanvas.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"

#include <numeric>

int main(int argc, char **argv)
{
    App application(argc, argv);
    WinMain &w = winMain();
    // Until the preferences file is read at start-up, every launch starts as
    // a first launch does: its settings and skin, a new random game, then the
    // end of start-up, which shows the window.
    w.NbTrous = 4;
    w.NbCouleurs = 6;
    w.NoNiveau = NivDebutant;
    std::iota(w.CoulPions.begin(), w.CoulPions.end(), qint8(0));
    application.Sfx = true;
    w.CanvPlateau()->setBackdrop(Pictures::FondGris());
    w.Initialisation(true, TireCombHasard);
    w.ThrNo = ThrNoFinOpen;
    w.armStepTimer(50);
    return application.exec();
}
