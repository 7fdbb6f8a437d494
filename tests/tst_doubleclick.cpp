// The double-click: on a reserve pawn it puts one of its colour in the
// first empty hole of the current row (or, the row full, in the hole after
// the last one filled); on a pawn of the current row it takes the pawn off;
// anywhere else it does nothing. Qt's events as a player makes them: press,
// release, double-click, release.
#include "BoardPlay.h"
#include "GameBoard.h"
#include "ModalAnswerer.h"
#include "SilentSounds.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"
#include "support/Localisation.h"

namespace {

const int X = PosHorsJeu;
const int V = TrouVide;

} // namespace

class TestDoubleClick : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }

    // A reserve pawn: after the two clicks in the reserve, a release on the
    // hole the double-click chose.
    void reservePawn_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<int>("lastFilled");  // DerPosEss before
        QTest::addColumn<QList<int>>("row");
        QTest::addColumn<int>("lastFilledAfter");
        QTest::addColumn<QString>("sound");   // the drop's, after the two clicks' "Tic"
        QTest::newRow("6 holes, empty row: the first") << 6 << QList<int>{V, V, V, V, V, V} << 5
                                                       << QList<int>{2, V, V, V, V, V} << 0 << "Pong2003";
        QTest::newRow("4 holes, 1 and 3 taken: the second") << 4 << QList<int>{X, 0, V, 1, V, X} << 4
                                                            << QList<int>{X, 0, 2, 1, V, X} << 2 << "Pong2003";
        QTest::newRow("6 holes, only the first empty") << 6 << QList<int>{V, 1, 1, 1, 1, 1} << 5
                                                       << QList<int>{2, 1, 1, 1, 1, 1} << 0 << "Pong2003";
        QTest::newRow("4 holes full, last filled 4: replaces the first") << 4 << QList<int>{X, 0, 1, 0, 1, X} << 4
                                                                         << QList<int>{X, 2, 1, 0, 1, X} << 1 << "He";
        QTest::newRow("4 holes full, last filled 2: replaces the third") << 4 << QList<int>{X, 0, 1, 0, 1, X} << 2
                                                                         << QList<int>{X, 0, 1, 2, 1, X} << 3 << "He";
        QTest::newRow("6 holes full, last filled 5: replaces the first") << 6 << QList<int>{0, 1, 0, 1, 0, 1} << 5
                                                                         << QList<int>{2, 1, 0, 1, 0, 1} << 0 << "He";
    }
    void reservePawn()
    {
        QFETCH(int, holes);
        QFETCH(QList<int>, start);
        QFETCH(int, lastFilled);
        QFETCH(QList<int>, row);
        QFETCH(int, lastFilledAfter);
        QFETCH(QString, sound);
        const QList<int> secret = holes == 4 ? QList<int>{X, 0, 1, 2, 3, X} : QList<int>{0, 1, 2, 3, 4, 5};
        BoardPlay play(start, secret, holes);
        play.canvas.DerPosEss = qint16(lastFilled);
        const QStringList before = pawnsOf(play.canvas);

        play.doubleClick(reserveOf(2));
        QCOMPARE(play.row(), row);
        QCOMPARE(play.canvas.DerPosEss, qint16(lastFilledAfter));
        QCOMPARE(play.seams.sounds, (QStringList{"Tic", "Tic", sound}));
        // The reserve keeps its pawn; the row has one of its colour more.
        const QStringList after = pawnsOf(play.canvas);
        QCOMPARE(after.count(QStringLiteral("2:%1,%2").arg(reserveOf(2).x()).arg(reserveOf(2).y())), 1);
        QCOMPARE(after.count(QStringLiteral("2:%1,%2").arg(Board::PosX(lastFilledAfter)).arg(Board::RowY(0))), 1);
        QCOMPARE(after.size(), before.size() + (sound == "He" ? 0 : 1));
        QVERIFY(!app().OpEnCours);
        QVERIFY(Fncts::DrapMenu);
    }

    // Double-clicks on reserve pawns walk along a full row.
    void walkAlongTheRow()
    {
        BoardPlay play({}, {0, 1, 2, 3, 4, 5}, 6);
        for (int c = 0; c < 6; ++c)
            play.doubleClick(reserveOf(c));
        QCOMPARE(play.row(), (QList<int>{0, 1, 2, 3, 4, 5}));
        play.doubleClick(reserveOf(5));
        play.doubleClick(reserveOf(4));
        QCOMPARE(play.row(), (QList<int>{5, 4, 2, 3, 4, 5}));
        QCOMPARE(play.canvas.DerPosEss, qint16(1));
    }

    // A pawn of the current row leaves it.
    void rowPawn()
    {
        BoardPlay play({X, 3, V, 4, V, X});
        play.doubleClick(hole(3) + QPoint(2, -3));
        QCOMPARE(play.row(), (QList<int>{X, 3, V, V, V, X}));
        QCOMPARE(play.seams.sounds, (QStringList{"Pong2003", "Pong2003", "Whit"}));
        QCOMPARE(pawnsOf(play.canvas).filter(QStringLiteral(",435")), QStringList{"3:82,435"});
        QVERIFY(!app().OpEnCours);
    }

    // Anywhere else, the double-click adds nothing to what its two clicks do.
    void nothing_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("pawn of an older row") << hole(2, 0) << QStringList{"Pouet", "Pouet"};
        QTest::newRow("badge") << Board::CombVPos << QStringList{"Pouet", "Pouet"};
        QTest::newRow("cover") << Board::CapotRest << QStringList{"Tic", "Tic"};
        QTest::newRow("hole of the current row") << hole(2, 1) << QStringList{};
        QTest::newRow("empty spot") << QPoint(190, 200) << QStringList{};
    }
    void nothing()
    {
        QFETCH(QPoint, at);
        QFETCH(QStringList, sounds);
        BoardPlay play;
        play.playRows({{X, 5, 4, 3, 2, X}, {X, V, V, V, V, X}});
        // The cover in test mode and the badge's explanation answered: the
        // two clicks act and end at once.
        play.w.TricheTest = true;
        play.seams.sounds.clear();
        const QStringList before = pawnSet(play.canvas);
        ModalAnswerer answerer;
        if (at == Board::CombVPos)
            answerer.press(Localisation::Btn_Ok()).press(Localisation::Btn_Ok());
        play.doubleClick(at);
        QVERIFY(answerer.waitDone());
        QCOMPARE(pawnSet(play.canvas), before);
        QCOMPARE(play.row(), (QList<int>{X, V, V, V, V, X}));
        QCOMPARE(play.seams.sounds, sounds);
        QVERIFY(Fncts::DrapMenu);
        play.w.TricheTest = false;
    }

    // The second click moved the pawn: no double-click.
    void pawnMovedByTheSecondClick()
    {
        BoardPlay play;
        const QPoint at = reserveOf(1);
        play.click(at);
        QTest::mouseDClick(&play.canvas, Qt::LeftButton, {}, at);
        play.moveTo(at + QPoint(0, 2));
        play.release(at + QPoint(0, 2));
        QCOMPARE(play.row(), (QList<int>{X, V, V, V, V, X}));
        QCOMPARE(play.seams.sounds, (QStringList{"Tic", "Tic"}));
    }

    // The double-click reads the index the last press found: when that
    // place of the list no longer holds a pawn of the pressed pawn's colour
    // (a release that added or removed sprites), it is ignored; another
    // sprite of that colour there still counts.
    void indexNoLongerThePawn_data()
    {
        QTest::addColumn<QString>("index"); // "other colour", "none", "past the end", "same colour"
        QTest::addColumn<QList<int>>("row");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("a pawn of another colour") << "other colour" << QList<int>{X, 2, 1, V, V, X}
                                                  << QStringList{"Tic", "Tic"};
        QTest::newRow("no index") << "none" << QList<int>{X, 2, 1, V, V, X} << QStringList{"Tic", "Tic"};
        QTest::newRow("past the end of the list") << "past the end" << QList<int>{X, 2, 1, V, V, X}
                                                  << QStringList{"Tic", "Tic"};
        QTest::newRow("another pawn of the same colour") << "same colour" << QList<int>{X, 2, 1, 1, V, X}
                                                         << QStringList{"Tic", "Tic", "Pong2003"};
    }
    void indexNoLongerThePawn()
    {
        QFETCH(QString, index);
        QFETCH(QList<int>, row);
        QFETCH(QStringList, sounds);
        // The row holds a pawn of another colour and one of the pressed
        // pawn's colour.
        BoardPlay play({X, 2, 1, V, V, X});
        DragCanvas &canvas = play.canvas;
        // The two clicks of a double-click on a reserve pawn, as they leave
        // the press: the pawn at the index the second press found.
        const QPoint at = reserveOf(1);
        play.click(at);
        play.click(at);
        QCOMPARE(play.row(), (QList<int>{X, 2, 1, V, V, X}));
        QCOMPARE(canvas.mDragging->id, qint64(1));
        QCOMPARE(canvas.mPics[canvas.mDragNo], canvas.mDragging);
        const auto indexOf = [&canvas](const QPoint &place, qint64 id) {
            for (size_t i = 0; i < canvas.mPics.size(); ++i)
                if (canvas.mPics[i]->id == id && canvas.mPics[i]->x == place.x() && canvas.mPics[i]->y == place.y())
                    return qint16(i);
            return qint16(-1);
        };
        if (index == QLatin1String("other colour"))
            canvas.mDragNo = indexOf(hole(1), 2);
        else if (index == QLatin1String("none"))
            canvas.mDragNo = -1;
        else if (index == QLatin1String("past the end"))
            canvas.mDragNo = qint16(canvas.mPics.size());
        else
            canvas.mDragNo = indexOf(hole(2), 1);
        QVERIFY(index == QLatin1String("none") || canvas.mDragNo >= 0);
        const QStringList before = pawnSet(canvas);

        canvas.Event_DoublePressed(at.x(), at.y());
        QCOMPARE(play.row(), row);
        QCOMPARE(play.seams.sounds, sounds);
        if (sounds.size() == 2)
            QCOMPARE(pawnSet(canvas), before);
        QVERIFY(!app().OpEnCours);
        QVERIFY(Fncts::DrapMenu);
    }

    // Once the game is over there is no row to fill: the pawn goes back.
    void gameOver()
    {
        BoardPlay play;
        play.w.Gagne = true;
        play.doubleClick(reserveOf(0));
        QCOMPARE(play.row(), (QList<int>{X, V, V, V, V, X}));
        QCOMPARE(play.seams.sounds, (QStringList{"Tic", "Tic", "Pouet"}));
        QCOMPARE(pawnSet(play.canvas).count(QStringLiteral("0:%1,%2").arg(reserveOf(0).x()).arg(reserveOf(0).y())), 1);
    }

    // Busy: nothing at all.
    void busy()
    {
        BoardPlay play;
        Fncts::DrapMenu = false;
        play.doubleClick(reserveOf(0));
        QCOMPARE(play.row(), (QList<int>{X, V, V, V, V, X}));
        QVERIFY(play.seams.sounds.isEmpty());
        QVERIFY(!app().OpEnCours);
    }
};

KOLVENDA_TEST_MAIN(TestDoubleClick)
#include "tst_doubleclick.moc"
