#pragma once
// Menu commands chosen as a player chooses them, with the program idle or
// busy.
#include <QString>

class QAction;
class WinMain;
struct BoardPlay;

// The program as a player meets it: the menu bar's handlers bound, the main
// window shown and active, start-up finished. Once per test program.
void showProgram();
// After each test: the idle lock open, no step waiting.
void settleProgram();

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

// The board settings, as "holes colours level easy" (easy 0 or 1).
QString boardSettingsOf(const WinMain &w);
