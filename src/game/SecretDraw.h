#pragma once
// Drawing the secret of a new random game.
#include "GameState.h"

// Shuffles the whole colour permutation, then draws each hole of the secret
// from the colours now in play (the first nbCouleurs of coulPions): all
// different at beginner level, repeats allowed at normal level, repeats and
// empty holes at expert level. Positions that are not holes get PosHorsJeu.
// An unknown level leaves the holes as they were, with a beep and a
// developer message for each.
void drawSecret(Row &combinaison, std::array<qint8, 12> &coulPions,
                      qint16 nbTrous, qint16 nbCouleurs, qint16 noNiveau);
