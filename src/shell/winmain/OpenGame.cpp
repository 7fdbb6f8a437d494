// Opening a game document, and the end of every opening of a game.
#include "board/DragCanvas.h"
#include "imagery/SoundEffects.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/FileItems.h"
#include "support/Globals.h"

void WinMain::OuvrPartieFich(const QFileInfo &file)
{
    App &a = app();
    const bool read = a.PrefsLire(file, false);
    a.MajMenuOptions();
    if (read)
        a.FichPartie = Fncts::GetItemMoT_f(file, false);
    Initialisation(!read, TireCombHasard);
    OuvrPartieFin(read);
}

void WinMain::OuvrPartieFin(bool read)
{
    DebCoup = NoCoup;
    Fncts::DrapMenu = false;
    if (read) {
        playEffect(Sounds::Carillon);
        ThrNo = ThrNoRepos;
        armStepTimer(1000);
    } else {
        CanvPlateau()->VibrerCapotA(true);
    }
}
