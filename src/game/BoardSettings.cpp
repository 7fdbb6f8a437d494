#include "BoardSettings.h"
#include "support/Ticks.h"

void repairBoardSettings(GameState &state)
{
    if (state.NbTrous != 4 && state.NbTrous != 6) {
        Fncts::BeepNbT(1);
        state.NbTrous = 6;
    }
    if (state.NbCouleurs != 6 && state.NbCouleurs != 8 && state.NbCouleurs != 10 && state.NbCouleurs != 12) {
        Fncts::BeepNbT(1);
        state.NbCouleurs = 12;
    }
    if (state.NoNiveau < NivDebutant || state.NoNiveau > NivExpert) {
        Fncts::BeepNbT(1);
        state.NoNiveau = NivExpert;
    }
}
