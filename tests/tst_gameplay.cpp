// Scoring the current row on the main window, showing its pegs step by step,
// and ending the game: sounds, step periods, pegs on the board and in the
// control window, and the state left behind.
#include "GameBoard.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "StepRunner.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "dialogs/WinControle.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"

#include <QTemporaryDir>

namespace {

const int X = PosHorsJeu;
const int V = TrouVide;

// Plain squares of one colour, so that the control window's picture can be
// read back point by point.
const QColor Noir(Qt::black), Blanc(Qt::white), Gris(128, 128, 128), Bleu(Qt::blue), Rouge(Qt::red);

QString dossierImages()
{
    static QTemporaryDir folder;
    static bool made = false;
    if (!made) {
        made = true;
        const auto carre = [](const QString &name, int size, const QColor &colour) {
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(colour);
            image.save(folder.path() + QLatin1Char('/') + name + QStringLiteral(".png"));
        };
        carre(QStringLiteral("FicheN"), 8, Noir);
        carre(QStringLiteral("FicheB"), 8, Blanc);
        carre(QStringLiteral("TrouFiche"), 8, Gris);
        carre(QStringLiteral("TrouPion"), 16, Bleu);
        for (char c = 'A'; c <= 'L'; ++c)
            carre(QStringLiteral("PionCoul_") + QLatin1Char(c), 16, Rouge);
    }
    return folder.path();
}

// A running game on the main window, its board holding what the end of a
// game and the move to the next row act on: the drop zone, the check strip
// and the cover.
struct Partie
{
    SeamRecorder seams;
    WinMain &w = winMain();

    Partie(int trous, qint16 noCoup, const QList<int> &secret, const QList<int> &essai)
    {
        // Each game starts far after the last one, so that the sound
        // limiter has forgotten earlier sounds.
        static qint64 horloge = 0;
        horloge += 100000;
        seams.useManualClock(horloge, 1);
        seams.resourceFolder = dossierImages();
        w.TimerDoEv()->stop();
        w.NbTrous = qint16(trous);
        w.NbCouleurs = 8;
        w.NoNiveau = NivNormal;
        w.ModeFacile = false;
        w.NouvellePartie();
        w.DebCoup = 0;
        w.Combinaison = rowOf(secret);
        w.NoCoup = noCoup;
        w.Essai.setRow(noCoup, rowOf(essai));
        app().Sfx = true;
        app().WinCtrlOpen = false;
        DragCanvas &canvas = *w.CanvPlateau();
        canvas.Reset();
        canvas.AddPicture(nullptr, Board::DropZoneX, qint16(Board::RowY(noCoup)), IdPicDropZone);
        canvas.AddPicture(nullptr, Board::DropZoneX, qint16(Board::RowY(noCoup)), IdPicDropZoneCheck);
        canvas.AddPicture(nullptr, Board::CapotRest.x(), Board::CapotRest.y(), IdPicCapot);
        Fncts::DrapMenu = false;
    }
    ~Partie()
    {
        w.TimerDoEv()->stop();
        app().WinCtrlOpen = false;
    }

    QStringList derouler(qint16 avant = 0) { return runSteps(w, avant); }

    // The sprites of one kind, as "x,y".
    QStringList sprites(qint16 id) const { return placesOf(*w.CanvPlateau(), id); }
};

QColor pointCtrl(int x, int y)
{
    const QImage &buffer = winControle().BufferWCtrl;
    const qreal s = buffer.devicePixelRatio();
    return buffer.pixelColor(int(x * s), int(y * s));
}

} // namespace

class TestGamePlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }

    // A validated try: the sound of a possible row, then one step per peg
    // slot (280 ms after a peg, 10 after none), each peg with its sound at
    // its place, then the end test and the slide of the drop zone to the
    // next row.
    void validation_data()
    {
        QTest::addColumn<int>("trous");
        QTest::addColumn<bool>("facile");
        QTest::addColumn<QList<int>>("hasard");
        QTest::addColumn<QList<int>>("secret");
        QTest::addColumn<QList<int>>("essai");
        QTest::addColumn<QList<int>>("reponse");
        QTest::addColumn<QStringList>("etapes");
        QTest::addColumn<QStringList>("sons");
        QTest::addColumn<QStringList>("fiches");

        QTest::newRow("4 holes, easy mode: each position's peg, pegs spread apart")
            << 4 << true << QList<int>{} << QList<int>{X, 0, 1, 2, 3, X} << QList<int>{X, 1, 1, 0, 4, X}
            << QList<int>{X, X, -1, 1, 0, -1}
            << QStringList{"1@10×2", "1@280×2", "2@10", "3@10", "9@10×13", "10@10"}
            << QStringList{"Glass_t", "Enterprise_4", "Enterprise_3", "WindUp"}
            << QStringList{"26,392", "31,382"};
        QTest::newRow("6 holes, random order")
            << 6 << false << QList<int>{5, 4, 3, 2, 1, 0} << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0, 2, 1, 7, 7, 7}
            << QList<int>{-1, -1, -1, 0, 0, 1}
            << QStringList{"1@10×4", "1@280×2", "2@280", "3@10", "9@10×13", "10@10"}
            << QStringList{"Glass_t", "Enterprise_3", "Enterprise_3", "Enterprise_4", "WindUp"}
            << QStringList{"25,392", "35,382", "35,392"};
    }
    void validation()
    {
        QFETCH(int, trous);
        QFETCH(bool, facile);
        QFETCH(QList<int>, hasard);
        QFETCH(QList<int>, secret);
        QFETCH(QList<int>, essai);
        QFETCH(QList<int>, reponse);
        QFETCH(QStringList, etapes);
        QFETCH(QStringList, sons);
        QFETCH(QStringList, fiches);

        Partie p(trous, 2, secret, essai);
        p.w.ModeFacile = facile;
        p.seams.randomAnswers.assign(hasard.begin(), hasard.end());
        const qint64 avant = p.seams.now;
        QVERIFY(p.w.AffichageReponsA(true, false, false));
        QVERIFY(p.seams.now - avant >= 10); // the pause after the sound
        QCOMPARE(listOf(p.w.EssaiReponse.row(2)), reponse);
        QVERIFY(!p.w.Gagne);
        QCOMPARE(p.sprites(IdPicFiche), QStringList()); // pegs come one by one
        QCOMPARE(p.w.ThrPn1, qint16(trous == 4 ? 2 : 0));

        QCOMPARE(p.derouler(), etapes);
        QCOMPARE(p.seams.sounds, sons);
        QCOMPARE(p.sprites(IdPicFiche), fiches);
        QVERIFY(!p.w.isOver());
        QCOMPARE(p.w.NoCoup, qint16(3));
        QCOMPARE(p.sprites(IdPicDropZone), QStringList{"115,363"});
        QCOMPARE(p.sprites(IdPicDropZoneCheck), QStringList{"115,363"});
        QCOMPARE(p.w.DebCoup, qint16(0));
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(p.seams.messages.isEmpty());
        QCOMPARE(p.seams.beeps, 0);
    }

    // The end of a game: who wins, who loses, the sound and its pause, the
    // cover lifted (shaken first when the game is lost) or the drop zone
    // moved on, and the board and state left behind.
    void endOfGame_data()
    {
        QTest::addColumn<int>("noCoup");
        QTest::addColumn<bool>("juste");
        QTest::addColumn<bool>("abandon");
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<bool>("gagne");
        QTest::addColumn<bool>("perdu");
        QTest::addColumn<QString>("sonFin");
        QTest::addColumn<int>("pauseFin");

        QTest::newRow("win") << 4 << true << false << true << true << false << "Bravo" << 2000;
        QTest::newRow("win on the 16th try") << 15 << true << false << true << true << false << "Bravo" << 2000;
        QTest::newRow("win, sounds off") << 4 << true << false << false << true << false << "" << 10;
        QTest::newRow("loss on the 16th try") << 15 << false << false << true << false << true << "Aaah_decuC" << 2000;
        QTest::newRow("loss, sounds off") << 15 << false << false << false << false << true << "" << 10;
        QTest::newRow("give up with the right row") << 6 << true << true << true << false << true << "" << 10;
        QTest::newRow("give up on the 16th try") << 15 << false << true << true << false << true << "" << 10;
        QTest::newRow("the game goes on") << 14 << false << false << true << false << false << "" << 10;
    }
    void endOfGame()
    {
        QFETCH(int, noCoup);
        QFETCH(bool, juste);
        QFETCH(bool, abandon);
        QFETCH(bool, sfx);
        QFETCH(bool, gagne);
        QFETCH(bool, perdu);
        QFETCH(QString, sonFin);
        QFETCH(int, pauseFin);

        const QList<int> secret{X, 0, 1, 2, 3, X};
        Partie p(4, qint16(noCoup), secret, juste ? secret : QList<int>{X, 5, 5, 5, 5, X});
        app().Sfx = sfx;
        p.w.AffichageReponsA(true, false, abandon);
        const QStringList etapes = p.derouler();

        QCOMPARE(p.w.Gagne, gagne);
        QCOMPARE(p.w.Perdu, perdu);
        const qsizetype fin = etapes.indexOf(QStringLiteral("3@%1").arg(pauseFin));
        QVERIFY(fin > 0);
        const QStringList suite = perdu ? QStringList{"4@300", "4@10×47", "5@200", "5@10×20", "6@600"}
                                  : gagne ? QStringList{"4@300", "5@10×21", "6@600"}
                                          : QStringList{"9@10×13", "10@10"};
        QCOMPARE(etapes.mid(fin + 1), suite);
        QStringList sons;
        if (sfx) {
            sons << "Glass_t";
            if (juste)
                sons << "Enterprise_4" << "Enterprise_4" << "Enterprise_4" << "Enterprise_4";
            if (!sonFin.isEmpty())
                sons << sonFin;
            if (perdu)
                sons << "Good_Bad";
            sons << "WindUp";
        }
        QCOMPARE(p.seams.sounds, sons);
        QCOMPARE(p.sprites(IdPicFiche).size(), juste ? 4 : 0);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(p.seams.messages.isEmpty());
        if (gagne || perdu) {
            QCOMPARE(p.w.NoCoup, qint16(noCoup));
            QCOMPARE(p.w.DebCoup, qint16(noCoup));
            QVERIFY(!p.w.isModified());
            QCOMPARE(p.sprites(IdPicDropZone), QStringList());
            QCOMPARE(p.sprites(IdPicDropZoneCheck), QStringList());
            QCOMPARE(p.sprites(IdPicCapot), QStringList{"114,-10"});
        } else {
            QCOMPARE(p.w.NoCoup, qint16(noCoup + 1));
            QCOMPARE(p.w.DebCoup, qint16(0));
            QCOMPARE(p.sprites(IdPicDropZone), QStringList{QStringLiteral("115,%1").arg(Board::RowY(noCoup + 1))});
            QCOMPARE(p.sprites(IdPicCapot), QStringList{"114,30"});
        }
    }

    // The sound of a validated row says whether it can be the secret; a
    // row that cannot is scored all the same.
    void validitySound_data()
    {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QList<int>>("essai");
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<bool>("possible");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QList<int>>("reponse");

        QTest::newRow("beginner, a repeat") << 0 << QList<int>{X, 0, 0, 2, 3, X} << true << false << "RadioBeep_t" << QList<int>{X, X, 1, -1, 1, 1};
        QTest::newRow("normal, an empty hole") << 1 << QList<int>{X, 0, V, 2, 3, X} << true << false << "RadioBeep_t" << QList<int>{X, X, 1, -1, 1, 1};
        QTest::newRow("normal, a repeat") << 1 << QList<int>{X, 0, 0, 2, 3, X} << true << true << "Glass_t" << QList<int>{X, X, 1, -1, 1, 1};
        QTest::newRow("expert, an empty row") << 2 << QList<int>{X, V, V, V, V, X} << true << true << "Glass_t" << QList<int>{X, X, -1, -1, -1, -1};
        QTest::newRow("sounds off") << 0 << QList<int>{X, 0, 0, 2, 3, X} << false << false << "" << QList<int>{X, X, 1, -1, 1, 1};
    }
    void validitySound()
    {
        QFETCH(int, niveau);
        QFETCH(QList<int>, essai);
        QFETCH(bool, sfx);
        QFETCH(bool, possible);
        QFETCH(QString, son);
        QFETCH(QList<int>, reponse);

        Partie p(4, 0, {X, 0, 1, 2, 3, X}, essai);
        p.w.NoNiveau = qint16(niveau);
        p.w.ModeFacile = true;
        app().Sfx = sfx;
        const qint64 avant = p.seams.now;
        QCOMPARE(p.w.AffichageReponsA(true, false, false), possible);
        QCOMPARE(p.seams.sounds, son.isEmpty() ? QStringList() : QStringList{son});
        QVERIFY(p.seams.now - avant >= 10);
        QCOMPARE(listOf(p.w.EssaiReponse.row(0)), reponse);
        QVERIFY(!p.w.Gagne);
        QCOMPARE(p.w.ThrNo, ThrNoReponsB);
        QVERIFY(p.w.TimerDoEv()->isActive());
    }

    // A preview scores and stores the pegs, pauses, and leaves the verdict,
    // the board and the step machine alone.
    void preview()
    {
        Partie p(6, 5, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5});
        p.w.Gagne = false;
        const int sprites = int(p.w.CanvPlateau()->mPics.size());
        const qint64 avant = p.seams.now;
        QVERIFY(p.w.AffichageReponsA(false, true, false));
        QVERIFY(p.seams.now - avant >= 10);
        QCOMPARE(listOf(p.w.EssaiReponse.row(5)), QList<int>(6, 1));
        QVERIFY(!p.w.Gagne);
        QVERIFY(!p.w.TimerDoEv()->isActive());
        QCOMPARE(int(p.w.CanvPlateau()->mPics.size()), sprites);
        QVERIFY(p.seams.sounds.isEmpty());
        QVERIFY(!Fncts::DrapMenu);
    }

    // Once the game is over nothing is scored: no sound, no pause, the pegs
    // kept, the result False; the control window is still redrawn.
    void scoringAfterTheEnd()
    {
        Partie p(4, 3, {X, 0, 1, 2, 3, X}, {X, 0, 1, 2, 3, X});
        p.w.Perdu = true;
        p.w.EssaiReponse.setRow(3, rowOf({X, X, 0, 0, 0, 0}));
        app().WinCtrlOpen = true;
        app().CoulFondFctrl = QColor(10, 200, 30);
        winControle().BufferWCtrl.fill(Qt::black);
        const qint64 avant = p.seams.now;
        QVERIFY(!p.w.AffichageReponsA(false, false, false));
        QCOMPARE(p.seams.now, avant);
        QCOMPARE(listOf(p.w.EssaiReponse.row(3)), (QList<int>{X, X, 0, 0, 0, 0}));
        QVERIFY(p.seams.sounds.isEmpty());
        QVERIFY(!p.w.Gagne);
        QCOMPARE(pointCtrl(5, 5), QColor(10, 200, 30));
        QCOMPARE(pointCtrl(112, 8), Bleu); // the row's holes shown empty
    }

    // The control window shows a preview's pawns and pegs; a real scoring
    // leaves it showing the current row empty while the pegs go to the board.
    void controlWindow()
    {
        Partie p(4, 1, {X, 0, 1, 2, 3, X}, {X, 0, V, 1, 2, X});
        p.w.ModeFacile = true;
        app().WinCtrlOpen = true;
        app().CoulFondFctrl = QColor(200, 100, 50);

        p.w.AffichageReponsA(false, true, false);
        QCOMPARE(listOf(p.w.EssaiReponse.row(1)), (QList<int>{X, X, 1, -1, 0, 0}));
        QCOMPARE(pointCtrl(30, 4), Noir);   // slot 2, upper, 4 points left
        QCOMPARE(pointCtrl(35, 14), Gris);  // slot 3, lower, 1 point right: no peg
        QCOMPARE(pointCtrl(40, 4), Blanc);  // slot 4
        QCOMPARE(pointCtrl(45, 14), Blanc); // slot 5
        QCOMPARE(pointCtrl(90, 8), Rouge);  // position 1: a pawn
        QCOMPARE(pointCtrl(112, 8), Bleu);  // position 2: empty
        QCOMPARE(pointCtrl(134, 8), Rouge);
        QCOMPARE(pointCtrl(156, 8), Rouge);
        QCOMPARE(pointCtrl(68, 8), QColor(200, 100, 50)); // position 0 is not in play
        QCOMPARE(pointCtrl(20, 4), QColor(200, 100, 50)); // nor is peg column 0

        p.w.AffichageReponsA(true, false, false);
        p.derouler(ThrNoTestFin);
        for (const QPoint &peg : {QPoint(30, 4), QPoint(35, 14), QPoint(40, 4), QPoint(45, 14)})
            QCOMPARE(pointCtrl(peg.x(), peg.y()), Gris);
        for (int x : {90, 112, 134, 156})
            QCOMPARE(pointCtrl(x, 8), Bleu);
        QCOMPARE(p.sprites(IdPicFiche), (QStringList{"21,406", "31,406", "36,416"}));
    }

    // Routines of a sequence found idle: a beep and a message, then they
    // run all the same.
    void idleLockChecks()
    {
        Partie p(4, 0, {X, 0, 1, 2, 3, X}, {X, 0, 1, 2, 3, X});
        Fncts::DrapMenu = true;
        p.w.AffichageReponsA(true, false, false);
        QCOMPARE(p.seams.beeps, 1);
        QCOMPARE(p.seams.messages, QStringList{"Error ! Please contact the authors.\nAffichageReponsA, DrapMenu should be False !"});
        QVERIFY(p.w.TimerDoEv()->isActive());

        p.w.TimerDoEv()->stop();
        p.seams.messages.clear();
        p.w.ThrNo = ThrNoTestFin;
        p.w.Gagne = true;
        p.w.TimerDoEv_Action();
        QCOMPARE(p.seams.beeps, 4);
        QCOMPARE(p.seams.messages, (QStringList{"Error ! Please contact the authors.\nTimerDoEv, DrapMenu should be False !",
                                                "Error ! Please contact the authors.\nTestFinDePartie, DrapMenu should be False !",
                                                "Error ! Please contact the authors.\nDeplacerCapot, DrapMenu should be False !"}));
        QCOMPARE(p.sprites(IdPicDropZone), QStringList());
        QCOMPARE(p.w.ThrNo, ThrNoCapotB);
        QVERIFY(p.w.TimerDoEv()->isActive());
    }

    void unknownStep()
    {
        Partie p(4, 0, {X, 0, 1, 2, 3, X}, {X, 0, 1, 2, 3, X});
        p.w.ThrNo = 99;
        p.w.TimerDoEv_Action();
        QCOMPARE(p.seams.messages, QStringList{"Error ! Please contact the authors, TimerDoEv\nThrNo 99 , Which Case ?"});
        QCOMPARE(p.seams.beeps, 0);
        QVERIFY(!p.w.TimerDoEv()->isActive());
    }

    // On the real timer, a winning validation runs to its end by itself.
    void chainOnTheTimer()
    {
        Partie p(4, 0, {X, 0, 1, 2, 3, X}, {X, 0, 1, 2, 3, X});
        app().Sfx = false;
        p.w.AffichageReponsA(true, false, false);
        QTRY_VERIFY_WITH_TIMEOUT(Fncts::DrapMenu, 20000);
        QVERIFY(p.w.Gagne);
        QCOMPARE(p.sprites(IdPicFiche).size(), 4);
        QCOMPARE(p.w.DebCoup, qint16(0));
        QVERIFY(p.seams.messages.isEmpty());
    }
};

KOLVENDA_TEST_MAIN(TestGamePlay)
#include "tst_gameplay.moc"
