// Deciding the end of a game once a try has been shown, and ending it on the
// board.
#include "board/DragCanvas.h"
#include "imagery/SoundResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/IdleLock.h"
#include "support/SoundPlayer.h"

void WinMain::TestFinDePartiA(bool Abandon)
{
    Fncts::checkIdleLockClosed(QStringLiteral("TestFinDePartie"));
    // The win or loss sound plays out before the cover moves.
    int period = 10;
    if (Abandon) {
        Perdu = true;
        Gagne = false;
    } else if (Gagne) {
        if (app().Sfx) {
            Fncts::PlayT(Sounds::Bravo(), false);
            period = 2000;
        }
    } else if (NoCoup == RowCount - 1) {
        Perdu = true;
        if (app().Sfx) {
            Fncts::PlayT(Sounds::Aaah_decuC(), false);
            period = 2000;
        }
    }
    ThrNo = ThrNoTestFin;
    armStepTimer(period);
}

void WinMain::TestFinDePartiB()
{
    Fncts::checkIdleLockClosed(QStringLiteral("TestFinDePartie"));
    if (isOver()) {
        CanvPlateau()->EffacerDropZone();
        DebCoup = NoCoup;
        TimerDoEv()->setInterval(300);
        CanvPlateau()->DeplacerCapotA(Perdu, false);
    } else {
        CanvPlateau()->DeplacerDropZoneA();
    }
}
