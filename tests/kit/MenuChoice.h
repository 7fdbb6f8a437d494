#pragma once
// Menu commands chosen as a player chooses them, with the program idle or
// busy.
#include <QtGlobal>

class QAction;
struct BoardPlay;

// From the item's menu, or with its shortcut typed on the main window.
enum class Via { Menu, Shortcut };
void choose(QAction *item, Via via);

// Idle; the idle lock closed, as while a sequence runs; a press on a reserve
// pawn being handled (the mouse button held on the board).
enum class Busy { Idle, Locked, Pressing };
// Puts the program in that state; what it took (a press's sounds) is
// forgotten.
void makeBusy(BoardPlay &play, Busy busy);
// Ends it: the lock opened, the press released where it was made.
void endBusy(BoardPlay &play, Busy busy);
