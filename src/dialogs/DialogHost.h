#pragma once
// What the game dialogs and the control window ask of the main window and
// the application object. The main window implements it; the dialogs never
// reach the shell otherwise.
#include "game/GameState.h"

class QWidget;

class DialogHost
{
public:
    // The window the dialogs are placed over and the control window follows.
    virtual QWidget &mainWindow() = 0;
    virtual GameState &game() = 0;
    // Scores the current row; the dialogs only ask for the control window's
    // preview (False, running, False).
    virtual bool AffichageReponsA(bool Anime, bool AffCtrl, bool Abandon) = 0;
    // Marks the player as a cheater (False: a look at a row's score).
    virtual void JoueurTriche(bool PlateauRefait) = 0;
    // Sets up the board; the dialogs only ask for a redraw of the running
    // game (False, TireCombRedessin).
    virtual void Initialisation(bool NouvPartie, qint16 TireComb) = 0;
    // Arms the main window's single-shot quit timer.
    virtual void armQuitTimer() = 0;
    // The check mark of the menu item that shows the control window.
    virtual void checkOptionsControle(bool checked) = 0;
    // The sound-effect volume: with `set` holds `volume` (80 when out of
    // 0..100) and gives it to every sound; returns the volume held.
    virtual qint16 DefVolSon(qint16 volume, bool set) = 0;

protected:
    ~DialogHost() = default;
};
