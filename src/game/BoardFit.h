#pragma once
// Whether values brought in from outside the game (a saved game, the
// preferences file, a pasted combination) can stand on the board of the
// game's own settings: a game the board cannot show is never restored.
#include "GameState.h"

// The board settings (holes, colours, level) are ones a game can have, and
// every hole of `secret` holds a colour in play (the first NbCouleurs of
// CoulPions) or, at the expert level only, TrouVide; every position out of
// play holds PosHorsJeu.
bool secretFitsBoard(const GameState &game, const Row &secret);

// As for the secret, but a try may leave any hole empty at every level.
bool tryFitsBoard(const GameState &game, const Row &essai);

// A peg row: PosHorsJeu only in the slots of the positions out of play,
// which come first once the row is scored (slots 0 and 1 of a 4-hole row)
// and stand at both ends before (slots 0 and 5); FicheNoire, FicheBlanche
// or FicheAucune in every other slot.
bool pegsFitBoard(const GameState &game, const Row &pegs);

// The secret and every row of tries and pegs fit the board.
bool gameFitsBoard(const GameState &game);
