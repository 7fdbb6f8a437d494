#pragma once
// The main window's game and board, prepared and read by tests.
#include "game/GameState.h"

#include <QList>
#include <QStringList>

class DragCanvas;
class QAction;
class WinMain;

// A row from six values, and back.
Row rowOf(const QList<int> &values);
QList<int> listOf(const Row &row);

// Gives the main window a fresh game state (every value as a new window
// has it) with a board of `holes` holes and `colours` colours at `level`,
// in easy mode or not, colours 0..11 in reserve order; sounds on, the
// control window closed, the step timer off and the idle lock open. The
// board itself is left as it is.
WinMain &prepareWinMain(int holes, int colours, int level, bool easy);

// prepareWinMain, then a new game on the board whose secret is `secret`,
// set up as for a pasted combination; the idle lock stays open.
WinMain &startGame(const QList<int> &secret, int holes, int colours, int level, bool easy);

// Puts a pawn of `colour` in position p of the current row, as a drop does.
void placePawn(WinMain &w, int p, int colour);

// The sprites of one kind as "x,y", bottom first.
QStringList placesOf(const DragCanvas &canvas, qint64 id);
// The pawn sprites (ids 0 and up) as "colour:x,y", bottom first.
QStringList pawnsOf(const DragCanvas &canvas);
// The same, sorted: where the pawns are, whatever their stacking.
QStringList pawnSet(const DragCanvas &canvas);

// The current row as the board shows it: per position, the colour of the
// topmost pawn sprite standing in its hole, TrouVide when none does,
// PosHorsJeu for the positions a 4-hole board has no hole for.
QList<int> rowShown(const WinMain &w);
// The pawn sprites standing neither in a hole of the board nor in the
// reserve (as a pawn left where a press ended wrongly), as "colour:x,y".
QStringList strayPawns(const DragCanvas &canvas);

// The check marks of a set of menu items, by index.
QList<bool> marksOf(QAction *(*set)(qint64), int count);
// Checks that the Options menu's marks show the game's board size, colour
// count, level and easy mode.
void checkOptionMarks(const WinMain &w);
