// The commands on the current row, run to their end on the real step timer:
// validating (pegs one by one, then the next row or the end of the game),
// giving up, erasing pawn by pawn, copying the previous try, the new game
// after a finished one, and a whole game played without the mouse; and what
// the erase and the copy do when they find the board or the idle lock not
// as they expect.
#include "GameBoard.h"
#include "PlainPictures.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"
#include "support/MsgBox.h"

#include <QElapsedTimer>

namespace {

const int X = PosHorsJeu;
const int V = TrouVide;

// Generous: the machines that run the tests are shared and noisy.
constexpr int Attente = 30000;

const QList<int> Secret{X, 0, 1, 2, 3, X};

// A running game at beginner level in easy mode (pegs in position order)
// whose secret is known.
struct Jeu
{
    SeamRecorder seams;
    WinMain &w;
    DragCanvas &canvas;
    QElapsedTimer chrono;

    explicit Jeu(int trous = 4, const QList<int> &secret = Secret)
        : w(winMain()), canvas(*w.CanvPlateau())
    {
        static qint64 horloge = 0;
        horloge += 100000;
        seams.useManualClock(horloge, 12);
        startGame(secret, trous, 8, NivDebutant, true);
    }
    ~Jeu() { w.TimerDoEv()->stop(); }

    // Moves the game to row k, the rows below it played as given, and
    // rebuilds the board from that state.
    void rangees(const QList<QList<int>> &essais, bool finie = false)
    {
        for (int r = 0; r < essais.size(); ++r)
            w.Essai.setRow(r, rowOf(essais[r]));
        w.NoCoup = qint16(essais.size() - 1);
        w.Perdu = finie;
        w.Initialisation(false, TireCombHasard);
    }

    // Waits for the end of the sequence; its length in ms.
    qint64 attendre()
    {
        if (!QTest::qWaitFor([] { return Fncts::DrapMenu; }, Attente))
            return -1;
        return chrono.elapsed();
    }

    QStringList pionsRangee(int r) const
    {
        QStringList pions;
        for (const QString &pion : pawnsOf(canvas))
            if (pion.endsWith(QStringLiteral(",%1").arg(Board::RowY(r))))
                pions << pion;
        return pions;
    }
};

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }
    void cleanup() { Fncts::DrapMenu = true; }

    // OK on a row that does not win: the scoring sound, one peg after the
    // other with its sound, the slide of the drop zone, the next row.
    void validateToNextRow()
    {
        Jeu j;
        for (int p : {1, 2, 3, 4})
            placePawn(j.w, p, QList<int>{X, 0, 2, 4, 5, X}[p]);
        j.chrono.start();
        j.w.BtnValider();
        QVERIFY(!Fncts::DrapMenu);
        QCOMPARE(j.w.ThrNo, ThrNoReponsB);
        QCOMPARE(j.seams.sounds, QStringList{"Glass_t"});

        const qint64 duree = j.attendre();
        QVERIFY(duree >= 500); // two pegs 280 ms apart and a 130 ms slide
        QCOMPARE(j.seams.sounds, (QStringList{"Glass_t", "Enterprise_4", "Enterprise_3", "WindUp"}));
        QCOMPARE(j.w.NoCoup, qint16(1));
        QVERIFY(j.w.isModified());
        QCOMPARE(listOf(j.w.EssaiReponse.row(0)), (QList<int>{X, X, 1, 0, -1, -1}));
        QCOMPARE(placesOf(j.canvas, IdPicFiche), (QStringList{"21,430", "26,440"}));
        QCOMPARE(placesOf(j.canvas, IdPicDropZone), QStringList{"115,411"});
        QCOMPARE(j.pionsRangee(0), (QStringList{"0:82,435", "2:104,435", "4:126,435", "5:148,435"}));
        QVERIFY(!j.w.isOver());
        QVERIFY(!j.w.TimerDoEv()->isActive());
        QVERIFY(j.seams.messages.isEmpty());
        QCOMPARE(j.seams.beeps, 0);
    }

    // The end of a game: won, lost on the 16th try, given up. The cover is
    // lifted (shaken first when lost) and stays up.
    void endings_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("essai");
        QTest::addColumn<bool>("abandon");
        QTest::addColumn<bool>("gagne");
        QTest::addColumn<QStringList>("sons");
        QTest::addColumn<int>("dureeMin");

        QTest::newRow("won") << 0 << Secret << false << true
                             << QStringList{"Glass_t", "Enterprise_4", "Enterprise_4", "Enterprise_4", "Enterprise_4", "Bravo", "WindUp"}
                             << 2500;
        QTest::newRow("lost on the 16th try") << 15 << QList<int>{X, 4, 5, 0, 1, X} << false << false
                                              << QStringList{"Glass_t", "Enterprise_3", "Enterprise_3", "Aaah_decuC", "Good_Bad", "WindUp"}
                                              << 2500;
        QTest::newRow("given up with an empty row") << 3 << QList<int>{X, V, V, V, V, X} << true << false
                                                    << QStringList{"RadioBeep_t", "Good_Bad", "WindUp"} << 1000;
    }
    void endings()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, essai);
        QFETCH(bool, abandon);
        QFETCH(bool, gagne);
        QFETCH(QStringList, sons);
        QFETCH(int, dureeMin);

        Jeu j;
        QList<QList<int>> essais(row, QList<int>{X, 7, 6, 5, 4, X});
        j.rangees(essais << essai);
        j.chrono.start();
        if (abandon) {
            Fncts::DrapMenu = false;
            j.w.AffichageReponsA(true, false, true);
        } else {
            j.w.BtnValider();
        }
        QVERIFY(j.attendre() >= dureeMin);
        QCOMPARE(j.seams.sounds, sons);
        QCOMPARE(j.w.Gagne, gagne);
        QCOMPARE(j.w.Perdu, !gagne);
        QCOMPARE(j.w.NoCoup, qint16(row));
        QCOMPARE(j.w.DebCoup, qint16(row));
        QCOMPARE(placesOf(j.canvas, IdPicCapot), QStringList{"114,-10"});
        QCOMPARE(placesOf(j.canvas, IdPicDropZone), QStringList());
        QCOMPARE(placesOf(j.canvas, IdPicDropZoneCheck), QStringList());
        QVERIFY(!j.w.TimerDoEv()->isActive());
        QVERIFY(j.seams.messages.isEmpty());
    }

    // Erase: one step every 50 ms takes off the next pawn with its sound;
    // empty holes cost nothing, and a row without pawns is refused.
    void erase_data()
    {
        QTest::addColumn<int>("trous");
        QTest::addColumn<QList<int>>("essai");
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<QStringList>("sons");
        QTest::addColumn<int>("dureeMin");

        const QStringList deux{"Whit", "Whit"};
        QTest::newRow("pawns in positions 2 and 4") << 4 << QList<int>{X, V, 3, V, 4, X} << true << deux << 150;
        QTest::newRow("the same, sounds off") << 4 << QList<int>{X, V, 3, V, 4, X} << false << QStringList() << 150;
        QTest::newRow("full row") << 4 << QList<int>{X, 0, 1, 2, 3, X} << true << QStringList{"Whit", "Whit", "Whit", "Whit"} << 250;
        QTest::newRow("6 holes, the last pawn in position 5") << 6 << QList<int>{V, V, V, V, 2, 3} << true << deux << 100;
        QTest::newRow("empty row") << 4 << QList<int>{X, V, V, V, V, X} << true << QStringList{"Pouet"} << 70;
    }
    void erase()
    {
        QFETCH(int, trous);
        QFETCH(QList<int>, essai);
        QFETCH(bool, sfx);
        QFETCH(QStringList, sons);
        QFETCH(int, dureeMin);

        Jeu j(trous, trous == 4 ? Secret : QList<int>{0, 1, 2, 3, 4, 5});
        const QList<int> vide = trous == 4 ? QList<int>{X, V, V, V, V, X} : QList<int>(6, V);
        j.rangees({trous == 4 ? QList<int>{X, 7, 6, 5, 4, X} : QList<int>{7, 6, 5, 4, V, V}, vide});
        for (int p = 0; p < PositionCount; ++p)
            if (essai[p] >= 0)
                placePawn(j.w, p, essai[p]);
        j.w.CasesChecked[2] = true;
        j.canvas.DerPosEss = 1;
        app().Sfx = sfx;
        const QStringList avant = j.pionsRangee(0);

        j.chrono.start();
        j.w.BtnEffacer();
        QVERIFY(!Fncts::DrapMenu);
        QCOMPARE(j.w.ThrNo, ThrNoEffB);
        QCOMPARE(j.w.TimerDoEv()->interval(), 50);
        QVERIFY(j.attendre() >= dureeMin);
        QCOMPARE(j.seams.sounds, sons);
        QCOMPARE(listOf(j.w.Essai.row(1)), vide);
        QCOMPARE(j.pionsRangee(1), QStringList());
        QCOMPARE(j.pionsRangee(0), avant);
        QVERIFY(j.w.CasesChecked[2]);
        QCOMPARE(j.canvas.DerPosEss, qint16(trous == 4 ? 4 : 5));
        QCOMPARE(j.w.NoCoup, qint16(1));
        QCOMPARE(j.canvas.mPics.back()->id, qint64(IdPicCapot));
        QVERIFY(!j.w.TimerDoEv()->isActive());
        QVERIFY(j.seams.messages.isEmpty());
        QCOMPARE(j.seams.beeps, 0);
    }

    // Copy: the previous try replaces the current row at once; the idle
    // lock opens 1000 ms later, or 10 ms after a refusal.
    void copy_data()
    {
        QTest::addColumn<QList<QList<int>>>("essais");
        QTest::addColumn<bool>("finie");
        QTest::addColumn<QList<int>>("apres");
        QTest::addColumn<QStringList>("pions");
        QTest::addColumn<QString>("son");

        const QList<int> courante{X, 5, 4, V, V, X};
        QTest::newRow("a try with a gap") << QList<QList<int>>{{X, 3, V, 1, 2, X}, courante} << false
                                          << QList<int>{X, 3, V, 1, 2, X}
                                          << QStringList{"3:82,411", "1:126,411", "2:148,411"} << "Diapo";
        QTest::newRow("the same try again") << QList<QList<int>>{{X, 5, 4, V, V, X}, courante} << false
                                            << courante << QStringList{"5:82,411", "4:104,411"} << "Diapo";
        QTest::newRow("refused on the first row") << QList<QList<int>>{courante} << false << courante
                                                  << QStringList{"5:82,435", "4:104,435"} << "Pouet";
        QTest::newRow("refused after an empty try") << QList<QList<int>>{{X, V, V, V, V, X}, courante} << false
                                                    << courante << QStringList{"5:82,411", "4:104,411"} << "Pouet";
        QTest::newRow("refused once the game is over") << QList<QList<int>>{{X, 3, V, 1, 2, X}, courante} << true
                                                       << courante << QStringList{"5:82,411", "4:104,411"} << "Pouet";
    }
    void copy()
    {
        QFETCH(QList<QList<int>>, essais);
        QFETCH(bool, finie);
        QFETCH(QList<int>, apres);
        QFETCH(QStringList, pions);
        QFETCH(QString, son);

        Jeu j;
        j.rangees(essais, finie);
        j.canvas.DerPosEss = 1;
        j.w.CasesChecked[3] = true;
        const qint16 row = j.w.NoCoup;
        const bool copie = son == QLatin1String("Diapo");

        j.chrono.start();
        Fncts::DrapMenu = false;
        j.w.CopieEssai(false);
        QCOMPARE(listOf(j.w.Essai.row(row)), apres);
        QCOMPARE(j.pionsRangee(row), pions);
        QCOMPARE(j.seams.sounds, QStringList{son});
        QCOMPARE(j.w.TimerDoEv()->interval(), copie ? 1000 : 10);
        QCOMPARE(j.canvas.DerPosEss, qint16(copie ? 4 : 1));
        QVERIFY(!Fncts::DrapMenu);
        QVERIFY(j.attendre() >= (copie ? 900 : 5));
        QCOMPARE(j.w.NoCoup, row);
        QVERIFY(j.w.CasesChecked[3]);
        QVERIFY(j.seams.messages.isEmpty());
        QCOMPARE(j.seams.beeps, 0);
    }

    // The erase and the copy expect the idle lock closed by their caller:
    // found open, they complain with a beep and carry on to their end, and
    // so does each of their steps.
    void idleLockFoundOpen_data()
    {
        QTest::addColumn<bool>("copie");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("etapes");
        QTest::addColumn<QList<int>>("apres");
        QTest::addColumn<QStringList>("sons");
        QTest::newRow("erase") << false << "AffichageReponsA, DrapMenu should be False !" << 4
                               << QList<int>{X, V, V, V, V, X} << QStringList{"Whit", "Whit"};
        QTest::newRow("copy") << true << "CopieEssai, DrapMenu should be False !" << 1
                              << QList<int>{X, 3, V, 1, 2, X} << QStringList{"Diapo"};
    }
    void idleLockFoundOpen()
    {
        QFETCH(bool, copie);
        QFETCH(QString, message);
        QFETCH(int, etapes);
        QFETCH(QList<int>, apres);
        QFETCH(QStringList, sons);

        Jeu j;
        j.rangees({{X, 3, V, 1, 2, X}, {X, 5, 4, V, V, X}});
        Fncts::DrapMenu = true;
        copie ? j.w.CopieEssai(false) : j.w.EffEssEnCoursA();
        QCOMPARE(j.seams.beeps, 1);
        QCOMPARE(j.seams.messages, QStringList{Fncts::DevErrorText(message)});
        QVERIFY(QTest::qWaitFor([&j] { return !j.w.TimerDoEv()->isActive(); }, Attente));
        QCOMPARE(listOf(j.w.Essai.row(1)), apres);
        QCOMPARE(j.seams.sounds, sons);
        QVERIFY(Fncts::DrapMenu);
        const QString etape = Fncts::DevErrorText(QStringLiteral("TimerDoEv, DrapMenu should be False !"));
        QCOMPARE(j.seams.messages, QStringList{Fncts::DevErrorText(message)} + QStringList(etapes, etape));
        QCOMPARE(j.seams.beeps, 1 + etapes);
    }

    // A hole that holds a pawn in the game but no pawn sprite on top (a peg
    // laid over it, or only the hole itself): the erase and the copy name
    // the hole's value and the sprite's id, leave the sprite where it is and
    // go on with the hole.
    void holeWithoutItsPawnSprite_data()
    {
        QTest::addColumn<bool>("copie");
        QTest::addColumn<bool>("fiche"); // a peg over the pawn; else the pawn's sprite is gone
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("apres");
        QTest::addColumn<QStringList>("pions");

        QTest::newRow("erase, a peg over the pawn")
            << false << true << "EffEssEnCours, Essai(n, NoCoup) = 5 and ImgDrag.id = -2"
            << QList<int>{X, V, V, V, V, X} << QStringList{"5:82,411"};
        QTest::newRow("erase, only the hole")
            << false << false << "EffEssEnCours, Essai(n, NoCoup) = 5 and ImgDrag.id = -1"
            << QList<int>{X, V, V, V, V, X} << QStringList();
        QTest::newRow("copy, a peg over the pawn")
            << true << true << "CopieEssai, Essai(n, NoCoup) = 5 and ImgDrag.id = -2"
            << QList<int>{X, 3, V, 1, 2, X} << QStringList{"5:82,411", "3:82,411", "1:126,411", "2:148,411"};
        QTest::newRow("copy, only the hole")
            << true << false << "CopieEssai, Essai(n, NoCoup) = 5 and ImgDrag.id = -1"
            << QList<int>{X, 3, V, 1, 2, X} << QStringList{"3:82,411", "1:126,411", "2:148,411"};
    }
    void holeWithoutItsPawnSprite()
    {
        QFETCH(bool, copie);
        QFETCH(bool, fiche);
        QFETCH(QString, message);
        QFETCH(QList<int>, apres);
        QFETCH(QStringList, pions);

        Jeu j;
        j.rangees({{X, 3, V, 1, 2, X}, {X, 5, 4, V, V, X}});
        const qint16 x = qint16(Board::PosX(1));
        const qint16 y = qint16(Board::RowY(1));
        if (fiche)
            j.canvas.AddPicture(plainPicture(QSize(8, 8), Qt::black), x, y, IdPicFiche);
        else
            j.canvas.mPics.erase(j.canvas.mPics.begin() + j.canvas.PicHitNo(x, y, false, true));

        j.chrono.start();
        Fncts::DrapMenu = false;
        copie ? j.w.CopieEssai(false) : j.w.BtnEffacer();
        QVERIFY(j.attendre() >= 0);
        QCOMPARE(j.seams.messages, QStringList{Fncts::DevErrorText(message)});
        QCOMPARE(j.seams.beeps, 0);
        QCOMPARE(listOf(j.w.Essai.row(1)), apres);
        QCOMPARE(j.pionsRangee(1), pions);
        QCOMPARE(placesOf(j.canvas, IdPicFiche), (fiche ? QStringList{"82,411"} : QStringList()));
        QCOMPARE(j.seams.sounds, (copie ? QStringList{"Diapo"} : QStringList{"Whit", "Whit"}));
    }

    // In the cover's test mode the erase ends with the cover above every
    // sprite, also when nothing it took off redrew the board (the pawn's
    // sprite was missing); out of it the sprites stay in their order.
    void eraseInTestModeRaisesTheCover_data()
    {
        QTest::addColumn<bool>("modeTest");
        QTest::addColumn<qint64>("dessus");
        QTest::newRow("test mode") << true << qint64(IdPicCapot);
        QTest::newRow("no test mode") << false << qint64(IdPicFiche);
    }
    void eraseInTestModeRaisesTheCover()
    {
        QFETCH(bool, modeTest);
        QFETCH(qint64, dessus);

        Jeu j;
        j.rangees({{X, 3, V, 1, 2, X}, {X, 5, V, V, V, X}});
        const qint16 x = qint16(Board::PosX(1));
        const qint16 y = qint16(Board::RowY(1));
        j.canvas.mPics.erase(j.canvas.mPics.begin() + j.canvas.PicHitNo(x, y, false, true));
        j.canvas.AddPicture(plainPicture(QSize(8, 8), Qt::black), 20, 200, IdPicFiche);
        j.w.TricheTest = modeTest;
        QVERIFY(j.canvas.BringToFrontOnClick);

        j.chrono.start();
        j.w.BtnEffacer();
        QVERIFY(j.attendre() >= 0);
        QCOMPARE(j.canvas.mPics.back()->id, dessus);
        QCOMPARE(j.seams.messages, QStringList{Fncts::DevErrorText("EffEssEnCours, Essai(n, NoCoup) = 5 and ImgDrag.id = -1")});
    }

    // In the test mode without a cover sprite, the end of an erase or a copy
    // says so without a beep, and the rest of it still runs: the preview
    // and the reopening of the idle lock.
    void testModeWithoutTheCover_data()
    {
        QTest::addColumn<bool>("copie");
        QTest::addColumn<QList<int>>("apres");
        QTest::addColumn<QList<int>>("fiches");
        QTest::newRow("erase") << false << QList<int>{X, V, V, V, V, X} << QList<int>{X, X, -1, -1, -1, -1};
        QTest::newRow("copy") << true << QList<int>{X, 0, V, 1, 2, X} << QList<int>{X, X, 1, -1, 0, 0};
    }
    void testModeWithoutTheCover()
    {
        QFETCH(bool, copie);
        QFETCH(QList<int>, apres);
        QFETCH(QList<int>, fiches);

        Jeu j;
        j.rangees({{X, 0, V, 1, 2, X}, {X, 5, 4, V, V, X}});
        j.canvas.mPics.erase(j.canvas.mPics.begin() + j.canvas.PicIDNo(IdPicCapot));
        j.w.EssaiReponse.setRow(1, rowOf({X, X, -1, -1, 1, 1}));
        j.w.TricheTest = true;

        j.chrono.start();
        Fncts::DrapMenu = false;
        copie ? j.w.CopieEssai(false) : j.w.BtnEffacer();
        QVERIFY(j.attendre() >= 0);
        QCOMPARE(j.seams.messages, QStringList{Fncts::DevErrorText("DeplacerCapot, ImgDragNo = -1 !")});
        QCOMPARE(j.seams.beeps, 0);
        QCOMPARE(listOf(j.w.Essai.row(1)), apres);
        QCOMPARE(listOf(j.w.EssaiReponse.row(1)), fiches);
        QVERIFY(Fncts::DrapMenu);
    }

    // A refused copy runs the preview of the current row only when asked:
    // the next-row step asks, the other callers do not.
    void refusedCopyPreviewsWhenAsked_data()
    {
        QTest::addColumn<bool>("apercu");
        QTest::addColumn<QList<int>>("fiches");
        QTest::newRow("asked") << true << QList<int>{X, X, 1, 1, -1, -1};
        QTest::newRow("not asked") << false << QList<int>{X, X, -1, -1, -1, -1};
    }
    void refusedCopyPreviewsWhenAsked()
    {
        QFETCH(bool, apercu);
        QFETCH(QList<int>, fiches);

        Jeu j;
        j.rangees({{X, V, V, V, V, X}, {X, 0, 1, V, V, X}});
        j.w.EssaiReponse.setRow(1, rowOf({X, X, -1, -1, -1, -1}));

        j.chrono.start();
        Fncts::DrapMenu = false;
        j.w.CopieEssai(apercu);
        QCOMPARE(j.seams.sounds, QStringList{"Pouet"});
        QCOMPARE(listOf(j.w.EssaiReponse.row(1)), fiches);
        QCOMPARE(listOf(j.w.Essai.row(1)), (QList<int>{X, 0, 1, V, V, X}));
        QCOMPARE(j.w.TimerDoEv()->interval(), 10);
        QVERIFY(j.attendre() >= 0);
        QVERIFY(j.seams.messages.isEmpty());
    }

    // OK with a modifier held: the try just validated is copied into the
    // next row as it arrives there.
    void validateWithModifier()
    {
        Jeu j;
        for (int p : {1, 2, 3})
            placePawn(j.w, p, QList<int>{X, 0, 2, 4, 5, X}[p]);
        j.w.DrapCopyCheck = true;
        j.chrono.start();
        j.w.BtnValider();
        QVERIFY(j.attendre() >= 1300);
        QCOMPARE(j.seams.sounds, (QStringList{"RadioBeep_t", "Enterprise_4", "Enterprise_3", "WindUp", "Diapo"}));
        QCOMPARE(j.w.NoCoup, qint16(1));
        QCOMPARE(listOf(j.w.Essai.row(1)), (QList<int>{X, 0, 2, 4, V, X}));
        QCOMPARE(j.pionsRangee(1), (QStringList{"0:82,411", "2:104,411", "4:126,411"}));
        QVERIFY(!j.w.DrapCopyCheck);
        QVERIFY(j.seams.messages.isEmpty());
    }

    // Once the game is over, OK or erase starts a new random game with the
    // same settings and shakes the cover; nothing is scored.
    void newGameAfterTheEnd_data()
    {
        QTest::addColumn<bool>("valider");
        QTest::addColumn<bool>("modeTest");
        QTest::addColumn<QStringList>("sons");
        QTest::addColumn<int>("periode");
        QTest::newRow("OK") << true << false << QStringList{"Beep3"} << 10;
        QTest::newRow("erase") << false << false << QStringList{"Beep3"} << 10;
        QTest::newRow("OK in the cover's test mode") << true << true << QStringList{"Zoum", "Beep3"} << 500;
    }
    void newGameAfterTheEnd()
    {
        QFETCH(bool, valider);
        QFETCH(bool, modeTest);
        QFETCH(QStringList, sons);
        QFETCH(int, periode);

        Jeu j;
        j.rangees({{X, 7, 6, 5, 4, X}, {X, 0, 1, 2, 3, X}}, true);
        j.w.DebCoup = 1;
        j.w.DrapCopyCheck = true;
        j.w.TricheTest = modeTest;

        j.chrono.start();
        valider ? j.w.BtnValider() : j.w.BtnEffacer();
        QVERIFY(!Fncts::DrapMenu);
        QVERIFY(!j.w.isOver());
        QCOMPARE(j.w.NoCoup, qint16(0));
        QCOMPARE(j.w.DebCoup, qint16(0));
        QVERIFY(!j.w.DrapCopyCheck);
        QVERIFY(!j.w.TricheTest);
        QVERIFY(!j.w.CombVue);
        QCOMPARE((QList<int>{j.w.NbTrous, j.w.NbCouleurs, j.w.NoNiveau}), (QList<int>{4, 8, NivDebutant}));
        QCOMPARE(j.w.ThrNo, ThrNoVibrerB);
        QCOMPARE(j.w.TimerDoEv()->interval(), periode);
        QCOMPARE(placesOf(j.canvas, IdPicDropZone), QStringList{"115,435"});

        QVERIFY(j.attendre() >= periode + 19 * 20 - 50);
        QCOMPARE(j.seams.sounds, sons);
        QCOMPARE(placesOf(j.canvas, IdPicCapot), QStringList{"114,30"});
        QCOMPARE(placesOf(j.canvas, IdPicFiche), QStringList());
        QVERIFY(!j.w.TimerDoEv()->isActive());
        QVERIFY(j.seams.messages.isEmpty());
        QCOMPARE(j.seams.beeps, 0);
    }

    // A whole game through the main window's operations: each try is set on
    // the current row and validated, until the secret is found; then OK
    // starts the next game.
    void wholeGame()
    {
        Jeu j;
        const QList<QList<int>> essais{{X, 4, 5, 0, 1, X}, {X, 0, 1, 3, 2, X}, Secret};
        const QList<QList<int>> fiches{{X, X, -1, -1, 0, 0}, {X, X, 1, 1, 0, 0}, {X, X, 1, 1, 1, 1}};
        for (int k = 0; k < essais.size(); ++k) {
            QCOMPARE(j.w.NoCoup, qint16(k));
            j.w.Essai.setRow(k, rowOf(essais[k]));
            j.chrono.start();
            j.w.BtnValider();
            QVERIFY(j.attendre() >= 0);
            QCOMPARE(listOf(j.w.EssaiReponse.row(k)), fiches[k]);
        }
        QVERIFY(j.w.Gagne);
        QCOMPARE(j.w.NoCoup, qint16(2));
        QCOMPARE(j.seams.sounds.count(QStringLiteral("Glass_t")), 3);
        QCOMPARE(j.seams.sounds.count(QStringLiteral("Bravo")), 1);
        QCOMPARE(j.seams.sounds.count(QStringLiteral("WindUp")), 3);
        QCOMPARE(placesOf(j.canvas, IdPicFiche).size(), 2 + 4 + 4);

        j.w.BtnValider();
        QVERIFY(j.attendre() >= 0);
        QVERIFY(!j.w.isOver());
        QCOMPARE(j.w.NoCoup, qint16(0));
        QCOMPARE(j.seams.sounds.last(), QStringLiteral("Beep3"));
        QVERIFY(j.seams.messages.isEmpty());
        QCOMPARE(j.seams.beeps, 0);
    }
};

KOLVENDA_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
