// The steps of the step machine that move the board: the cover's shake,
// lift and return, its vibrations, the drop zone's slide to the next row,
// the check strip, the pointer refresh and the end of start-up. The steps
// are run one after the other without waiting, each with the period it was
// armed with.
#include "GameBoard.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "StepRunner.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"

#include <QCursor>

namespace {

const int X = PosHorsJeu;

// A running 4-hole game on the board, the idle lock closed as a sequence
// holds it.
struct Jeu
{
    SeamRecorder seams;
    WinMain &w;
    DragCanvas &canvas;

    Jeu()
        : w(winMain()), canvas(*w.CanvPlateau())
    {
        static qint64 horloge = 0;
        horloge += 100000;
        seams.useManualClock(horloge, 12);
        startGame({X, 0, 1, 2, 3, X}, 4, 6, NivNormal, true);
        Fncts::DrapMenu = false;
    }
    ~Jeu() { w.TimerDoEv()->stop(); }

    DragPic &capot() { return *canvas.mPics[canvas.PicIDNo(IdPicCapot)]; }
    QString placeCapot() { return QStringLiteral("%1,%2").arg(capot().x).arg(capot().y); }
};

} // namespace

class TestSteps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }

    // The cover's sequence: a shake when the game is lost, the lift, the
    // pause at the top, the return after a created combination.
    void coverSequence_data()
    {
        QTest::addColumn<bool>("secouer");
        QTest::addColumn<bool>("revenir");
        QTest::addColumn<int>("depart");    // the cover's y when it starts
        QTest::addColumn<bool>("modeTest");
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<int>("periode");   // the period the caller left
        QTest::addColumn<QStringList>("etapes");
        QTest::addColumn<QStringList>("sons");
        QTest::addColumn<QString>("fin");

        QTest::newRow("lost game") << true << false << 30 << false << true << 300
                                   << QStringList{"4@300", "4@10×47", "5@200", "5@10×20", "6@600"}
                                   << QStringList{"Good_Bad", "WindUp"} << "114,-10";
        QTest::newRow("lost game, sounds off") << true << false << 30 << false << false << 300
                                               << QStringList{"4@300", "4@10×47", "5@200", "5@10×20", "6@600"}
                                               << QStringList() << "114,-10";
        QTest::newRow("won game") << false << false << 30 << false << true << 300
                                  << QStringList{"4@300", "5@10×21", "6@600"} << QStringList{"WindUp"} << "114,-10";
        QTest::newRow("created combination") << false << true << 30 << false << true << 10
                                             << QStringList{"4@10", "5@10×21", "6@1200", "6@10×20"}
                                             << QStringList{"WindUp", "WindUp"} << "114,30";
        QTest::newRow("created combination, the cover already lifted") << false << true << -10 << false << true << 10
                                                                       << QStringList{"4@10", "5@10", "6@10×21"}
                                                                       << QStringList{"WindUp"} << "114,30";
        QTest::newRow("test mode: the cover snaps home first") << true << false << 200 << true << true << 300
                                                               << QStringList{"4@500", "4@10×47", "5@200", "5@10×20", "6@600"}
                                                               << QStringList{"Zoum", "Good_Bad", "WindUp"} << "114,-10";
    }
    void coverSequence()
    {
        QFETCH(bool, secouer);
        QFETCH(bool, revenir);
        QFETCH(int, depart);
        QFETCH(bool, modeTest);
        QFETCH(bool, sfx);
        QFETCH(int, periode);
        QFETCH(QStringList, etapes);
        QFETCH(QStringList, sons);
        QFETCH(QString, fin);

        Jeu j;
        j.capot().x = modeTest ? 60 : 114;
        j.capot().y = depart;
        j.w.TricheTest = modeTest;
        app().Sfx = sfx;
        j.w.TimerDoEv()->setInterval(periode);
        j.canvas.DeplacerCapotA(secouer, revenir);
        QVERIFY(!j.w.TricheTest);

        QCOMPARE(runSteps(j.w), etapes);
        QCOMPARE(j.seams.sounds, sons);
        QCOMPARE(j.placeCapot(), fin);
        QCOMPARE(j.canvas.mPics.back()->id, qint64(IdPicCapot));
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!j.w.TimerDoEv()->isActive());
        QVERIFY(j.seams.messages.isEmpty());
        QCOMPARE(j.seams.beeps, 0);
    }

    // Every frame of each animation: where its sprite stands after each
    // step, from the start to the last step.
    void frames_data()
    {
        QTest::addColumn<QString>("animation");
        QTest::addColumn<QStringList>("frames");
        const auto ys = [](int x, int from, int to, int by) {
            QStringList frames;
            for (int y = from; by > 0 ? y <= to : y >= to; y += by)
                frames << QStringLiteral("%1,%2").arg(x).arg(y);
            return frames;
        };
        const auto shake = [](int x, int y, int moves, bool sideways) {
            QStringList frames;
            for (int n = 0; n < moves; ++n) {
                const int d = n % 4 == 0 ? -2 : n % 4 == 2 ? 2 : 0;
                frames << (sideways ? QStringLiteral("%1,%2").arg(x + d).arg(y) : QStringLiteral("%1,%2").arg(x).arg(y + d));
            }
            return frames;
        };
        QTest::newRow("drop-zone slide") << "slide" << (QStringList{"115,435"} + ys(115, 433, 411, -2) + QStringList{"115,411"});
        QTest::newRow("lift of a won game") << "lift" << (QStringList{"114,30"} + ys(114, 30, -10, -2) + QStringList{"114,-10"});
        QTest::newRow("shake and lift of a lost game")
            << "shake and lift" << (shake(114, 30, 48, true) + ys(114, 30, -10, -2) + QStringList{"114,-10"});
        QTest::newRow("lift and return") << "lift and return"
                                         << (QStringList{"114,30"} + ys(114, 30, -10, -2) + ys(114, -10, 30, 2));
        QTest::newRow("sideways vibration") << "vibration" << shake(114, 30, 20, true);
    }
    void frames()
    {
        QFETCH(QString, animation);
        QFETCH(QStringList, frames);
        Jeu j;
        j.w.TimerDoEv()->setInterval(10);
        if (animation == "slide")
            j.canvas.DeplacerDropZoneA();
        else if (animation == "vibration")
            j.canvas.VibrerCapotA(true);
        else
            j.canvas.DeplacerCapotA(animation == "shake and lift", animation == "lift and return");
        const qint16 id = animation == "slide" ? IdPicDropZone : IdPicCapot;
        QStringList shown;
        while (j.w.TimerDoEv()->isActive()) {
            runSteps(j.w, 0, 1);
            shown << placesOf(j.canvas, id);
            if (id == IdPicDropZone)
                QCOMPARE(placesOf(j.canvas, IdPicDropZoneCheck), placesOf(j.canvas, IdPicDropZone));
        }
        QCOMPARE(shown, frames);
        QVERIFY(Fncts::DrapMenu);
    }

    // Each frame moves the cover by 2 points: sideways while it shakes, up
    // while it is lifted, down as it comes back.
    void coverMoves()
    {
        Jeu j;
        j.w.TimerDoEv()->setInterval(10);
        j.canvas.DeplacerCapotA(true, true);
        QStringList places;
        for (int n = 0; n < 4; ++n) {
            runSteps(j.w, 0, 1);
            places << j.placeCapot();
        }
        QCOMPARE(places, (QStringList{"112,30", "114,30", "116,30", "114,30"}));
        runSteps(j.w, ThrNoCapotC);
        places.clear();
        for (int n = 0; n < 3; ++n) {
            runSteps(j.w, 0, 1);
            places << j.placeCapot();
        }
        QCOMPARE(places, (QStringList{"114,30", "114,28", "114,26"}));
        runSteps(j.w, ThrNoCapotD);
        QCOMPARE(j.placeCapot(), QStringLiteral("114,-10"));
        runSteps(j.w, 0, 2);
        QCOMPARE(j.placeCapot(), QStringLiteral("114,-8"));
        runSteps(j.w);
        QCOMPARE(j.placeCapot(), QStringLiteral("114,30"));
        QVERIFY(Fncts::DrapMenu);
    }

    // The cover's sequence found idle still runs; without a cover it opens
    // the idle lock at once.
    void coverSequenceFailures()
    {
        Jeu j;
        Fncts::DrapMenu = true;
        j.canvas.DeplacerCapotA(false, false);
        QCOMPARE(j.seams.beeps, 1);
        QCOMPARE(j.seams.messages, QStringList{"Error ! Please contact the authors.\nDeplacerCapot, DrapMenu should be False !"});
        QCOMPARE(j.w.ThrNo, ThrNoCapotB);
        QVERIFY(j.w.TimerDoEv()->isActive());
        j.w.TimerDoEv()->stop();

        j.seams.messages.clear();
        Fncts::DrapMenu = false;
        j.canvas.mPics.erase(j.canvas.mPics.begin() + j.canvas.PicIDNo(IdPicCapot));
        j.canvas.DeplacerCapotA(true, false);
        QCOMPARE(j.seams.messages, QStringList{"Error ! Please contact the authors.\nDeplacerCapot, ImgDragNo = -1 !"});
        QCOMPARE(j.seams.beeps, 1);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!j.w.TimerDoEv()->isActive());
    }

    // The vibrations: after a new game, sideways, then a pointer refresh;
    // after the cover is dropped, up and down, then the board press ends,
    // the pointer's shape left as it was. The pointer stands over OK, the
    // board showing the arrow of another place.
    void vibration_data()
    {
        QTest::addColumn<bool>("fromCode");
        QTest::addColumn<QStringList>("etapes");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("premier");
        QTest::addColumn<int>("forme");
        QTest::newRow("sideways") << true << QStringList{"7@10", "7@20×19"} << "Beep3" << "112,30"
                                  << int(Qt::PointingHandCursor);
        QTest::newRow("bounce") << false << QStringList{"8@10", "8@20×19"} << "Boiiing" << "114,28"
                                << int(Qt::ArrowCursor);
    }
    void vibration()
    {
        QFETCH(bool, fromCode);
        QFETCH(QStringList, etapes);
        QFETCH(QString, son);
        QFETCH(QString, premier);
        QFETCH(int, forme);

        Jeu j;
        j.canvas.EvMouseMove(190, 200);
        QCOMPARE(j.canvas.cursor().shape(), Qt::ArrowCursor);
        QCursor::setPos(j.canvas.mapToGlobal(Board::BoutonOkPos));
        QTRY_COMPARE(j.canvas.mapFromGlobal(QCursor::pos()), Board::BoutonOkPos);
        QCOMPARE(j.canvas.cursor().shape(), Qt::ArrowCursor);
        app().OpEnCours = true;
        if (!fromCode) {
            j.canvas.mDragNo = j.canvas.PicIDNo(IdPicCapot);
            j.canvas.mDragging = j.canvas.mPics[j.canvas.mDragNo];
        }
        j.canvas.VibrerCapotA(fromCode);
        QVERIFY(!j.canvas.mDragging);
        QCOMPARE(j.canvas.mDragNo, qint16(-1));
        QCOMPARE(runSteps(j.w, 0, 1), QStringList{etapes[0]});
        QCOMPARE(j.placeCapot(), premier);
        QCOMPARE(runSteps(j.w), QStringList{etapes[1]});
        QCOMPARE(j.seams.sounds, QStringList{son});
        QCOMPARE(j.placeCapot(), QStringLiteral("114,30"));
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(int(j.canvas.cursor().shape()), forme);
        QCOMPARE(app().OpEnCours, fromCode);
        QVERIFY(j.seams.messages.isEmpty());
        app().OpEnCours = false;
    }

    void vibrationFailures()
    {
        Jeu j;
        const qint16 pion = qint16(j.canvas.mPics.size() - 3);
        j.canvas.mDragNo = pion;
        j.canvas.mDragging = j.canvas.mPics[pion];
        // A bounce that cannot run ends the board press all the same.
        app().OpEnCours = true;
        j.canvas.VibrerCapotA(false);
        QCOMPARE(j.seams.messages, QStringList{"Error ! Please contact the authors.\nVibrerCapot, ImgDrag = Nil !"});
        QVERIFY(!app().OpEnCours);
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(j.canvas.mDragNo, pion);
        QVERIFY(j.canvas.mDragging);
        QVERIFY(!j.w.TimerDoEv()->isActive());

        j.seams.messages.clear();
        Fncts::DrapMenu = false;
        j.canvas.mDragNo = pion;
        j.canvas.mDragging = j.canvas.mPics[j.canvas.PicIDNo(IdPicCapot)];
        app().OpEnCours = true;
        j.canvas.VibrerCapotA(false);
        QVERIFY(!app().OpEnCours);
        QCOMPARE(j.seams.messages, QStringList{QStringLiteral("Error ! Please contact the authors.\nVibrerCapot, ImgDrag.id = %1 , ImgDragNo = %2")
                                                   .arg(j.canvas.mPics[pion]->id)
                                                   .arg(pion)});
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(j.seams.beeps, 0);

        j.seams.messages.clear();
        app().OpEnCours = true;
        j.canvas.VibrerCapotA(true);
        QVERIFY(app().OpEnCours);
        app().OpEnCours = false;
        QCOMPARE(j.seams.beeps, 1);
        QCOMPARE(j.seams.messages, QStringList{"Error ! Please contact the authors.\nVibrerCapot, DrapMenu should be False !"});
        QCOMPARE(j.w.ThrNo, ThrNoVibrerB);
    }

    // The drop zone and the check strip slide up one row in 12 moves; the
    // next row becomes the current one and is previewed.
    void dropZoneSlide()
    {
        Jeu j;
        j.w.Essai.setRow(0, rowOf({X, 0, 1, 5, 4, X}));
        j.canvas.DeplacerDropZoneA();
        QCOMPARE(j.seams.sounds, QStringList{"WindUp"});
        QCOMPARE(runSteps(j.w, 0, 2), QStringList{"9@10×2"});
        QCOMPARE(placesOf(j.canvas, IdPicDropZone), QStringList{"115,433"});
        QCOMPARE(placesOf(j.canvas, IdPicDropZoneCheck), QStringList{"115,433"});
        QCOMPARE(j.w.NoCoup, qint16(0));
        QCOMPARE(runSteps(j.w), (QStringList{"9@10×11", "10@10"}));
        QCOMPARE(j.w.NoCoup, qint16(1));
        QCOMPARE(placesOf(j.canvas, IdPicDropZone), QStringList{"115,411"});
        QCOMPARE(placesOf(j.canvas, IdPicDropZoneCheck), QStringList{"115,411"});
        QCOMPARE(j.canvas.mPics.front()->id, qint64(IdPicDropZone));
        QCOMPARE(j.canvas.mPics.back()->id, qint64(IdPicCapot));
        QCOMPARE(listOf(j.w.EssaiReponse.row(1)), (QList<int>{X, X, -1, -1, -1, -1}));
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(j.seams.messages.isEmpty());
    }

    void dropZoneFailures()
    {
        Jeu j;
        // Not first: reported, then it slides all the same.
        j.canvas.BringToFront(0);
        j.canvas.DeplacerDropZoneA();
        QCOMPARE(j.seams.messages, QStringList{"Error ! Please contact the authors.\nDeplacerDropZone, DropZone should be drawn first !"});
        runSteps(j.w);
        QCOMPARE(j.w.NoCoup, qint16(1));
        QCOMPARE(placesOf(j.canvas, IdPicDropZone), QStringList{"115,411"});

        // The end of the game takes both off, even out of place.
        j.seams.messages.clear();
        j.canvas.EffacerDropZone();
        QCOMPARE(j.seams.messages, QStringList{"Error ! Please contact the authors.\nEffacerDropZone, DropZone should be drawn first !"});
        QCOMPARE(placesOf(j.canvas, IdPicDropZone), QStringList());
        QCOMPARE(placesOf(j.canvas, IdPicDropZoneCheck), QStringList());

        // Missing: nothing moves, the idle lock opens at once.
        j.seams.messages.clear();
        Fncts::DrapMenu = false;
        j.canvas.AddPicture(nullptr, 115, 411, IdPicDropZone);
        j.canvas.DeplacerDropZoneA();
        QCOMPARE(j.seams.messages, QStringList{"Error ! Please contact the authors.\nDeplacerDropZone, ImgDragNoA or ImgDragNoB = -1 !"});
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!j.w.TimerDoEv()->isActive());
        QCOMPARE(j.w.NoCoup, qint16(1));
        QCOMPARE(j.seams.sounds, QStringList{"WindUp"});

        j.seams.messages.clear();
        j.canvas.EffacerDropZone();
        QCOMPARE(j.seams.messages, QStringList{"Error ! Please contact the authors.\nEffacerDropZone, ImgDragNoA ou ImgDragNoB = -1 !"});
        QCOMPARE(placesOf(j.canvas, IdPicDropZone), QStringList{"115,411"});

        // Started while idle: a beep and the message, then the slide.
        j.seams.messages.clear();
        j.canvas.DessDrZoneCheck(-10);
        j.canvas.DeplacerDropZoneA();
        QCOMPARE(j.seams.beeps, 1);
        QCOMPARE(j.seams.messages, (QStringList{"Error ! Please contact the authors.\nDeplacerCapot, DrapMenu should be False !",
                                                "Error ! Please contact the authors.\nDeplacerDropZone, DropZone should be drawn first !"}));
        QCOMPARE(j.w.ThrNo, ThrNoZoneB);
    }

    // The check strip shows a mark on each checked position of the current
    // row; a toggle changes the mark and the strip's picture in place.
    void checkStrip()
    {
        Jeu j;
        const qint16 bande = j.canvas.PicIDNo(IdPicDropZoneCheck);
        const PictureRef vide = Pictures::DropZoneCheck();
        const PictureRef marque = Pictures::CheckMark();
        QVERIFY(vide && marque);
        QCOMPARE(j.canvas.mPics[bande]->image, vide);

        j.canvas.DessDrZoneCheck(2);
        QVERIFY(j.w.CasesChecked[2]);
        QCOMPARE(j.canvas.PicIDNo(IdPicDropZoneCheck), bande);
        const QImage avec = j.canvas.mPics[bande]->image->representation(0);
        const QImage sans = vide->representation(0);
        const QRect ici(24 + 22 * 2, 22, marque->width(), marque->height());
        const QRect ailleurs(24 + 22 * 3, 22, marque->width(), marque->height());
        QVERIFY(avec.copy(ici) != sans.copy(ici));
        QCOMPARE(avec.convertToFormat(sans.format()).copy(ailleurs), sans.copy(ailleurs));
        QCOMPARE(j.canvas.mPics[bande]->image->count(), vide->count());

        j.canvas.DessDrZoneCheck(2);
        QVERIFY(!j.w.CasesChecked[2]);
        QCOMPARE(j.canvas.mPics[bande]->image, vide);

        j.canvas.DessDrZoneCheck(6);
        QCOMPARE(j.seams.messages, QStringList{"Error ! Please contact the authors.\nDropZoneCheck, NoCase = 6"});
        QVERIFY(!j.w.CasesChecked[2]);

        j.seams.messages.clear();
        j.canvas.mPics.erase(j.canvas.mPics.begin() + bande);
        j.canvas.DessDrZoneCheck(3);
        QVERIFY(j.w.CasesChecked[3]);
        QCOMPARE(j.seams.messages, QStringList{"Error ! Please contact the authors.\nDropZoneCheck, ImgDragNo = -1 !"});
        QCOMPARE(placesOf(j.canvas, IdPicDropZoneCheck), QStringList());
        QCOMPARE(j.seams.beeps, 0);
    }

    // The pointer takes the shape of what lies under it: step 13 opens the
    // idle lock and refreshes it, step 14 only refreshes it.
    void pointer_data()
    {
        QTest::addColumn<int>("etape");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("forme");
        QTest::newRow("13, over OK") << int(ThrNoRepos) << Board::BoutonOkPos << int(Qt::PointingHandCursor);
        QTest::newRow("14, over the cover") << int(ThrNoSouris) << Board::CapotRest << int(Qt::OpenHandCursor);
        QTest::newRow("14, over a hole") << int(ThrNoSouris) << QPoint(82, 200) << int(Qt::ArrowCursor);
    }
    void pointer()
    {
        QFETCH(int, etape);
        QFETCH(QPoint, point);
        QFETCH(int, forme);
        Jeu j;
        // From another shape than the one expected: the shape is set only
        // when its kind changes.
        const QPoint elsewhere = forme == Qt::ArrowCursor ? Board::BoutonOkPos : QPoint(190, 200);
        j.canvas.EvMouseMove(qint16(elsewhere.x()), qint16(elsewhere.y()));
        QVERIFY(int(j.canvas.cursor().shape()) != forme);
        QCursor::setPos(j.canvas.mapToGlobal(point));
        QTRY_COMPARE(j.canvas.mapFromGlobal(QCursor::pos()), point);
        j.w.ThrNo = qint16(etape);
        j.w.TimerDoEv_Action();
        QCOMPARE(int(j.canvas.cursor().shape()), forme);
        QCOMPARE(Fncts::DrapMenu, etape == ThrNoRepos);
        QVERIFY(!j.w.TimerDoEv()->isActive());
        QVERIFY(j.seams.messages.isEmpty());
    }

    void pointerShapes()
    {
        Jeu j;
        const auto forme = [&j](int x, int y) {
            j.canvas.EvMouseMove(qint16(x), qint16(y));
            return j.canvas.cursor().shape();
        };
        const DragPic &pion = *j.canvas.mPics[j.canvas.mPics.size() - 3];
        QCOMPARE(forme(int(pion.x), int(pion.y)), Qt::OpenHandCursor);
        QCOMPARE(forme(Board::BoutonEffPos.x(), Board::BoutonEffPos.y()), Qt::PointingHandCursor);
        QCOMPARE(forme(0, 0), Qt::ArrowCursor);
        QCOMPARE(forme(Board::PosX(1), Board::RowY(0)), Qt::ArrowCursor);
    }

    // The end of start-up: the idle lock opens, the step timer rests at
    // 10 ms, the window shows and start-up is over.
    void endOfStartUp()
    {
        Jeu j;
        Fncts::AinitProg = false;
        j.w.ThrNo = ThrNoFinOpen;
        // A game was restored: no About window (tst_startup has the first
        // launch).
        j.w.ThrPd1 = true;
        j.w.armStepTimer(50);
        QTRY_VERIFY_WITH_TIMEOUT(Fncts::DrapMenu, 10000);
        QVERIFY(Fncts::AinitProg);
        QVERIFY(j.w.isVisible());
        QVERIFY(!j.w.TimerDoEv()->isActive());
        QCOMPARE(j.w.TimerDoEv()->interval(), 10);
        QVERIFY(j.seams.messages.isEmpty());
    }

    // The steps pace the sounds and every animation: Qt's coarse timer may
    // fire 5 % off.
    void timersArePrecise()
    {
        QCOMPARE(winMain().TimerDoEv()->timerType(), Qt::PreciseTimer);
        QCOMPARE(winMain().TimerQuit()->timerType(), Qt::PreciseTimer);
    }
};

KOLVENDA_TEST_MAIN(TestSteps)
#include "tst_steps.moc"
