// The cheat marker: when the badge goes on the board, when the buzzer
// sounds, and the cover kept as the pressed sprite.
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"

class TestCheatMarker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }

    void marker_data()
    {
        QTest::addColumn<bool>("refait");      // the board set-up puts the badge back
        QTest::addColumn<bool>("dejaTriche");  // JoueurAtriche before
        QTest::addColumn<bool>("ctrlOuvert");  // the control window is shown
        QTest::addColumn<bool>("finie");       // the game is over
        QTest::addColumn<bool>("modeTest");    // the cover's test mode
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<bool>("buzzer");

        QTest::newRow("new cheat") << false << false << false << false << false << true << true << true;
        QTest::newRow("new cheat with the control window open") << false << false << true << false << false << true << true << true;
        QTest::newRow("new cheat in test mode: no buzzer") << false << false << false << false << true << true << true << false;
        QTest::newRow("new cheat, sounds off") << false << false << false << false << false << false << true << false;
        QTest::newRow("already flagged: nothing more") << false << true << true << false << false << true << false << false;
        QTest::newRow("game over: nothing") << false << false << true << true << false << true << false << false;
        QTest::newRow("set-up of a cheated game: badge, silently") << true << true << false << false << false << true << true << false;
        QTest::newRow("set-up of a finished cheated game") << true << true << false << true << false << true << true << false;
        QTest::newRow("set-up with the control window open") << true << false << true << false << false << true << true << false;
        QTest::newRow("set-up of a finished game, control window open") << true << false << true << true << false << true << false << false;
        QTest::newRow("set-up of an honest game") << true << false << false << false << false << true << false << false;
    }
    void marker()
    {
        QFETCH(bool, refait);
        QFETCH(bool, dejaTriche);
        QFETCH(bool, ctrlOuvert);
        QFETCH(bool, finie);
        QFETCH(bool, modeTest);
        QFETCH(bool, sfx);
        QFETCH(bool, badge);
        QFETCH(bool, buzzer);

        SeamRecorder seams;
        WinMain &w = winMain();
        DragCanvas &canvas = *w.CanvPlateau();
        canvas.Reset();
        canvas.AddPicture(nullptr, Board::DropZoneX, qint16(Board::RowY(0)), IdPicDropZone);
        canvas.AddPicture(nullptr, Board::CapotRest.x(), Board::CapotRest.y(), IdPicCapot);
        w.JoueurAtriche = dejaTriche;
        w.Gagne = false;
        w.Perdu = finie;
        w.TricheTest = modeTest;
        app().Sfx = sfx;
        // The control window's state is only read: it is not opened here.
        app().WinCtrlOpen = ctrlOuvert;

        w.JoueurTriche(refait);
        app().WinCtrlOpen = false;

        QCOMPARE(w.JoueurAtriche, dejaTriche || badge);
        QCOMPARE(seams.sounds, buzzer ? QStringList{"Buzzer"} : QStringList());
        if (badge) {
            QCOMPARE(int(canvas.mPics.size()), 3);
            const qint16 i = canvas.PicIDNo(IdPicTriche);
            QVERIFY(i >= 0);
            QCOMPARE(canvas.mPics[i]->x, qint64(20));
            QCOMPARE(canvas.mPics[i]->y, qint64(30));
            // A new cheat redraws lifted: the cover back on top. The set-up
            // redraws the board itself later.
            QCOMPARE(int(canvas.PicIDNo(IdPicCapot)), refait ? 1 : 2);
        } else {
            QCOMPARE(int(canvas.mPics.size()), 2);
        }
    }

    // The cover being dragged with Shift stays the pressed sprite once the
    // badge has come under it.
    void coverKeptWhileDragged()
    {
        SeamRecorder seams;
        WinMain &w = winMain();
        DragCanvas &canvas = *w.CanvPlateau();
        canvas.Reset();
        canvas.AddPicture(nullptr, Board::DropZoneX, qint16(Board::RowY(0)), IdPicDropZone);
        canvas.AddPicture(nullptr, 60, 435, 3);
        canvas.AddPicture(nullptr, Board::CapotRest.x(), Board::CapotRest.y(), IdPicCapot);
        canvas.mDragNo = 2;
        canvas.mDragging = canvas.mPics[2];
        w.JoueurAtriche = false;
        w.Gagne = w.Perdu = false;
        w.TricheTest = false;
        app().Sfx = true;

        w.JoueurTriche(false);
        QCOMPARE(canvas.mDragNo, qint16(3));
        QCOMPARE(canvas.mPics[canvas.mDragNo], canvas.mDragging);
        QCOMPARE(canvas.mPics[2]->id, qint64(IdPicTriche));

        // Flagged once: pressing the cover again adds nothing.
        w.JoueurTriche(false);
        QCOMPARE(int(canvas.mPics.size()), 4);
        QCOMPARE(seams.sounds, QStringList{"Buzzer"});

        // A pressed pawn is not followed.
        canvas.mDragNo = 1;
        canvas.mDragging = canvas.mPics[1];
        w.JoueurAtriche = false;
        w.JoueurTriche(false);
        QCOMPARE(canvas.mDragNo, qint16(1));
        canvas.Reset();
    }
};

KOLVENDA_TEST_MAIN(TestCheatMarker)
#include "tst_cheatmarker.moc"
