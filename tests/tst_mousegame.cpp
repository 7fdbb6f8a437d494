// Whole games played with the mouse alone on the main window's real board:
// pawns dragged to the row, OK clicked, the pegs, the drop zone sliding up,
// a win with the cover lifting; a game lost after 16 tries; the cheat rules
// through the cover. The step machine runs its steps at once, except in the
// last test, where the real timer paces them.
#include "BoardPlay.h"
#include "GameBoard.h"
#include "ModalAnswerer.h"
#include "SilentSounds.h"
#include "StepRunner.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"
#include "support/Localisation.h"

#include <QRegularExpression>

namespace {

const int X = PosHorsJeu;

// Generous: the machines that run the tests are shared and noisy.
constexpr int Patience = 30000;

// The reserve pawn of a colour, wherever the set-up put it.
QPoint reservePawn(const DragCanvas &canvas, int colour)
{
    for (const DragPicRef &pic : canvas.mPics)
        if (pic->id == colour && pic->x >= Board::ReserveBox.left())
            return {int(pic->x), int(pic->y)};
    return {};
}

// Drags a pawn of each colour of `row` (positions 1..4) from the reserve to
// the current row.
void fillRow(BoardPlay &play, const QList<int> &row)
{
    for (int p = 1; p <= 4; ++p)
        play.drag(reservePawn(play.canvas, row[p]), hole(p, play.w.NoCoup));
}

QString placeOf(const DragPic &pic)
{
    return QStringLiteral("%1,%2").arg(pic.x).arg(pic.y);
}

} // namespace

class TestMouseGame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }

    // Two tries: the first scores two white pegs and moves the game up a
    // row, the second wins and lifts the cover off the secret.
    void aWin()
    {
        BoardPlay play;
        fillRow(play, {X, 5, 4, 3, 2, X});
        QCOMPARE(play.row(), (QList<int>{X, 5, 4, 3, 2, X}));
        play.click(Board::BoutonOkPos);
        QVERIFY(!Fncts::DrapMenu);
        QCOMPARE(runSteps(play.w), (QStringList{"1@10×3", "1@280", "2@280", "3@10", "9@10×13", "10@10"}));
        QCOMPARE(placesOf(play.canvas, IdPicFiche), (QStringList{"31,430", "36,440"}));
        QCOMPARE(play.w.NoCoup, qint16(1));
        QCOMPARE(placesOf(play.canvas, IdPicDropZone), QStringList{"115,411"});
        QCOMPARE(play.seams.sounds, (QStringList{"Pong2003", "Pong2003", "Pong2003", "Pong2003", "Glass_t",
                                                 "Enterprise_3", "Enterprise_3", "WindUp"}));
        QVERIFY(Fncts::DrapMenu);

        play.seams.sounds.clear();
        fillRow(play, {X, 0, 1, 2, 3, X});
        play.click(Board::BoutonOkPos);
        QCOMPARE(runSteps(play.w), (QStringList{"1@10", "1@280×3", "2@280", "3@2000", "4@300", "5@10×21", "6@600"}));
        QVERIFY(play.w.Gagne);
        QCOMPARE(placeOf(play.sprite(IdPicCapot)), QStringLiteral("114,-10"));
        QCOMPARE(placesOf(play.canvas, IdPicDropZone), QStringList());
        QCOMPARE(placesOf(play.canvas, IdPicDropZoneCheck), QStringList());
        QCOMPARE(placesOf(play.canvas, IdPicFiche).size(), 6);
        QCOMPARE(play.seams.sounds, (QStringList{"Pong2003", "Pong2003", "Pong2003", "Pong2003", "Glass_t", "Enterprise_4",
                                                 "Enterprise_4", "Enterprise_4", "Enterprise_4", "Bravo", "WindUp"}));
        QCOMPARE(play.w.DebCoup, qint16(1));
        QVERIFY(Fncts::DrapMenu);

        // Pawns no longer go to the row; the cover, dropped, goes back up.
        play.drag(reservePawn(play.canvas, 4), hole(1, 1));
        QCOMPARE(play.row(), (QList<int>{X, 0, 1, 2, 3, X}));
        play.drag(QPoint(114, 10), QPoint(114, 200));
        runSteps(play.w);
        QCOMPARE(placeOf(play.sprite(IdPicCapot)), QStringLiteral("114,-10"));
        QVERIFY(play.seams.messages.isEmpty());
    }

    // Sixteen wrong tries, each after the first copied into the next row by
    // OK clicked with Shift held; the last one loses, the cover shakes and
    // lifts. OK then starts a new random game.
    void aLoss()
    {
        BoardPlay play;
        const QList<int> wrong{X, 5, 5, 4, 4, X};
        fillRow(play, wrong);
        play.seams.modifiers = Qt::ShiftModifier;
        for (int t = 0; t < RowCount - 1; ++t) {
            play.click(Board::BoutonOkPos);
            QCOMPARE(runSteps(play.w).mid(2), (QStringList{"3@10", "9@10×13", "10@10", "13@1000"}));
            QCOMPARE(play.w.NoCoup, qint16(t + 1));
            QCOMPARE(play.row(), wrong);
        }
        play.seams.sounds.clear();
        play.click(Board::BoutonOkPos);
        QCOMPARE(runSteps(play.w).mid(2),
                 (QStringList{"3@2000", "4@300", "4@10×47", "5@200", "5@10×20", "6@600"}));
        QVERIFY(play.w.Perdu);
        QCOMPARE(play.w.NoCoup, qint16(15));
        QCOMPARE(play.seams.sounds, (QStringList{"Glass_t", "Aaah_decuC", "Good_Bad", "WindUp"}));
        QCOMPARE(placeOf(play.sprite(IdPicCapot)), QStringLiteral("114,-10"));
        QCOMPARE(pawnsOf(play.canvas).filter(QRegularExpression(QStringLiteral("^[45]:(82|104|126|148),"))).size(), 64);
        QVERIFY(Fncts::DrapMenu);

        play.seams.sounds.clear();
        play.click(Board::BoutonOkPos);
        QVERIFY(!play.w.isOver());
        QCOMPARE(play.w.NoCoup, qint16(0));
        QCOMPARE(runSteps(play.w), (QStringList{"7@10", "7@20×19"}));
        QCOMPARE(play.seams.sounds, QStringList{"Beep3"});
        QCOMPARE(placeOf(play.sprite(IdPicCapot)), QStringLiteral("114,30"));
        QVERIFY(play.seams.messages.isEmpty());
    }

    // The cover while a game runs: it shakes back into place with a warning
    // when pulled far; Shift lifts it once and for all (the cheat badge, the
    // buzzer, which explains itself when clicked); Alt with Control leaves it
    // where it is dropped until the end of the game, which snaps it home
    // before lifting it.
    void cheating()
    {
        BoardPlay play;
        DragPic &cover = play.sprite(IdPicCapot);

        ModalAnswerer warning;
        warning.press(Localisation::Btn_Ok());
        play.drag(Board::CapotRest, QPoint(114, 250));
        QVERIFY(warning.waitDone());
        QCOMPARE(warning.seen[0].text, Localisation::Txt_DeplCapot());
        runSteps(play.w);
        QCOMPARE(placeOf(cover), QStringLiteral("114,30"));
        QVERIFY(!play.w.JoueurAtriche);
        QCOMPARE(play.seams.sounds, QStringList{"Boiiing"});

        // Shift: the secret can be seen.
        play.seams.sounds.clear();
        play.seams.modifiers = Qt::ShiftModifier;
        play.press(Board::CapotRest);
        play.seams.modifiers = Qt::NoModifier;
        play.moveTo(QPoint(114, 100));
        QCOMPARE(placeOf(cover), QStringLiteral("114,100"));
        play.release(QPoint(114, 100));
        QCOMPARE(runSteps(play.w), (QStringList{"8@10", "8@20×19"}));
        QVERIFY(play.w.JoueurAtriche);
        QCOMPARE(placesOf(play.canvas, IdPicTriche), QStringList{"20,30"});
        QCOMPARE(play.seams.sounds, (QStringList{"Buzzer", "Boiiing"}));

        // From now on the cover moves without a warning.
        play.drag(Board::CapotRest, QPoint(114, 250));
        runSteps(play.w);
        QCOMPARE(placeOf(cover), QStringLiteral("114,30"));

        ModalAnswerer explanation;
        explanation.press(Localisation::Btn_JeTriche());
        play.click(Board::TrichePos);
        QVERIFY(explanation.waitDone());
        QCOMPARE(explanation.seen[0].text, Localisation::Txt_Triche());

        // Test mode: the cover stays where it is dropped.
        play.seams.sounds.clear();
        play.seams.modifiers = Qt::AltModifier | Qt::ControlModifier;
        play.press(Board::CapotRest);
        play.seams.modifiers = Qt::NoModifier;
        play.moveTo(QPoint(150, 150));
        play.release(QPoint(150, 150));
        QVERIFY(play.w.TricheTest);
        QCOMPARE(placeOf(cover), QStringLiteral("150,150"));
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(play.seams.sounds, (QStringList{"RadioBeep_t", "Tic"}));

        // The winning row: the cover comes home and lifts; test mode ends.
        play.seams.sounds.clear();
        fillRow(play, {X, 0, 1, 2, 3, X});
        play.click(Board::BoutonOkPos);
        QCOMPARE(runSteps(play.w).mid(4), (QStringList{"4@500", "5@10×21", "6@600"}));
        QVERIFY(play.w.Gagne);
        QVERIFY(!play.w.TricheTest);
        QCOMPARE(placeOf(cover), QStringLiteral("114,-10"));
        QVERIFY(play.seams.sounds.contains(QStringLiteral("Zoum")));
        QVERIFY(play.seams.messages.isEmpty());
    }

    // On the real step timer: a try validated by a click moves the game up a
    // row; the cover dropped bounces and gives the board back.
    void onTheRealTimer()
    {
        BoardPlay play;
        app().Sfx = false;
        fillRow(play, {X, 5, 4, 3, 2, X});
        play.click(Board::BoutonOkPos);
        QVERIFY(!Fncts::DrapMenu);
        QTRY_VERIFY_WITH_TIMEOUT(Fncts::DrapMenu, Patience);
        QCOMPARE(play.w.NoCoup, qint16(1));
        QCOMPARE(placesOf(play.canvas, IdPicDropZone), QStringList{"115,411"});
        QCOMPARE(placesOf(play.canvas, IdPicFiche).size(), 2);

        play.drag(Board::CapotRest, Board::CapotRest + QPoint(10, 10));
        QVERIFY(app().OpEnCours);
        QTRY_VERIFY_WITH_TIMEOUT(!app().OpEnCours && Fncts::DrapMenu, Patience);
        QCOMPARE(placeOf(play.sprite(IdPicCapot)), QStringLiteral("114,30"));
        QVERIFY(play.seams.messages.isEmpty());
    }
};

KOLVENDA_TEST_MAIN(TestMouseGame)
#include "tst_mousegame.moc"
