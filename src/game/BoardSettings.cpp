#include "BoardSettings.h"
#include "support/Ticks.h"

void repairBoardSettings(GameState &state)
{
    if (indexIn(HoleCounts, state.NbTrous) < 0) {
        Fncts::BeepNbT(1);
        state.NbTrous = HoleCounts.back();
    }
    if (indexIn(ColourCounts, state.NbCouleurs) < 0) {
        Fncts::BeepNbT(1);
        state.NbCouleurs = ColourCounts.back();
    }
    if (indexIn(Levels, state.NoNiveau) < 0) {
        Fncts::BeepNbT(1);
        state.NoNiveau = Levels.back();
    }
}
