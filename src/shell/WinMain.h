#pragma once
#include "support/Picture.h"

#include <QMainWindow>
#include <QTimer>

class DragCanvas;

// The main window: the board, the game state and the step machine's timers.
class WinMain : public QMainWindow
{
    Q_OBJECT
public:
    WinMain();

    DragCanvas *CanvPlateau() const { return mCanvPlateau; }
    QTimer *TimerDoEv() { return &mTimerDoEv; }
    QTimer *TimerQuit() { return &mTimerQuit; }

    // Board pictures (pawn of a set and colour, peg of a value, new cover).
    PictureRef RetPion(int set, int colour) const;
    PictureRef RetFiche(int value) const;
    PictureRef CreerCapot() const;

    // Sets up the board canvas and its buffer at the screen's scale.
    void CanvPlateau_Opening(DragCanvas &canvas);

private:
    DragCanvas *mCanvPlateau = nullptr;
    QTimer mTimerDoEv;
    QTimer mTimerQuit;
};

// The single main window, created on first use.
WinMain &winMain();
