// Playing the board with the mouse: what a press picks up, how far a drag
// takes it, where a released pawn lands (placed, swapped, replaced, taken
// off, sent back, left in the reserve), the sounds, the current row, the
// preview and the pointer's shape. Driven through Qt's mouse events on the
// real canvas of the main window: a 4-hole game of 6 colours in easy mode
// (pegs in hole order), secret 0 1 2 3.
#include "BoardPlay.h"
#include "GameBoard.h"
#include "ModalAnswerer.h"
#include "SilentSounds.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"

namespace {

const int X = PosHorsJeu;
const int V = TrouVide;

QString pawnAt(int colour, QPoint p)
{
    return QStringLiteral("%1:%2,%3").arg(colour).arg(p.x()).arg(p.y());
}

// The reserve as set up, with some pawns added and some taken away.
QStringList reserveAnd(const QStringList &added = {}, const QStringList &taken = {})
{
    QStringList pawns;
    for (int c = 0; c < 6; ++c)
        pawns << pawnAt(c, reserveOf(c));
    for (const QString &p : taken)
        pawns.removeOne(p);
    pawns << added;
    pawns.sort();
    return pawns;
}

} // namespace

class TestDragDrop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }

    // Every drop rule of a pawn: the row, the sprites, the sounds in order,
    // the hole last filled, the preview of a changed row, and the board
    // handed back at the end.
    void drops_data()
    {
        QTest::addColumn<QList<int>>("start");   // the current row before
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<int>>("row");     // the current row after
        QTest::addColumn<QStringList>("pawns");  // every pawn sprite after
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<int>("lastFilled");     // DerPosEss; 4 when none
        QTest::addColumn<QList<int>>("preview"); // pegs of the row; empty: no preview

        const QList<int> none;
        QTest::newRow("reserve pawn on an empty hole: placed, the reserve keeps one")
            << none << reserveOf(1) << hole(2) << QList<int>{X, V, 1, V, V, X}
            << reserveAnd({pawnAt(1, hole(2))}) << QStringList{"Pong2003"} << 2 << QList<int>{X, X, -1, 1, -1, -1};
        QTest::newRow("reserve pawn dropped off centre: snaps to the hole")
            << none << reserveOf(3) << hole(4) + QPoint(-9, 8) << QList<int>{X, V, V, V, 3, X}
            << reserveAnd({pawnAt(3, hole(4))}) << QStringList{"Pong2003"} << 4 << QList<int>{X, X, -1, -1, -1, 1};
        QTest::newRow("reserve pawn on an occupied hole: replaces its pawn")
            << QList<int>{X, V, 4, V, V, X} << reserveOf(1) << hole(2) << QList<int>{X, V, 1, V, V, X}
            << reserveAnd({pawnAt(1, hole(2))}) << QStringList{"He"} << 2 << QList<int>{X, X, -1, 1, -1, -1};
        QTest::newRow("row pawn on another pawn of the row: they swap")
            << QList<int>{X, 1, 0, V, V, X} << hole(1) << hole(2) << QList<int>{X, 0, 1, V, V, X}
            << reserveAnd({pawnAt(0, hole(1)), pawnAt(1, hole(2))}) << QStringList{"Pong2003"} << 2
            << QList<int>{X, X, 1, 1, -1, -1};
        QTest::newRow("row pawn to an empty hole of the row")
            << QList<int>{X, 2, V, V, V, X} << hole(1) << hole(3) << QList<int>{X, V, V, 2, V, X}
            << reserveAnd({pawnAt(2, hole(3))}) << QStringList{"Pong2003"} << 3 << QList<int>{X, X, -1, -1, 1, -1};
        QTest::newRow("row pawn clicked: placed again, no copy")
            << QList<int>{X, 2, V, V, V, X} << hole(1) << hole(1) << QList<int>{X, 2, V, V, V, X}
            << reserveAnd({pawnAt(2, hole(1))}) << QStringList{"Pong2003"} << 1 << QList<int>{X, X, 0, -1, -1, -1};
        QTest::newRow("row pawn dropped on the board: taken off")
            << QList<int>{X, 2, V, V, V, X} << hole(1) << QPoint(150, 250) << QList<int>{X, V, V, V, V, X}
            << reserveAnd() << QStringList{"Whit"} << 4 << QList<int>{X, X, -1, -1, -1, -1};
        QTest::newRow("row pawn dropped in the reserve: taken off")
            << QList<int>{X, 5, V, V, V, X} << hole(1) << QPoint(230, 100) << QList<int>{X, V, V, V, V, X}
            << reserveAnd() << QStringList{"Whit"} << 4 << QList<int>{X, X, -1, -1, -1, -1};
        QTest::newRow("row pawn on the band's left edge: taken off")
            << QList<int>{X, 2, V, V, V, X} << hole(1) << QPoint(71, 435) << QList<int>{X, V, V, V, V, X}
            << reserveAnd() << QStringList{"Whit"} << 4 << QList<int>{X, X, -1, -1, -1, -1};
        QTest::newRow("reserve pawn on the band's right edge: back")
            << none << reserveOf(1) << QPoint(158, 435) << QList<int>{X, V, V, V, V, X}
            << reserveAnd() << QStringList{"Pouet"} << 4 << QList<int>{};
        QTest::newRow("reserve pawn on the band's top edge: back")
            << none << reserveOf(1) << QPoint(104, 424) << QList<int>{X, V, V, V, V, X}
            << reserveAnd() << QStringList{"Pouet"} << 4 << QList<int>{};
        QTest::newRow("reserve pawn at x 196: back")
            << none << reserveOf(2) << QPoint(196, 100) << QList<int>{X, V, V, V, V, X}
            << reserveAnd() << QStringList{"Pouet"} << 4 << QList<int>{};
        QTest::newRow("reserve pawn at x 197: stays, brought into the box")
            << none << reserveOf(2) << QPoint(197, 100) << QList<int>{X, V, V, V, V, X}
            << reserveAnd({pawnAt(2, {207, 100})}, {pawnAt(2, reserveOf(2))}) << QStringList{"Tic"} << 4 << QList<int>{};
        QTest::newRow("reserve pawn at y 358: stays, brought into the box")
            << none << reserveOf(4) << QPoint(250, 358) << QList<int>{X, V, V, V, V, X}
            << reserveAnd({pawnAt(4, {250, 348})}, {pawnAt(4, reserveOf(4))}) << QStringList{"Tic"} << 4 << QList<int>{};
        QTest::newRow("reserve pawn at y 359: back")
            << none << reserveOf(4) << QPoint(250, 359) << QList<int>{X, V, V, V, V, X}
            << reserveAnd() << QStringList{"Pouet"} << 4 << QList<int>{};
        QTest::newRow("reserve pawn clicked: stays, pushes nobody")
            << none << reserveOf(0) << reserveOf(0) << QList<int>{X, V, V, V, V, X}
            << reserveAnd() << QStringList{"Tic"} << 4 << QList<int>{};
        QTest::newRow("reserve pawn on another: pushes it away")
            << none << reserveOf(0) << reserveOf(1) + QPoint(0, 5) << QList<int>{X, V, V, V, V, X}
            << reserveAnd({pawnAt(0, {210, 299}), pawnAt(1, {210, 279}), pawnAt(2, {210, 259})},
                          {pawnAt(0, reserveOf(0)), pawnAt(1, reserveOf(1)), pawnAt(2, reserveOf(2))})
            << QStringList{"Tic"} << 4 << QList<int>{};
    }
    void drops()
    {
        QFETCH(QList<int>, start);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<int>, row);
        QFETCH(QStringList, pawns);
        QFETCH(QStringList, sounds);
        QFETCH(int, lastFilled);
        QFETCH(QList<int>, preview);

        BoardPlay play(start);
        play.w.EssaiReponse.setRow(0, rowOf({X, X, 7, 7, 7, 7}));
        play.drag(from, to);

        QCOMPARE(play.row(), row);
        QCOMPARE(pawnSet(play.canvas), pawns);
        QCOMPARE(play.seams.sounds, sounds);
        QCOMPARE(play.canvas.DerPosEss, qint16(lastFilled));
        QCOMPARE(listOf(play.w.EssaiReponse.row(0)), preview.isEmpty() ? QList<int>({X, X, 7, 7, 7, 7}) : preview);
        QVERIFY(!app().OpEnCours);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!play.w.DrapCopyCheck);
        // The check strip and the cover are on top again.
        QCOMPARE(play.canvas.mPics.back()->id, qint64(IdPicCapot));
        QCOMPARE(play.canvas.mPics[play.canvas.mPics.size() - 2]->id, qint64(IdPicDropZoneCheck));
        QVERIFY(play.seams.messages.isEmpty());
        QCOMPARE(play.seams.beeps, 0);
    }

    // A pawn of a row already played: onto the current row it is placed and
    // a copy stays behind; anywhere else it goes back.
    void olderRows_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<int>>("row");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("on an empty hole") << hole(3, 1) << QList<int>{X, V, V, 4, V, X} << QStringList{"Pong2003"};
        QTest::newRow("elsewhere") << QPoint(150, 200) << QList<int>{X, V, V, V, V, X} << QStringList{"Pouet"};
        QTest::newRow("in the reserve") << QPoint(230, 200) << QList<int>{X, V, V, V, V, X} << QStringList{"Pouet"};
    }
    void olderRows()
    {
        QFETCH(QPoint, to);
        QFETCH(QList<int>, row);
        QFETCH(QStringList, sounds);
        BoardPlay play;
        play.playRows({{X, 5, 4, 3, 2, X}, {X, V, V, V, V, X}});
        const QStringList before = pawnsOf(play.canvas);

        play.drag(hole(2, 0), to);
        QCOMPARE(play.row(), row);
        QCOMPARE(listOf(play.w.Essai.row(0)), (QList<int>{X, 5, 4, 3, 2, X}));
        QCOMPARE(play.seams.sounds, sounds);
        QStringList after = before;
        if (row[3] == 4)
            after << pawnAt(4, hole(3, 1));
        after.sort();
        QCOMPARE(pawnSet(play.canvas), after);
    }

    // The press: a pawn lifted from the current row leaves its hole at once
    // and shows the closed hand; what cannot be taken is not.
    void pressOnAPawnOfTheRow()
    {
        BoardPlay play({X, V, 3, V, V, X});
        play.press(hole(2));
        QCOMPARE(play.row(), (QList<int>{X, V, V, V, V, X}));
        QVERIFY(app().OpEnCours);
        QCOMPARE(play.cursor(), Qt::ClosedHandCursor);
        QCOMPARE(play.canvas.mPics.back()->id, qint64(3)); // raised above the cover
        QVERIFY(play.seams.sounds.isEmpty());
        play.release(hole(2));
        QCOMPARE(play.row(), (QList<int>{X, V, 3, V, V, X}));
    }

    void pressOnNothing_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("an empty spot") << QPoint(190, 200);
        QTest::newRow("a hole") << hole(2, 5);
        QTest::newRow("the drop zone's edge") << QPoint(170, 435);
        QTest::newRow("a peg hole") << QPoint(Board::PegX(2, true), Board::PegY(2, 3));
    }
    void pressOnNothing()
    {
        QFETCH(QPoint, at);
        BoardPlay play;
        play.seams.modifiers = Qt::ShiftModifier;
        const QStringList before = pawnsOf(play.canvas);
        play.drag(at, at + QPoint(30, -40));
        QVERIFY(!app().OpEnCours);
        QVERIFY(!play.w.DrapCopyCheck);
        QCOMPARE(pawnsOf(play.canvas), before);
        QVERIFY(play.seams.sounds.isEmpty());
    }

    // Busy: a press is ignored; a press that comes while another board
    // interaction runs gets its release, which does nothing then either.
    void pressWhileBusy()
    {
        BoardPlay play({X, 2, V, V, V, X});
        Fncts::DrapMenu = false;
        play.drag(hole(1), QPoint(150, 250));
        QCOMPARE(play.row(), (QList<int>{X, 2, V, V, V, X}));
        QVERIFY(!app().OpEnCours);

        Fncts::DrapMenu = true;
        app().OpEnCours = true;
        play.press(hole(1));
        QCOMPARE(play.row(), (QList<int>{X, 2, V, V, V, X}));
        Fncts::DrapMenu = false;
        play.moveTo(QPoint(150, 250));
        play.release(QPoint(150, 250));
        QCOMPARE(play.row(), (QList<int>{X, 2, V, V, V, X}));
        QCOMPARE(pawnsOf(play.canvas).count(pawnAt(2, hole(1))), 1);
        QVERIFY(app().OpEnCours);
        QVERIFY(play.seams.sounds.isEmpty());
    }

    // A release with no press in progress only clears the modifier flag
    // and sets the pointer's shape.
    void releaseWithoutAPress()
    {
        BoardPlay play;
        play.press(QPoint(190, 200));
        play.w.DrapCopyCheck = true;
        // The press was refused: its release is not the board's...
        play.release(reserveOf(0));
        QVERIFY(play.w.DrapCopyCheck);
        // ...but one that the board asked for while a press was refused is.
        Fncts::DrapMenu = true;
        app().OpEnCours = true;
        play.press(QPoint(190, 200));
        app().OpEnCours = false;
        play.release(reserveOf(0));
        QVERIFY(!play.w.DrapCopyCheck);
        QCOMPARE(play.cursor(), Qt::OpenHandCursor);
        QVERIFY(play.seams.sounds.isEmpty());
    }

    // Modifiers while the game runs: on a hole of the current row the
    // press is a check-mark click, which picks nothing up; elsewhere the
    // press goes on with the flag set. Once the game is over they count for
    // nothing.
    void modifiers_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("flag");
        QTest::newRow("Shift") << int(Qt::ShiftModifier) << false << false << true;
        QTest::newRow("Alt") << int(Qt::AltModifier) << false << false << true;
        QTest::newRow("Control") << int(Qt::ControlModifier) << false << false << true;
        QTest::newRow("right button") << int(Qt::NoModifier) << true << false << true;
        QTest::newRow("none") << int(Qt::NoModifier) << false << false << false;
        QTest::newRow("Shift, game over") << int(Qt::ShiftModifier) << false << true << false;
        QTest::newRow("right button, game over") << int(Qt::NoModifier) << true << true << false;
    }
    void modifiers()
    {
        QFETCH(int, keys);
        QFETCH(bool, right);
        QFETCH(bool, over);
        QFETCH(bool, flag);
        BoardPlay play({X, V, 3, V, V, X});
        play.w.Gagne = over;
        play.seams.modifiers = Qt::KeyboardModifiers(keys);
        const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;

        // On a pawn of the current row (which, once the game is over, is
        // no longer a row to compose).
        play.hover(QPoint(190, 200));
        play.press(hole(2) + QPoint(3, 3), button);
        QVERIFY(app().OpEnCours);
        QCOMPARE(play.w.DrapCopyCheck, flag);
        QCOMPARE(play.row(), (QList<int>{X, V, flag || over ? 3 : V, V, V, X}));
        QCOMPARE(bool(play.canvas.mDragging), !flag);
        QCOMPARE(play.cursor(), flag ? Qt::ArrowCursor : Qt::ClosedHandCursor);
        play.release(hole(2) + QPoint(3, 3), button);
        QVERIFY(!app().OpEnCours);
        QVERIFY(!play.w.DrapCopyCheck);

        // On a reserve pawn: taken all the same.
        play.press(reserveOf(1), button);
        QCOMPARE(play.w.DrapCopyCheck, flag);
        QCOMPARE(play.canvas.mDragging->id, qint64(1));
        play.moveTo(QPoint(150, 100));
        QCOMPARE(play.canvas.mDragging->x, qint64(150));
        play.release(QPoint(150, 100), button);
        QVERIFY(!play.w.DrapCopyCheck);
        // The right button never opens a menu on the board.
        QCOMPARE(play.canvas.contextMenuPolicy(), Qt::PreventContextMenu);
    }

    // How far each kind of sprite follows the pointer, and the pointer it
    // remembers once held back, so that the sprite only comes back once the
    // pointer is back where it stopped.
    void dragLimits_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("keys");      // held at the press
        QTest::addColumn<bool>("cheated");
        QTest::addColumn<QList<QPoint>>("path");   // pointer positions, the press first
        QTest::addColumn<QList<QPoint>>("centres"); // the sprite's centre after each move

        const QPoint cover = Board::CapotRest;
        QTest::newRow("cover in its box, out and back")
            << int(IdPicCapot) << int(Qt::NoModifier) << false
            << QList<QPoint>{cover, cover + QPoint(20, 20), cover} << QList<QPoint>{{125, 41}, {116, 32}};
        QTest::newRow("cover in its box, up and left")
            << int(IdPicCapot) << int(Qt::NoModifier) << false
            << QList<QPoint>{cover, cover + QPoint(-30, -30), cover + QPoint(-14, -10)}
            << QList<QPoint>{{106, 23}, {114, 36}};
        QTest::newRow("cover of a cheater")
            << int(IdPicCapot) << int(Qt::NoModifier) << true
            << QList<QPoint>{cover, cover + QPoint(150, 500), cover + QPoint(-100, 0)}
            << QList<QPoint>{{191, 433}, {75, 336}};
        QTest::newRow("cover taken with Shift")
            << int(IdPicCapot) << int(Qt::ShiftModifier) << false
            << QList<QPoint>{cover, cover + QPoint(0, 60)} << QList<QPoint>{{114, 90}};
        QTest::newRow("cover in test mode")
            << int(IdPicCapot) << int(Qt::AltModifier | Qt::ControlModifier) << false
            << QList<QPoint>{cover, cover + QPoint(-200, -100), QPoint(300, 500)}
            << QList<QPoint>{{-64, -10}, {144, 466}};
        QTest::newRow("pawn at the left edge")
            << 0 << int(Qt::NoModifier) << false
            << QList<QPoint>{reserveOf(0), QPoint(0, 327), QPoint(-50, 327), QPoint(-40, 327)}
            << QList<QPoint>{{10, 327}, {10, 327}, {20, 327}};
        QTest::newRow("pawn at the bottom edge")
            << 3 << int(Qt::NoModifier) << false
            << QList<QPoint>{reserveOf(3) + QPoint(2, 2), QPoint(243, 470), QPoint(243, 460), QPoint(243, 450)}
            << QList<QPoint>{{241, 446}, {241, 446}, {241, 436}};
        QTest::newRow("badge")
            << int(IdPicCombV) << int(Qt::NoModifier) << false
            << QList<QPoint>{Board::CombVPos, QPoint(1, 1), QPoint(300, 600)} << QList<QPoint>{{15, 15}, {251, 441}};
    }
    void dragLimits()
    {
        QFETCH(int, id);
        QFETCH(int, keys);
        QFETCH(bool, cheated);
        QFETCH(QList<QPoint>, path);
        QFETCH(QList<QPoint>, centres);
        BoardPlay play;
        play.w.JoueurAtriche = cheated;
        play.seams.modifiers = Qt::KeyboardModifiers(keys);
        play.press(path[0]);
        play.seams.modifiers = Qt::NoModifier;
        DragPic &pic = *play.canvas.mDragging;
        QCOMPARE(pic.id, qint64(id));
        for (int n = 1; n < path.size(); ++n) {
            play.moveTo(path[n]);
            QCOMPARE(QPoint(int(pic.x), int(pic.y)), centres[n - 1]);
        }
        QCOMPARE(play.cursor(), Qt::ClosedHandCursor);
        // A badge explains itself at its release.
        ModalAnswerer answerer;
        if (id == IdPicCombV)
            answerer.accept();
        play.release(path.last());
        QVERIFY(answerer.waitDone());
    }

    // The cover's cheat rules at the press.
    void coverPress_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("testMode");  // before the press
        QTest::addColumn<bool>("cheated");   // before the press
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("testModeAfter");
        QTest::addColumn<bool>("cheatedAfter");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("plain") << 0 << false << false << false << false << false << false << QStringList{};
        QTest::newRow("Shift: the player cheats") << int(Qt::ShiftModifier) << false << false << false << false << false << true
                                                  << QStringList{"Buzzer"};
        QTest::newRow("Alt and Control: test mode") << int(Qt::AltModifier | Qt::ControlModifier) << false << false << false << false
                                                    << true << true << QStringList{"RadioBeep_t"};
        QTest::newRow("Alt and right button: test mode") << int(Qt::AltModifier) << true << false << false << false << true << true
                                                         << QStringList{"RadioBeep_t"};
        QTest::newRow("Alt and Control again: test mode off") << int(Qt::AltModifier | Qt::ControlModifier) << false << true << true
                                                              << false << false << true << QStringList{"RadioBeep_t"};
        QTest::newRow("Alt alone") << int(Qt::AltModifier) << false << false << false << false << false << false << QStringList{};
        QTest::newRow("already cheated") << 0 << false << false << true << false << false << true << QStringList{};
        QTest::newRow("Shift once the game is over") << int(Qt::ShiftModifier) << false << false << false << true << false << false
                                                     << QStringList{};
    }
    void coverPress()
    {
        QFETCH(int, keys);
        QFETCH(bool, right);
        QFETCH(bool, testMode);
        QFETCH(bool, cheated);
        QFETCH(bool, over);
        QFETCH(bool, testModeAfter);
        QFETCH(bool, cheatedAfter);
        QFETCH(QStringList, sounds);
        BoardPlay play;
        play.w.TricheTest = testMode;
        play.w.JoueurAtriche = cheated;
        play.w.Perdu = over;
        play.seams.modifiers = Qt::KeyboardModifiers(keys);
        play.press(Board::CapotRest, right ? Qt::RightButton : Qt::LeftButton);
        QCOMPARE(play.canvas.mDragging->id, qint64(IdPicCapot));
        QCOMPARE(play.w.TricheTest, testModeAfter);
        QCOMPARE(play.w.JoueurAtriche, cheatedAfter);
        QCOMPARE(play.seams.sounds, sounds);
        QCOMPARE(play.cursor(), Qt::ClosedHandCursor);
        const bool badge = cheatedAfter && !cheated;
        QCOMPARE(placesOf(play.canvas, IdPicTriche), badge ? QStringList{"20,30"} : QStringList{});
        // The cover is drawn over everything, the new badge included, and is
        // still the pressed sprite at the index the press found.
        QCOMPARE(play.canvas.mPics.back()->id, qint64(IdPicCapot));
        QCOMPARE(play.canvas.mPics[play.canvas.mDragNo], play.canvas.mDragging);
        play.release(Board::CapotRest, right ? Qt::RightButton : Qt::LeftButton);
    }

    // A pressed button looks pressed while the pointer is over it.
    void buttonFollowsThePointer()
    {
        BoardPlay play;
        DragPic &ok = play.sprite(IdPicBoutonOk);
        play.hover(Board::BoutonOkPos);
        play.press(Board::BoutonOkPos);
        QCOMPARE(ok.image, Pictures::BoutonOkOn());
        QVERIFY(play.canvas.BtnOkEffOn);
        QCOMPARE(play.cursor(), Qt::PointingHandCursor);
        play.moveTo(Board::BoutonEffPos);
        QCOMPARE(ok.image, Pictures::BoutonOk());
        QVERIFY(!play.canvas.BtnOkEffOn);
        QCOMPARE(play.cursor(), Qt::ArrowCursor);
        play.moveTo(Board::BoutonOkPos + QPoint(3, 0));
        QCOMPARE(ok.image, Pictures::BoutonOkOn());
        QCOMPARE(play.cursor(), Qt::PointingHandCursor);
        QCOMPARE(QPoint(int(ok.x), int(ok.y)), Board::BoutonOkPos);
        play.moveTo(QPoint(100, 100));
        play.release(QPoint(100, 100));
        QCOMPARE(ok.image, Pictures::BoutonOk());
        QVERIFY(!play.canvas.BtnOkEffOn);
        QVERIFY(!app().OpEnCours);
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(play.w.NoCoup, qint16(0));
    }

    // The pointer's shape over each kind of sprite; pointer moves while the
    // program is busy change nothing.
    void pointerShapes_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("shape");
        QTest::newRow("reserve pawn") << reserveOf(2) << int(Qt::OpenHandCursor);
        QTest::newRow("transparent corner of a reserve pawn") << reserveOf(2) + QPoint(-9, -9) << int(Qt::ArrowCursor);
        QTest::newRow("pawn of the current row") << hole(1) << int(Qt::OpenHandCursor);
        QTest::newRow("cover") << Board::CapotRest + QPoint(40, 0) << int(Qt::OpenHandCursor);
        QTest::newRow("badge") << Board::CombVPos << int(Qt::OpenHandCursor);
        QTest::newRow("OK") << Board::BoutonOkPos << int(Qt::PointingHandCursor);
        QTest::newRow("erase") << Board::BoutonEffPos << int(Qt::PointingHandCursor);
        QTest::newRow("hole") << hole(2) << int(Qt::ArrowCursor);
        QTest::newRow("peg hole") << QPoint(Board::PegX(2, true), Board::PegY(2, 3)) << int(Qt::ArrowCursor);
        QTest::newRow("empty spot") << QPoint(190, 200) << int(Qt::ArrowCursor);
    }
    void pointerShapes()
    {
        QFETCH(QPoint, at);
        QFETCH(int, shape);
        BoardPlay play({X, 4, V, V, V, X});
        // From a shape that differs from the one expected.
        play.hover(shape == Qt::ArrowCursor ? reserveOf(0) : QPoint(190, 200));
        play.hover(at);
        QCOMPARE(int(play.cursor()), shape);

        play.hover(shape == Qt::ArrowCursor ? reserveOf(0) : QPoint(190, 200));
        const Qt::CursorShape before = play.cursor();
        Fncts::DrapMenu = false;
        play.hover(at);
        QCOMPARE(play.cursor(), before);
    }

    // The shape is set only when its kind changes: over a second pawn the
    // open hand is not set again.
    void pointerSetOnce()
    {
        BoardPlay play;
        play.hover(reserveOf(0));
        QCOMPARE(play.cursor(), Qt::OpenHandCursor);
        play.canvas.setCursor(Qt::CrossCursor);
        play.hover(reserveOf(1));
        QCOMPARE(play.cursor(), Qt::CrossCursor);
        play.hover(QPoint(190, 200));
        QCOMPARE(play.cursor(), Qt::ArrowCursor);
        // Leaving the board keeps it.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&play.canvas, &leave);
        QCOMPARE(play.cursor(), Qt::ArrowCursor);
    }

    // After a release the pointer shows what lies under it.
    void pointerAfterARelease()
    {
        BoardPlay play;
        play.drag(reserveOf(0), hole(1));
        QCOMPARE(play.cursor(), Qt::OpenHandCursor);
        play.drag(hole(1), QPoint(150, 250));
        QCOMPARE(play.cursor(), Qt::ArrowCursor);
    }

    // Only the button that began a press ends it.
    void otherButtonMidDrag()
    {
        BoardPlay play;
        play.press(reserveOf(0));
        play.moveTo(QPoint(150, 300));
        play.press(QPoint(150, 300), Qt::RightButton);
        play.release(QPoint(150, 300), Qt::RightButton);
        QVERIFY(app().OpEnCours);
        QCOMPARE(play.canvas.mDragging->id, qint64(0));
        play.moveTo(hole(1));
        play.release(hole(1));
        QCOMPARE(play.row(), (QList<int>{X, 0, V, V, V, X}));
        QVERIFY(!app().OpEnCours);
        QCOMPARE(play.seams.sounds, QStringList{"Pong2003"});
    }

    // The window loses the mouse mid-drag (it is no longer active, it is
    // hidden, its grab is broken): no release will come, so the press ends
    // where the pointer was last seen.
    void lostMouse_data()
    {
        QTest::addColumn<int>("loss");
        QTest::newRow("deactivated") << int(QEvent::WindowDeactivate);
        QTest::newRow("hidden") << int(QEvent::Hide);
        QTest::newRow("grab broken") << int(QEvent::UngrabMouse);
    }
    void lostMouse()
    {
        QFETCH(int, loss);
        BoardPlay play({X, 2, V, V, V, X});
        play.press(hole(1));
        play.moveTo(hole(3));
        QEvent lost{QEvent::Type(loss)};
        QCoreApplication::sendEvent(&play.canvas, &lost);
        QCOMPARE(play.row(), (QList<int>{X, V, V, 2, V, X}));
        QVERIFY(!app().OpEnCours);
        // The release that may still come is not the board's.
        play.release(QPoint(150, 250));
        QCOMPARE(play.row(), (QList<int>{X, V, V, 2, V, X}));
        QCOMPARE(play.seams.sounds, QStringList{"Pong2003"});
    }

    // A release lost without a sign: the next press of that button ends it
    // first, where the pointer was last seen.
    void lostRelease()
    {
        BoardPlay play;
        play.press(reserveOf(5));
        play.moveTo(hole(4));
        play.press(reserveOf(1));
        QCOMPARE(play.row(), (QList<int>{X, V, V, V, 5, X}));
        QCOMPARE(play.canvas.mDragging->id, qint64(1));
        play.release(hole(2));
        QCOMPARE(play.row(), (QList<int>{X, V, 1, V, 5, X}));
    }

    // Something closes the idle lock in the middle of a press: its release,
    // or the loss of the mouse, still ends the press, undone. The pressed
    // sprite goes back where the press found it, a pawn of the row into its
    // hole, and nothing is played or run.
    void pressEndsWithTheLockClosed_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<bool>("lost");
        QTest::newRow("row pawn, released") << hole(1) << false;
        QTest::newRow("row pawn, lost") << hole(1) << true;
        QTest::newRow("reserve pawn, released") << reserveOf(0) << false;
        QTest::newRow("reserve pawn, lost") << reserveOf(0) << true;
        QTest::newRow("OK, released") << Board::BoutonOkPos << false;
        QTest::newRow("erase, lost") << Board::BoutonEffPos << true;
    }
    void pressEndsWithTheLockClosed()
    {
        QFETCH(QPoint, from);
        QFETCH(bool, lost);
        BoardPlay play({X, 2, V, V, V, X});
        const QStringList pawns = pawnSet(play.canvas);
        play.press(from);
        QVERIFY(app().OpEnCours);
        play.moveTo(hole(3));
        Fncts::DrapMenu = false;
        if (lost) {
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(&play.canvas, &deactivate);
        } else {
            play.release(hole(3));
        }
        QVERIFY(!app().OpEnCours);
        QVERIFY(!play.canvas.mDragging);
        QVERIFY(!play.canvas.BtnOkEffOn);
        QCOMPARE(play.sprite(IdPicBoutonOk).image, Pictures::BoutonOk());
        QCOMPARE(play.sprite(IdPicBoutonEff).image, Pictures::BoutonEff());
        QCOMPARE(play.row(), (QList<int>{X, 2, V, V, V, X}));
        QCOMPARE(pawnSet(play.canvas), pawns);
        QVERIFY(play.seams.sounds.isEmpty());
        QVERIFY(play.seams.messages.isEmpty());

        Fncts::DrapMenu = true;
        play.drag(reserveOf(1), hole(4));
        QCOMPARE(play.row(), (QList<int>{X, 2, V, V, 1, X}));
        QVERIFY(!app().OpEnCours);
    }

    // Sounds off: the same drops, silent.
    void soundsOff()
    {
        BoardPlay play({X, 2, V, V, V, X});
        app().Sfx = false;
        play.drag(reserveOf(0), hole(2));
        play.drag(hole(1), hole(2));
        play.drag(reserveOf(3), QPoint(230, 100));
        QCOMPARE(play.row(), (QList<int>{X, 0, 2, V, V, X}));
        QVERIFY(play.seams.sounds.isEmpty());
        app().Sfx = true;
    }
};

KOLVENDA_TEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
