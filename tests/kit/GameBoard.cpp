/*
 * Brings the main window to a known game and reads its canvas back as plain lists. prepareWinMain
 * resets the state and flags, startGame adds the secret and runs the set-up, and placePawn changes
 * the current row and the canvas together. The readers walk mPics, where an id from 0 up is a
 * pawn's colour, and a pawn counts as in a hole only when its coordinates match exactly.
 */
#include "GameBoard.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "support/Globals.h"

#include <QAction>
#include <QTest>
#include <numeric>

Row rowOf(const QList<int> &values)
{
    Row row{};
    // Missing values become 0, which is a colour and not an empty hole: {5, 4} gives 5, 4, 0, 0,
    // 0, 0. Values past the last position are ignored.
    for (int i = 0; i < PositionCount; ++i)
        row[i] = qint8(values.value(i));
    return row;
}

QList<int> listOf(const Row &row)
{
    return QList<int>(row.begin(), row.end());
}

WinMain &prepareWinMain(int holes, int colours, int level, bool easy)
{
    WinMain &w = winMain();
    w.TimerDoEv()->stop();
    // Has to come before the settings below, which a fresh state would overwrite.
    w.game() = GameState{};
    w.NbTrous = qint16(holes);
    w.NbCouleurs = qint16(colours);
    w.NoNiveau = qint16(level);
    w.ModeFacile = easy;
    std::iota(w.CoulPions.begin(), w.CoulPions.end(), qint8(0));
    app().Sfx = true;
    app().WinCtrlOpen = false;
    app().OpEnCours = false;
    Fncts::DrapMenu = true;
    return w;
}

WinMain &startGame(const QList<int> &secret, int holes, int colours, int level, bool easy)
{
    WinMain &w = prepareWinMain(holes, colours, level, easy);
    // Set between the two calls: the reset above would wipe it, and the set-up below needs it.
    w.Combinaison = rowOf(secret);
    w.Initialisation(true, TireCombPressPap);
    return w;
}

void placePawn(WinMain &w, int p, int colour)
{
    // BoardPlay::row reads this value and rowShown reads the sprite, so both are written or the
    // two would disagree.
    w.Essai(p, w.NoCoup) = qint8(colour);
    w.CanvPlateau()->AddPicture(w.RetPion(w.NoTypPawn, colour), qint16(Board::PosX(p)), qint16(Board::RowY(w.NoCoup)),
                                qint16(colour));
    w.CanvPlateau()->RafraichBuffer(true);
}

QStringList placesOf(const DragCanvas &canvas, qint64 id)
{
    QStringList places;
    for (const DragPicRef &pic : canvas.mPics)
        if (pic->id == id)
            places << QStringLiteral("%1,%2").arg(pic->x).arg(pic->y);
    return places;
}

QStringList pawnsOf(const DragCanvas &canvas)
{
    QStringList pawns;
    for (const DragPicRef &pic : canvas.mPics)
        if (pic->id >= 0)
            pawns << QStringLiteral("%1:%2,%3").arg(pic->id).arg(pic->x).arg(pic->y);
    return pawns;
}

QStringList pawnSet(const DragCanvas &canvas)
{
    QStringList pawns = pawnsOf(canvas);
    // The order is that of text, so "10:" comes before "2:"; it serves to compare two boards, not
    // to rank colours.
    pawns.sort();
    return pawns;
}

QList<int> rowShown(const WinMain &w)
{
    QList<int> row;
    const DragCanvas &canvas = *w.CanvPlateau();
    for (int p = 0; p < PositionCount; ++p) {
        if (w.NbTrous == 4 && (p == 0 || p == PositionCount - 1)) {
            row << PosHorsJeu;
            continue;
        }
        int shown = TrouVide;
        // No break at the first match: later sprites lie higher, so the last one found is the one
        // seen.
        for (const DragPicRef &pic : canvas.mPics)
            if (pic->id >= 0 && pic->x == Board::PosX(p) && pic->y == Board::RowY(w.NoCoup))
                shown = int(pic->id);
        row << shown;
    }
    return row;
}

QStringList strayPawns(const DragCanvas &canvas)
{
    QStringList stray;
    for (const DragPicRef &pic : canvas.mPics) {
        if (pic->id < 0 || Board::ReserveBox.contains(int(pic->x), int(pic->y)))
            continue;
        bool inHole = false;
        // Both loops stop at the first match, or the next hole would set inHole back to false. The
        // canvas does not tell the board's size, so the outer positions count as holes in a 4-hole
        // game too.
        for (int r = 0; r < 16 && !inHole; ++r)
            for (int p = 0; p < PositionCount && !inHole; ++p)
                inHole = pic->x == Board::PosX(p) && pic->y == Board::RowY(r);
        if (!inHole)
            stray << QStringLiteral("%1:%2,%3").arg(pic->id).arg(pic->x).arg(pic->y);
    }
    return stray;
}

QList<bool> marksOf(QAction *(*set)(qint64), int count)
{
    QList<bool> marks;
    for (qint64 i = 0; i < count; ++i)
        marks << set(i)->isChecked();
    return marks;
}

void checkOptionMarks(const WinMain &w)
{
    // Comparing the whole list also catches a second mark left on: a 4-hole game needs true,
    // false.
    QCOMPARE(marksOf(OptionsPlateau, 2), (QList<bool>{w.NbTrous == 4, w.NbTrous == 6}));
    QCOMPARE(marksOf(OptionsNbC, 4),
             (QList<bool>{w.NbCouleurs == 6, w.NbCouleurs == 8, w.NbCouleurs == 10, w.NbCouleurs == 12}));
    QCOMPARE(marksOf(OptionsNiveau, 3), (QList<bool>{w.NoNiveau == 0, w.NoNiveau == 1, w.NoNiveau == 2}));
    QCOMPARE(OptionsFacile()->isChecked(), w.ModeFacile);
}
