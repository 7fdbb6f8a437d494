#pragma once
// Scoring a try against the secret, and whether a try can be the secret.
#include "GameState.h"

// The pegs each position of the try earns, in position order: FicheNoire
// for the right colour in the right place, FicheBlanche for a colour the
// secret holds elsewhere, FicheAucune, or PosHorsJeu for a position not in
// play. An empty hole is scored like a colour. Each entry of the secret gives
// at most one peg; blacks come first, whites go to the try's positions in
// increasing order. A PosHorsJeu in a hole is reported (developer message)
// and scored as a position not in play.
Row scoreTry(const Row &combinaison, const Row &essai, qint16 nbTrous);

// The try is a win: no position in play missed its black peg.
bool isWinningScore(const Row &fiches);

// The try can be the secret at this level: no empty hole below expert level,
// and no repeated colour at beginner level.
bool canBeSecret(const Row &essai, qint16 nbTrous, qint16 noNiveau);

// The pegs in display order: the PosHorsJeu entries first, then the pegs of
// the holes in position order (easy mode) or in a random order.
Row pegsInDisplayOrder(const Row &fiches, bool modeFacile);
