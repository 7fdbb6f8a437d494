#include "BoardFit.h"
#include "BoardSettings.h"

#include <algorithm>

namespace {

bool isBoard(const GameState &game)
{
    return indexIn(HoleCounts, game.NbTrous) >= 0 && indexIn(ColourCounts, game.NbCouleurs) >= 0
        && indexIn(Levels, game.NoNiveau) >= 0;
}

bool isInPlay(const GameState &game, qint8 colour)
{
    const auto inPlay = game.CoulPions.begin() + game.NbCouleurs;
    return std::find(game.CoulPions.begin(), inPlay, colour) != inPlay;
}

bool pawnsFit(const GameState &game, const Row &row, bool emptyHoles)
{
    if (!isBoard(game))
        return false;
    for (int p = 0; p < PositionCount; ++p) {
        const qint8 v = row[p];
        const bool fits = isHole(game.NbTrous, p) ? isInPlay(game, v) || (emptyHoles && v == TrouVide)
                                                  : v == PosHorsJeu;
        if (!fits)
            return false;
    }
    return true;
}

} // namespace

bool secretFitsBoard(const GameState &game, const Row &secret)
{
    return pawnsFit(game, secret, game.NoNiveau == NivExpert);
}

bool tryFitsBoard(const GameState &game, const Row &essai)
{
    return pawnsFit(game, essai, true);
}

bool pegsFitBoard(const GameState &game, const Row &pegs)
{
    if (!isBoard(game))
        return false;
    const bool fourHoles = game.NbTrous == 4;
    const bool scored = fourHoles && pegs[1] == PosHorsJeu;
    for (int slot = 0; slot < PositionCount; ++slot) {
        const bool outOfPlay = fourHoles && (slot == 0 || slot == (scored ? 1 : PositionCount - 1));
        const qint8 v = pegs[slot];
        const bool fits = outOfPlay ? v == PosHorsJeu : v >= FicheAucune && v <= FicheNoire;
        if (!fits)
            return false;
    }
    return true;
}

bool gameFitsBoard(const GameState &game)
{
    if (!secretFitsBoard(game, game.Combinaison))
        return false;
    for (int r = 0; r < RowCount; ++r)
        if (!tryFitsBoard(game, game.Essai.row(r)) || !pegsFitBoard(game, game.EssaiReponse.row(r)))
            return false;
    return true;
}
