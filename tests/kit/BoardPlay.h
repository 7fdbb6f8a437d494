#pragma once
// A running game on the main window's real board, played with Qt's mouse
// events as a player makes them. Sounds, beeps and messages are recorded, the
// clock is manual, and the board set-up puts the reserve pawns without
// jitter (reserveOf).
#include "SeamRecorder.h"
#include "game/GameState.h"

#include <QList>
#include <QPoint>

class DragCanvas;
class DragPic;
class WinMain;

// The centre of hole p of a row.
QPoint hole(int p, int row = 0);
// Where the board set-up puts the reserve pawn of `colour` (colours in play
// 0..colours-1, in reserve order) when chance adds no jitter.
QPoint reserveOf(int colour, int colours = 6);

struct BoardPlay
{
    // A new game of `holes` holes and `colours` colours at normal level, in
    // easy mode (pegs in hole order), whose secret is `secret`, the current
    // row holding `row` (-1: empty); the sounds of the set-up forgotten.
    explicit BoardPlay(const QList<int> &row = {}, const QList<int> &secret = {PosHorsJeu, 0, 1, 2, 3, PosHorsJeu},
                       int holes = 4, int colours = 6);
    ~BoardPlay();
    BoardPlay(const BoardPlay &) = delete;
    BoardPlay &operator=(const BoardPlay &) = delete;

    SeamRecorder seams;
    WinMain &w;
    DragCanvas &canvas;

    // Moves the game to the last of `rows`, the rows below it played as
    // given, and sets the board up again from that state.
    void playRows(const QList<QList<int>> &rows);

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // With the button held: a step of the board's drag.
    void moveTo(QPoint at);
    // Without a button: the pointer only passes over the board.
    void hover(QPoint at);
    // Press, four moves on the way, release.
    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton);
    // Press and release in place.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // What Qt sends for a double-click: press, release, double-click (in
    // place of the second press), release.
    void doubleClick(QPoint at);

    // The current row.
    QList<int> row() const;
    Qt::CursorShape cursor() const;
    // The topmost sprite of a kind.
    DragPic &sprite(qint16 id);
};
