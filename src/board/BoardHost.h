#pragma once
// What the board asks of the window that holds the game: the game's state,
// and the step machine and rules its gestures and animations drive. The main
// window implements it; the board never reaches the window otherwise.
#include "game/GameState.h"

class BoardHost
{
public:
    virtual GameState &game() = 0;
    // Arms the step timer single-shot, after setting its period when one is
    // given (otherwise the last period holds).
    virtual void armStepTimer(int periodMs = -1) = 0;
    // Sets the period the step timer will next be armed with, while it is off.
    virtual void setStepPeriod(int periodMs) = 0;
    // Sets the pointer's shape for the sprite under it.
    virtual void refreshCursor() = 0;
    // Scores the current row (see the main window).
    virtual bool AffichageReponsA(bool Anime, bool AffCtrl, bool Abandon) = 0;
    // Copies the previous try into the current row.
    virtual void CopieEssai(bool MajApercu) = 0;
    // The OK and erase commands.
    virtual void BtnValider() = 0;
    virtual void BtnEffacer() = 0;
    // Marks the player as a cheater (see the main window).
    virtual void JoueurTriche(bool PlateauRefait) = 0;

protected:
    ~BoardHost() = default;
};
