// The board set-up: the sprites of a new or rebuilt game, in their drawing
// order and at their places, the repairs of the settings, the sources of the
// secret, the reserve places stored in a file and the redraw that keeps them.
#include "GameBoard.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "SpriteLists.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"

#include <algorithm>

namespace {

// Short names for the two markers in the row literals below. A row has six cells; with 4 holes
// only cells 1 to 4 are in play and both outer cells hold X, while V stands in a playable cell
// without a pawn.
const int X = PosHorsJeu;
const int V = TrouVide;

// Every test owns its seams; busy waits end at once and the sound limiter
// never holds a sound back.
struct Plateau
{
    // The member order matters: seams is built before prepareWinMain runs for w, and canvas is
    // taken from w, so w must come before it. Destruction goes the other way, leaving the recorder
    // in place until last.
    SeamRecorder seams;
    WinMain &w;
    DragCanvas &canvas;

    Plateau(int trous, int couleurs, int niveau, bool facile)
        : w(prepareWinMain(trous, couleurs, niveau, facile)), canvas(*w.CanvPlateau())
    {
        // The start time is shared by all boards and grows by 100000 for each: the first starts at
        // 100000, the next at 200000. A later test therefore begins well after the times an
        // earlier one used, and each clock read adds 12.
        static qint64 horloge = 0;
        horloge += 100000;
        seams.useManualClock(horloge, 12);
    }

    // The fixed pictures (holes, secret pawns) centred between two heights.
    QStringList decor(int yLo, int yHi) const
    {
        QStringList found;
        for (const DragPicRef &pic : canvas.mPics)
            if (pic->id == IdPicDecor && pic->y >= yLo && pic->y <= yHi)
                found << QStringLiteral("%1,%2").arg(pic->x).arg(pic->y);
        return found;
    }
    // Peg holes lie 5 above and 5 below the middle of their row, the pawn holes on it. Row 0 has
    // its middle at 435 and so covers 430 to 440; row 1, at 411, ends at 416, so the bands of two
    // rows never overlap.
    QStringList decorRangee(int t) const { return decor(Board::RowY(t) - 5, Board::RowY(t) + 5); }
    // The holes and the pawns of the secret share both the id and the height, so this returns the
    // two groups together, in drawing order.
    QStringList decorSecret() const { return decor(Board::SecretY, Board::SecretY); }
};

} // namespace

// The tests follow one pattern: a Plateau prepares the window, the game's fields are set by hand
// to a known or deliberately stale state, Initialisation is called, and the result is read back
// from the fields, the canvas's sprite list and the recorder. The first argument of Initialisation
// says whether the game is new, the second where its secret comes from.
class TestBoardSetup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }
    // The application object outlives each test, and an open control window marks the player in a
    // new game, so the flag set by controlWindowOpen must not reach another test.
    void cleanup() { app().WinCtrlOpen = false; }

    // A new random game: every sprite in its drawing order and at its place.
    void newGame_data()
    {
        QTest::addColumn<int>("trous");
        QTest::addColumn<bool>("facile");
        QTest::addColumn<QStringList>("trousSecret");
        QTest::addColumn<QStringList>("rangee0");

        // The last column lists the peg holes first, then the pawn holes, as drawn. Normal mode
        // stacks the pegs in pairs at one x; easy mode shifts each lower one by 5, as in 21,430
        // then 26,440, so that the pegs follow one another from left to right.
        QTest::newRow("4 holes") << 4 << false << QStringList{"82,30", "104,30", "126,30", "148,30"}
                                 << QStringList{"25,430", "25,440", "35,430", "35,440", "82,435", "104,435", "126,435", "148,435"};
        QTest::newRow("4 holes, easy mode") << 4 << true << QStringList{"82,30", "104,30", "126,30", "148,30"}
                                            << QStringList{"21,430", "26,440", "31,430", "36,440", "82,435", "104,435", "126,435", "148,435"};
        QTest::newRow("6 holes") << 6 << false << QStringList{"60,30", "82,30", "104,30", "126,30", "148,30", "170,30"}
                                 << QStringList{"15,430", "15,440", "25,430", "25,440", "35,430", "35,440",
                                                "60,435", "82,435", "104,435", "126,435", "148,435", "170,435"};
        QTest::newRow("6 holes, easy mode") << 6 << true << QStringList{"60,30", "82,30", "104,30", "126,30", "148,30", "170,30"}
                                            << QStringList{"11,430", "16,440", "21,430", "26,440", "31,430", "36,440",
                                                           "60,435", "82,435", "104,435", "126,435", "148,435", "170,435"};
    }
    void newGame()
    {
        QFETCH(int, trous);
        QFETCH(bool, facile);
        QFETCH(QStringList, trousSecret);
        QFETCH(QStringList, rangee0);

        Plateau p(trous, 8, NivDebutant, facile);
        // Leftovers of a finished game, each different from what a new game starts with; without
        // them the checks on the reset fields below could pass with no reset at all.
        p.w.NoCoup = 9;
        p.w.Gagne = true;
        p.w.CombVue = true;
        p.w.JoueurAtriche = true;
        p.w.CasesChecked[2] = true;
        p.w.Essai(2, 9) = 3;
        p.w.Initialisation(true, TireCombHasard);

        QCOMPARE(p.seams.beeps, 0);
        QVERIFY(p.seams.messages.isEmpty());
        QVERIFY(p.seams.sounds.isEmpty());
        QVERIFY(Fncts::DrapMenu); // the set-up leaves the idle lock alone
        QVERIFY(!p.w.isOver());
        QVERIFY(!p.w.CombVue);
        QVERIFY(!p.w.JoueurAtriche);
        QCOMPARE(p.w.NoCoup, qint16(0));
        // The 3 written into row 9 must be gone. A row of a 4-hole game gets its outer cells
        // marked out of play, while with 6 holes all cells are simply empty.
        QCOMPARE(listOf(p.w.Essai.row(9)), trous == 4 ? (QList<int>{X, V, V, V, V, X}) : QList<int>(6, V));
        QCOMPARE(std::count(p.w.CasesChecked.begin(), p.w.CasesChecked.end(), true), 0);
        // The last playable cell: cells 1 to 4 are used with 4 holes, 0 to 5 with 6 holes.
        QCOMPARE(p.canvas.DerPosEss, qint16(trous == 4 ? 4 : 5));
        QCOMPARE(p.w.TimerDoEv()->interval(), 10);
        QVERIFY(!p.w.TimerDoEv()->isActive());

        // Drawing order: the drop zone first, the buttons, the secret's holes,
        // the rows' holes from the top row down, the secret's pawns, the
        // reserve, then the check strip and the cover on top.
        QList<int> permutation(p.w.CoulPions.begin(), p.w.CoulPions.end());
        // The colours are dealt in random order, so only the sorted list can be compared: each of
        // the twelve must appear exactly once, even though 8 are in play.
        std::sort(permutation.begin(), permutation.end());
        QCOMPARE(permutation, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        // Each row has as many peg holes as pawn holes, hence the factor 2.
        const int trousRangees = RowCount * 2 * trous;
        QList<int> ids{IdPicDropZone, IdPicBoutonEff, IdPicBoutonOk};
        ids << QList<int>(trous + trousRangees + trous, IdPicDecor);
        // With 8 colours the reserve is drawn in pairs from the bottom row up: colour m of the
        // first half on the left, then colour m + 4 of the second half on the right.
        for (int m = 0; m < 4; ++m)
            ids << p.w.CoulPions[m] << p.w.CoulPions[m + 4];
        ids << IdPicDropZoneCheck << IdPicCapot;
        QCOMPARE(spriteIds(p.canvas), ids);

        QCOMPARE(p.canvas.mPics[0]->image, trous == 4 ? Pictures::DropZone4() : Pictures::DropZone6());
        QVERIFY(p.canvas.mPics[0]->image);
        // The drop zone is placed by its centre, which is 115 for both sizes: halfway between 82
        // and 148 with 4 holes, and between 60 and 170 with 6.
        QCOMPARE(placesOf(p.canvas, IdPicDropZone), QStringList{"115,435"});
        QCOMPARE(placesOf(p.canvas, IdPicDropZoneCheck), QStringList{"115,435"});
        // The strip is the last sprite but one, since the cover must stay on top of everything.
        QCOMPARE(p.canvas.mPics.end()[-2]->image, Pictures::DropZoneCheck());
        QCOMPARE(placesOf(p.canvas, IdPicBoutonEff), QStringList{"232,390"});
        QCOMPARE(placesOf(p.canvas, IdPicBoutonOk), QStringList{"232,426"});
        QCOMPARE(p.canvas.mPics[1]->image, Pictures::BoutonEff());
        QCOMPARE(p.canvas.mPics[2]->image, Pictures::BoutonOk());
        QCOMPARE(placesOf(p.canvas, IdPicCapot), QStringList{"114,30"});

        // The secret's holes, then its pawns under the cover.
        QStringList secret;
        // Indexes 0 to 2 are the drop zone and the two buttons, so the secret's holes start at 3.
        for (int i = 3; i < 3 + trous; ++i)
            secret << QStringLiteral("%1,%2").arg(p.canvas.mPics[i]->x).arg(p.canvas.mPics[i]->y);
        QCOMPARE(secret, trousSecret);
        // The list appears twice because each pawn of the secret lies exactly on its hole: first
        // all the holes, then all the pawns.
        QCOMPARE(p.decorSecret(), trousSecret + trousSecret);
        QCOMPARE(p.canvas.mPics[3]->image, Pictures::TrouPion());
        // The top row comes first, each row's peg holes before its holes.
        QCOMPARE(p.canvas.mPics[3 + trous]->y, qint64(430 - 24 * 15));
        QCOMPARE(p.canvas.mPics[3 + trous]->image, Pictures::TrouFiche());
        QCOMPARE(p.decorRangee(0), rangee0);
        QCOMPARE(p.decorRangee(7).size(), rangee0.size());

        // Reserve homes: the first half of the colours in play in the left
        // column from the bottom up, the second half in the right column.
        for (int i = 0; i < 8; ++i) {
            // Skips the three leading sprites, the secret's holes, the holes of the rows and the
            // secret's pawns; the factor 2 counts the secret's two groups. A sprite added before
            // the reserve would shift this index.
            const DragPic &pion = *p.canvas.mPics[3 + 2 * trous + trousRangees + i];
            const int m = i / 2 + 1;
            const int k = i % 2 + 1;
            // Each home has ten possible places in either direction. For i = 0, m and k are 1,
            // giving x from 210 to 219 and y from 327 to 336; i = 1 has the same heights but x
            // from 241 to 250.
            QVERIFY2(pion.x >= 179 + 31 * k && pion.x <= 188 + 31 * k, qPrintable(QString::number(pion.x)));
            QVERIFY2(pion.y >= 360 - 33 * m && pion.y <= 369 - 33 * m, qPrintable(QString::number(pion.y)));
        }
    }

    // Out-of-range settings are repaired, one beep each, before anything
    // is laid out.
    void repairs_data()
    {
        QTest::addColumn<int>("trous");
        QTest::addColumn<int>("couleurs");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("bips");
        QTest::addColumn<QList<int>>("reglages");
        // Each bad setting is replaced on its own, by 6 holes, 12 colours or level 2. Level 0 is
        // valid, which is why the next row, all zeros, beeps twice and not three times.
        QTest::newRow("all three") << 5 << 7 << 3 << 3 << QList<int>{6, 12, 2};
        QTest::newRow("nothing set yet") << 0 << 0 << 0 << 2 << QList<int>{6, 12, 0};
        QTest::newRow("negative level") << 4 << 10 << -1 << 1 << QList<int>{4, 10, 2};
        QTest::newRow("in range") << 4 << 6 << 1 << 0 << QList<int>{4, 6, 1};
    }
    void repairs()
    {
        QFETCH(int, trous);
        QFETCH(int, couleurs);
        QFETCH(int, niveau);
        QFETCH(int, bips);
        QFETCH(QList<int>, reglages);
        Plateau p(trous, couleurs, niveau, false);
        p.w.Initialisation(true, TireCombHasard);
        QCOMPARE(p.seams.beeps, bips);
        QVERIFY(p.seams.messages.isEmpty());
        QCOMPARE((QList<int>{p.w.NbTrous, p.w.NbCouleurs, p.w.NoNiveau}), reglages);
        // The layout has to use the repaired values: 5 holes become 6, so row 0 must show 12
        // holes.
        QCOMPARE(p.decorRangee(0).size(), 2 * reglages[0]);
        int pions = 0;
        // Ids from 0 up are colours. The secret's pawns carry the decor id and are not counted,
        // which leaves just the reserve, one pawn for each colour in play.
        for (const DragPicRef &pic : p.canvas.mPics)
            pions += pic->id >= 0 ? 1 : 0;
        QCOMPARE(pions, reglages[1]);
    }

    // Where the secret of a new game comes from, and the inconsistent calls.
    void secretSources_data()
    {
        QTest::addColumn<int>("tireComb");
        QTest::addColumn<bool>("combVueAvant");
        QTest::addColumn<bool>("finieAvant");
        QTest::addColumn<QList<int>>("secret");
        QTest::addColumn<bool>("combVue");
        QTest::addColumn<int>("capotY");
        QTest::addColumn<QStringList>("messages");

        // The secret that secretSources sets beforehand; the rows that expect it again show that
        // their source leaves it untouched.
        const QList<int> avant{X, 5, 6, 7, 0, X};
        QTest::newRow("the current try, copied before the row number goes back to 0")
            << int(TireCombEssai) << false << false << QList<int>{X, 2, V, 4, 1, X} << true << 30 << QStringList();
        // The cover's height depends on the old game being over: it is lifted to -10 here, while
        // in the other rows it stays at 30 even where the secret counts as seen.
        QTest::newRow("the same secret once the game is over: cover lifted")
            << int(TireCombGarde) << false << true << avant << true << -10 << QStringList();
        QTest::newRow("pasted") << int(TireCombPressPap) << false << false << avant << true << 30 << QStringList();
        // This case and the next start with the secret already seen. The redraw source clears that
        // flag and the unknown one keeps it; both report a message and keep the secret.
        QTest::newRow("a redraw asked for a new game")
            << int(TireCombRedessin) << true << false << avant << false << 30
            << QStringList{"Error ! Please contact the authors.\nInitialisation, There shouldn't be NouvPartie is True and TireComb = 4 !"};
        QTest::newRow("an unknown source")
            << 9 << true << false << avant << true << 30
            << QStringList{"Error ! Please contact the authors.\nInitialisation, Which TireComb ???\nTireComb = 9"};
    }
    void secretSources()
    {
        QFETCH(int, tireComb);
        QFETCH(bool, combVueAvant);
        QFETCH(bool, finieAvant);
        QFETCH(QList<int>, secret);
        QFETCH(bool, combVue);
        QFETCH(int, capotY);
        QFETCH(QStringList, messages);

        Plateau p(4, 8, NivExpert, false);
        // Gives the colours an order that can be told from the one before, kept in a copy to show
        // that these sources do not deal the colours again.
        std::reverse(p.w.CoulPions.begin(), p.w.CoulPions.end());
        const auto coulPions = p.w.CoulPions;
        p.w.Combinaison = rowOf({X, 5, 6, 7, 0, X});
        // The current row is 3, and its try is the one that the first case must turn into the
        // secret. Taken after the reset to row 0, the copy would come from the wrong row.
        p.w.NoCoup = 3;
        p.w.Essai.setRow(3, rowOf({X, 2, V, 4, 1, X}));
        p.w.Perdu = finieAvant;
        p.w.CombVue = combVueAvant;
        p.w.Initialisation(true, qint16(tireComb));

        QCOMPARE(p.seams.messages, messages);
        QCOMPARE(p.seams.beeps, 0);
        QCOMPARE(listOf(p.w.Combinaison), secret);
        QCOMPARE(p.w.CombVue, combVue);
        QVERIFY(p.w.CoulPions == coulPions);
        QVERIFY(!p.w.isOver());
        QCOMPARE(p.w.NoCoup, qint16(0));
        QCOMPARE(listOf(p.w.Essai.row(3)), (QList<int>{X, V, V, V, V, X}));
        QCOMPARE(placesOf(p.canvas, IdPicCapot), QStringList{QStringLiteral("114,%1").arg(capotY)});
        // The drop zone is back on row 0; for the old row 3 it would be at 435 - 72 = 363.
        QCOMPARE(placesOf(p.canvas, IdPicDropZone), QStringList{"115,435"});
        QCOMPARE(placesOf(p.canvas, IdPicCombV), combVue ? QStringList{"16,16"} : QStringList());
        // The badge is drawn after the pawns but before the strip and the cover, so it must be
        // third from the end.
        if (combVue)
            QCOMPARE(spriteIds(p.canvas).mid(int(p.canvas.mPics.size()) - 3),
                     (QList<int>{IdPicCombV, IdPicDropZoneCheck, IdPicCapot}));
        // The secret's pawns lie under the cover, empty holes have none.
        int pionsSecret = 0;
        // For the first case the secret is 2, empty, 4, 1: three pawns and four holes make seven
        // sprites. The other cases have four pawns and so eight.
        for (int i = 0; i < PositionCount; ++i)
            pionsSecret += secret[i] >= 0 ? 1 : 0;
        QCOMPARE(p.decorSecret().size(), 4 + pionsSecret);
    }

    // A game rebuilt from its state: the pawns of every row, the pegs of the
    // rows played (all of them once the game is over), the marks of the
    // current row, the badges.
    void rebuild_data()
    {
        QTest::addColumn<bool>("perdu");
        QTest::addColumn<bool>("facile");
        QTest::addColumn<QStringList>("fiches");
        // Places follow cells 2 to 5 of the answer row: 25,430 then 25,440, 35,430 and 35,440. Row
        // 0 has pegs in cells 2 and 5, row 1 in cell 3, which is 24 higher at 25,416. The two pegs
        // of row 2, the current one, appear only once the game is lost.
        QTest::newRow("running game") << false << false << QStringList{"25,430", "35,440", "25,416"};
        QTest::newRow("running game, easy mode") << false << true << QStringList{"21,430", "36,440", "26,416"};
        QTest::newRow("lost game") << true << false << QStringList{"25,430", "35,440", "25,416", "25,382", "25,392"};
    }
    void rebuild()
    {
        QFETCH(bool, perdu);
        QFETCH(bool, facile);
        QFETCH(QStringList, fiches);

        Plateau p(4, 6, NivNormal, facile);
        p.w.NouvellePartie();
        p.w.Combinaison = rowOf({X, 0, 1, 2, V, X});
        p.w.NoCoup = 2;
        p.w.Essai.setRow(0, rowOf({X, 0, 3, 4, 5, X}));
        // In an answer row -1 means no peg, while 0 and 1 are the two kinds of peg; the first two
        // cells are out of play with 4 holes.
        p.w.EssaiReponse.setRow(0, rowOf({X, X, 1, -1, -1, 0}));
        p.w.Essai.setRow(1, rowOf({X, 1, V, 3, 3, X}));
        p.w.EssaiReponse.setRow(1, rowOf({X, X, -1, 1, -1, -1}));
        p.w.Essai.setRow(2, rowOf({X, 0, 1, V, V, X}));
        p.w.EssaiReponse.setRow(2, rowOf({X, X, 1, 1, -1, -1}));
        p.w.Perdu = perdu;
        p.w.CasesChecked[1] = true;
        p.w.JoueurAtriche = true;
        p.w.CombVue = true;
        // The random source is passed but must have no effect, because the game is not new: the
        // secret set above is compared unchanged below.
        p.w.Initialisation(false, TireCombHasard);

        QVERIFY(p.seams.messages.isEmpty());
        QCOMPARE(p.seams.beeps, 0);
        QCOMPARE(p.w.Perdu, perdu);
        QCOMPARE(p.w.NoCoup, qint16(2));
        QCOMPARE(listOf(p.w.Combinaison), (QList<int>{X, 0, 1, 2, V, X}));
        QVERIFY(p.w.CasesChecked[1]);
        QVERIFY(p.w.JoueurAtriche);
        // Pawns on the board come before the reserve, row by row from the bottom. The empty cells
        // give no sprite, so the three rows add 4 + 3 + 2 = 9 pawns, followed by the 6 of the
        // reserve.
        QCOMPARE(pawnsOf(p.canvas).mid(0, 9), (QStringList{"0:82,435", "3:104,435", "4:126,435", "5:148,435", "1:82,411",
                                                           "3:126,411", "3:148,411", "0:82,387", "1:104,387"}));
        QCOMPARE(pawnsOf(p.canvas).size(), 9 + 6);
        QCOMPARE(placesOf(p.canvas, IdPicFiche), fiches);
        QCOMPARE(p.decorSecret().size(), 4 + 3); // the secret's holes and pawns
        QCOMPARE(placesOf(p.canvas, IdPicTriche), QStringList{"20,30"});
        QCOMPARE(placesOf(p.canvas, IdPicCombV), QStringList{"16,16"});
        // A game that is over accepts no more pawns: both drop zone sprites are absent and the
        // cover is lifted. Otherwise they lie on the current row 2, at 435 - 48 = 387.
        if (perdu) {
            QCOMPARE(placesOf(p.canvas, IdPicDropZone), QStringList());
            QCOMPARE(placesOf(p.canvas, IdPicDropZoneCheck), QStringList());
            QCOMPARE(placesOf(p.canvas, IdPicCapot), QStringList{"114,-10"});
        } else {
            QCOMPARE(p.canvas.mPics[0]->id, qint64(IdPicDropZone));
            QCOMPARE(placesOf(p.canvas, IdPicDropZone), QStringList{"115,387"});
            QCOMPARE(placesOf(p.canvas, IdPicDropZoneCheck), QStringList{"115,387"});
            // The strip carries the restored mark.
            QVERIFY(p.canvas.mPics.end()[-2]->image != Pictures::DropZoneCheck());
            QCOMPARE(placesOf(p.canvas, IdPicCapot), QStringList{"114,30"});
        }
    }

    // Reserve places stored in a file: used when they lie in the reserve
    // box, edges included; otherwise the pawn goes to a random home.
    void storedReserve_data()
    {
        QTest::addColumn<QStringList>("stockees");
        QTest::addColumn<QList<int>>("hasard");
        QTest::addColumn<QStringList>("pions");
        QTest::addColumn<QStringList>("messages");

        // Reserve order with 6 colours 0..5: 0 and 3 in the bottom row, then
        // 1 and 4, then 2 and 5.
        QTest::newRow("every place used, the box's edges included")
            << QStringList{"0,207,11", "1,255,348", "2,230.9,100.2", "3,207,348", "4,255,11", "5,240,200"}
            << QList<int>{}
            << QStringList{"0:207,11", "3:207,348", "1:255,348", "4:255,11", "2:230,100", "5:240,200"}
            << QStringList();
        // Each pawn sent home takes two random numbers, x first and then y, in reserve order:
        // colour 3 comes second, takes 9 and 9, and lands at 241 + 9, 327 + 9.
        QTest::newRow("one point outside the box, or not a number")
            << QStringList{"0,206,100", "1,256,100", "2,230,10", "3,230,349", "4,-5,100", "5,abc,100"}
            << QList<int>{0, 0, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8}
            << QStringList{"0:210,327", "3:250,336", "1:211,296", "4:244,298", "2:215,267", "5:248,269"}
            << QStringList();
        // Only colour 4 keeps its place, its extra fourth field being ignored; the other five
        // pawns use up the ten zeros.
        QTest::newRow("missing fields, huge numbers")
            << QStringList{"0,230", "1", "2,1e9,100", "3,,", "4,230,200,7", "5,240,-70000"}
            << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
            << QStringList{"0:210,327", "3:241,327", "1:210,294", "4:230,200", "2:210,261", "5:241,261"}
            << QStringList();
        // There are six entries, as many as colours, so the count check passes although 0 is
        // doubled and 4 and 5 are missing. The colour is cut to a whole number too: 3.8 counts as
        // 3.
        QTest::newRow("the first entry of a colour counts; a colour not in play is ignored")
            << QStringList{"0,210,20", "0,250,300", "7,230,200", "1,220,40", "2,220,60", "3.8,240,20"}
            << QList<int>{1, 1, 2, 2}
            << QStringList{"0:210,20", "3:240,20", "1:220,40", "4:242,295", "2:220,60", "5:243,263"}
            << QStringList();
        // The number of entries is checked before their content, so one surplus entry discards the
        // whole list, including the six usable places.
        QTest::newRow("one entry too many: all at random homes")
            << QStringList{"0,210,20", "1,220,40", "2,220,60", "3,240,20", "4,240,40", "5,240,60", "6,230,100"}
            << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
            << QStringList{"0:210,327", "3:241,327", "1:210,294", "4:241,294", "2:210,261", "5:241,261"}
            << QStringList{"Error ! Please contact the authors.\nInitialisaton, Problem with Pawn coord and nb color\n7 ≠ 6"};
    }
    void storedReserve()
    {
        QFETCH(QStringList, stockees);
        QFETCH(QList<int>, hasard);
        QFETCH(QStringList, pions);
        QFETCH(QStringList, messages);

        // Easy mode: the preview at the end draws nothing at random.
        Plateau p(4, 6, NivNormal, true);
        p.w.NouvellePartie();
        p.w.Combinaison = rowOf({X, 0, 1, 2, 3, X});
        p.w.CoordPionsPioch = stockees;
        // The scripted random numbers are used in order. Since the queue must be empty afterwards,
        // a case fails when a stored place costs a number or a pawn sent home takes fewer than
        // two.
        p.seams.randomAnswers.assign(hasard.begin(), hasard.end());
        p.w.Initialisation(false, TireCombHasard);

        QCOMPARE(pawnsOf(p.canvas), pions);
        QCOMPARE(p.seams.messages, messages);
        // Each report comes with one beep; the malformed entries above are replaced silently.
        QCOMPARE(p.seams.beeps, messages.size());
        QVERIFY(p.seams.randomAnswers.empty());
        // The list is used once and emptied, even when it was rejected.
        QVERIFY(p.w.CoordPionsPioch.isEmpty());
    }

    // A full list of places given to a new game is a mistake: reported, and
    // every pawn goes to a random home.
    void storedReserveForANewGame()
    {
        Plateau p(4, 6, NivNormal, true);
        p.w.CoordPionsPioch = QStringList{"0,210,20", "1,220,40", "2,220,60", "3,240,20", "4,240,40", "5,240,60"};
        p.w.Initialisation(true, TireCombPressPap);
        QCOMPARE(p.seams.beeps, 1);
        QCOMPARE(p.seams.messages,
                 QStringList{"Error ! Please contact the authors.\nInitialisaton, Problem, Fin_jNbre should be -1 !\nFin_jNbre = 5"});
        QVERIFY(p.w.CoordPionsPioch.isEmpty());
        // The stored heights are 20 to 60, while the homes for 6 colours start at 261, so a random
        // home can never match a stored place by chance.
        for (const QString &pion : pawnsOf(p.canvas))
            QVERIFY2(!QStringList({"0:210,20", "1:220,40", "2:220,60", "3:240,20", "4:240,40", "5:240,60"}).contains(pion),
                     qPrintable(pion));
    }

    // A redraw keeps the game and the reserve pawns where they lie; it
    // ends the cover's test mode.
    void redraw_data()
    {
        QTest::addColumn<bool>("modeTest");
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<QStringList>("sons");
        QTest::addColumn<int>("periode");
        QTest::newRow("plain") << false << true << QStringList() << 10;
        // Ending the test mode leaves the timer at 500 instead of 10 whether or not sounds are on;
        // only the sound itself depends on the setting.
        QTest::newRow("test mode") << true << true << QStringList{"Zoum"} << 500;
        QTest::newRow("test mode, sounds off") << true << false << QStringList() << 500;
    }
    void redraw()
    {
        QFETCH(bool, modeTest);
        QFETCH(bool, sfx);
        QFETCH(QStringList, sons);
        QFETCH(int, periode);

        Plateau p(6, 8, NivExpert, false);
        p.w.Initialisation(true, TireCombHasard);
        const qint8 c = p.w.CoulPions[0];
        // Puts the pawn in both the game state and the canvas: cell 2 of a 6-hole row is at x 104.
        // Its colour now has two sprites, this one and the one in the reserve.
        p.w.Essai(2, 0) = c;
        p.canvas.AddPicture(p.w.RetPion(0, c), 104, 435, c);
        // Moves another reserve pawn, whose colour has a single sprite, so the search by id cannot
        // find the wrong one.
        DragPic &pion = *p.canvas.mPics[p.canvas.PicIDNo(p.w.CoulPions[3])];
        pion.x = 230;
        pion.y = 120;
        DragPic &capot = *p.canvas.mPics[p.canvas.PicIDNo(IdPicCapot)];
        capot.x = 150;
        capot.y = 300;
        // The reserve was drawn first and the played pawn added last, so the first eight are the
        // reserve. After the redraw the played pawn comes before them.
        const QStringList reserve = pawnsOf(p.canvas).mid(0, 8);
        const Row secret = p.w.Combinaison;
        const auto coulPions = p.w.CoulPions;
        p.w.TricheTest = modeTest;
        app().Sfx = sfx;
        p.w.Initialisation(false, TireCombRedessin);

        QCOMPARE(pawnsOf(p.canvas), QStringList{QStringLiteral("%1:104,435").arg(c)} + reserve);
        QVERIFY(reserve.contains(QStringLiteral("%1:230,120").arg(p.w.CoulPions[3])));
        QVERIFY(p.w.Combinaison == secret);
        QVERIFY(p.w.CoulPions == coulPions);
        QCOMPARE(p.w.Essai(2, 0), c);
        QVERIFY(p.w.CoordPionsPioch.isEmpty());
        QVERIFY(!p.w.TricheTest);
        QCOMPARE(placesOf(p.canvas, IdPicCapot), QStringList{"114,30"});
        QCOMPARE(p.seams.sounds, sons);
        QCOMPARE(p.w.TimerDoEv()->interval(), periode);
        QVERIFY(!p.w.TimerDoEv()->isActive());
        QVERIFY(p.seams.messages.isEmpty());
    }

    // The places collected for a redraw or for the preferences file: every
    // pawn right of the board's rows, in list order; a list left over is
    // reported and replaced.
    void collectReserve()
    {
        Plateau p(4, 6, NivNormal, false);
        p.canvas.Reset();
        addSprites(p.canvas, {IdPicBoutonOk, 4, IdPicCapot});
        // Only x decides: 206 is just outside and 207 just inside. The heights 5 and 400 lie
        // beyond the box used for stored places, yet both pawns are collected, as is colour 11 in
        // a game of 6 colours.
        p.canvas.AddPicture(nullptr, 206, 100, 2);
        p.canvas.AddPicture(nullptr, 207, 5, 3);
        p.canvas.AddPicture(nullptr, 250, 400, 11);
        app().CreerCoordPionsPioch();
        QCOMPARE(p.w.CoordPionsPioch, (QStringList{"3,207,5", "11,250,400"}));
        QCOMPARE(p.seams.beeps, 0);

        // The second call finds two entries left, last index 1. It reports them and starts afresh,
        // so the list does not grow to four.
        app().CreerCoordPionsPioch();
        QCOMPARE(p.w.CoordPionsPioch, (QStringList{"3,207,5", "11,250,400"}));
        QCOMPARE(p.seams.beeps, 1);
        QCOMPARE(p.seams.messages, QStringList{"Error ! Please contact the authors, CreerCoordPionsPioch\n"
                                               "CoordPionsPioch.LastRowIndex should be -1 and not 1"});
        // Entries left here would be taken for stored places by the next set-up of this window.
        p.w.CoordPionsPioch.clear();
    }

    // With the control window open, a new game marks the player at once.
    void controlWindowOpen()
    {
        Plateau p(4, 6, NivNormal, false);
        // Must be set before Initialisation, which clears the mark of an earlier game and then
        // sets it again only because of this flag.
        app().WinCtrlOpen = true;
        p.w.Initialisation(true, TireCombHasard);
        QVERIFY(p.w.JoueurAtriche);
        QCOMPARE(placesOf(p.canvas, IdPicTriche), QStringList{"20,30"});
        QVERIFY(p.seams.sounds.isEmpty());
    }
};

KOLVENDA_TEST_MAIN(TestBoardSetup)
#include "tst_boardsetup.moc"
