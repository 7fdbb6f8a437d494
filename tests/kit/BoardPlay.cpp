/*
 * Plays a game on the main window's canvas through mouse events. The constructor fixes the clock
 * and the random answers first, because the game it then starts uses both, and puts the row's
 * pawns on last. The gestures are built from press, moveTo and release, and the readers look at
 * the game state and the canvas afterwards. The window outlives the object, so the destructor
 * stops its timer and resets two application flags.
 */
#include "BoardPlay.h"
#include "GameBoard.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"

#include <QMouseEvent>
#include <QTest>

QPoint hole(int p, int row)
{
    return {Board::PosX(p), Board::RowY(row)};
}

QPoint reserveOf(int colour, int colours)
{
    // Needs at least 2 colours, or the divisions below are by zero. Colour 4 of 6 gives 3 rows,
    // then 4 % 3 + 1 = 2 and 4 / 3 + 1 = 2.
    const int rows = colours / 2;
    return Board::ReserveHome(colour % rows + 1, colour / rows + 1, 0, 0);
}

BoardPlay::BoardPlay(const QList<int> &row, const QList<int> &secret, int holes, int colours)
    : w(winMain()), canvas(*w.CanvPlateau())
{
    // Each game starts far after the last one, so that the sound limiter
    // has forgotten earlier sounds.
    static qint64 clock = 0;
    clock += 100000;
    seams.useManualClock(clock, 12);
    seams.randomAnswers.assign(2 * colours, 0);
    startGame(secret, holes, colours, NivNormal, true);
    for (int p = 0; p < row.size(); ++p)
        if (row[p] >= 0)
            placePawn(w, p, row[p]);
    seams.sounds.clear();
}

BoardPlay::~BoardPlay()
{
    w.TimerDoEv()->stop();
    app().OpEnCours = false;
    app().Sfx = true;
}

void BoardPlay::playRows(const QList<QList<int>> &rows)
{
    for (int r = 0; r < rows.size(); ++r)
        w.Essai.setRow(r, rowOf(rows[r]));
    // With three rows this is 2, the index of the last; an empty list would give -1.
    w.NoCoup = qint16(rows.size() - 1);
    seams.randomAnswers.assign(2 * w.NbCouleurs, 0);
    w.Initialisation(false, TireCombHasard);
    seams.sounds.clear();
}

void BoardPlay::press(QPoint at, Qt::MouseButton button)
{
    QTest::mousePress(&canvas, button, {}, at);
}

void BoardPlay::release(QPoint at, Qt::MouseButton button)
{
    QTest::mouseRelease(&canvas, button, {}, at);
}

void BoardPlay::moveTo(QPoint at)
{
    QTest::mouseMove(&canvas, at);
}

void BoardPlay::hover(QPoint at)
{
    // Built by hand so that the event itself says no button is down.
    QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &move);
}

void BoardPlay::drag(QPoint from, QPoint to, Qt::MouseButton button)
{
    press(from, button);
    // The moves end exactly on the target: from x 10 to 50 they go to 20, 30, 40 and 50.
    for (int n = 1; n <= 4; ++n)
        moveTo(from + (to - from) * n / 4);
    release(to, button);
}

void BoardPlay::click(QPoint at, Qt::MouseButton button)
{
    press(at, button);
    release(at, button);
}

void BoardPlay::doubleClick(QPoint at)
{
    press(at);
    release(at);
    QTest::mouseDClick(&canvas, Qt::LeftButton, {}, at);
    release(at);
}

QList<int> BoardPlay::row() const
{
    return listOf(w.Essai.row(w.NoCoup));
}

Qt::CursorShape BoardPlay::cursor() const
{
    return canvas.cursor().shape();
}

DragPic &BoardPlay::sprite(qint16 id)
{
    return *canvas.mPics[canvas.PicIDNo(id)];
}
