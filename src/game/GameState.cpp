#include "GameState.h"

void GameState::NouvellePartie()
{
    JoueurAtriche = false;
    CasesChecked = {};
    Gagne = false;
    Perdu = false;
    NoCoup = 0;
    for (int row = 0; row < RowCount; ++row) {
        for (int p = 0; p < PositionCount; ++p) {
            const qint8 vide = isHole(NbTrous, p) ? TrouVide : PosHorsJeu;
            Essai(p, row) = vide;
            EssaiReponse(p, row) = vide == TrouVide ? FicheAucune : PosHorsJeu;
        }
    }
}
