// The rules of the game as plain functions: the secret drawn for each level,
// board size and colour count, the pegs of a try, whether a try can be the
// secret, the display order of the pegs, and the state of a new game.
#include "GameBoard.h"
#include "SeamRecorder.h"
#include "TestMain.h"
#include "game/BoardFit.h"
#include "game/GameState.h"
#include "game/Scoring.h"
#include "game/SecretDraw.h"

#include <algorithm>
#include <set>

namespace {

// Converts element by element to int, so qint8 and bool arrays alike can be compared with the int
// lists of the data tables, and a failed comparison shows plain numbers.
template<typename Array>
QList<int> liste(const Array &values)
{
    return QList<int>(values.begin(), values.end());
}

// Colour i sits at index i, so a swap made by the shuffle shows up as two values out of place, and
// the expected lists can be worked out by hand.
std::array<qint8, 12> identite()
{
    std::array<qint8, 12> p{};
    for (int i = 0; i < 12; ++i)
        p[i] = qint8(i);
    return p;
}

// Short forms for the tables below. Secrets and tries have six positions; with 4 holes, positions
// 0 and 5 are off the board and hold X, while V is a hole on the board with no pawn in it.
const int X = PosHorsJeu;
const int V = TrouVide;

} // namespace

// Slots with a _data twin run once per row of its table; the others run once. A SeamRecorder,
// where one is used, is created before the rule is called, so that it can supply the random
// answers and collect the beeps and messages of that one run.
class TestGameRules : public QObject
{
    Q_OBJECT
private slots:
    // Random answers: the shuffle's eleven swaps come first (answer i, or
    // anything at or below it, swaps nothing), then one draw per hole.
    void drawSecret_data()
    {
        // Column names and types must match the QFETCH calls in the test slot exactly, because Qt
        // looks them up by name at run time.
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("trous");
        QTest::addColumn<int>("couleurs");
        QTest::addColumn<QList<int>>("hasard");
        QTest::addColumn<QList<int>>("combinaison");
        QTest::addColumn<QList<int>>("coulPions");

        // Eleven zeros leave the permutation as it was: at swap i an answer below i acts as i,
        // which exchanges an element with itself.
        const QList<int> sansMelange(11, 0);
        const QList<int> identity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("beginner 6x6: every colour once, last draw from 1 to 1")
            << 0 << 6 << 6 << sansMelange + QList<int>{6, 5, 4, 3, 2, 1} << QList<int>{5, 4, 3, 2, 1, 0} << identity;
        // Draws count from 1 among the colours still left, and a removed colour closes the gap.
        // Answer 1 therefore takes 0, then 1, then 2, and so on; putting the last colour into the
        // gap instead would give 5 as the second one.
        QTest::newRow("beginner: a removed colour is not drawn again")
            << 0 << 6 << 6 << sansMelange + QList<int>{1, 1, 1, 1, 1, 1} << QList<int>{0, 1, 2, 3, 4, 5} << identity;
        // Answer 0 would mean an empty hole, but below expert level the range starts at 1, so it
        // acts as 1 and takes the first colour left: 0, 1, 2, 3.
        QTest::newRow("beginner never draws the empty hole")
            << 0 << 4 << 8 << sansMelange + QList<int>{0, 0, 0, 0} << QList<int>{X, 0, 1, 2, 3, X} << identity;
        QTest::newRow("normal 4 holes: ends out of play, repeats")
            << 1 << 4 << 8 << sansMelange + QList<int>{1, 1, 8, 3} << QList<int>{X, 0, 0, 7, 2, X} << identity;
        // Both ends of the range are tried: 0 acts as 1 and gives colour 0, while 99 acts as 6,
        // the number of colours, and gives colour 5. Nothing is removed at this level, so both
        // come back.
        QTest::newRow("normal never draws the empty hole nor a colour out of play")
            << 1 << 6 << 6 << sansMelange + QList<int>{0, 99, 0, 99, 0, 99} << QList<int>{0, 5, 0, 5, 0, 5} << identity;
        QTest::newRow("expert: every hole empty")
            << 2 << 6 << 12 << sansMelange + QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{V, V, V, V, V, V} << identity;
        // At expert level the range starts at 0, which is the empty hole. Answer 10 gives the
        // tenth colour, 9; 99 is held to 10 and gives 9 again; answer 1 gives colour 0.
        QTest::newRow("expert 4 holes: empty holes and the last colour in play")
            << 2 << 4 << 10 << sansMelange + QList<int>{0, 10, 99, 1} << QList<int>{X, V, 9, 9, 0, X} << identity;
        // Swap 0 exchanges indexes 0 and 11, swap 1 exchanges 1 and 10, and the zeros change
        // nothing more. Draws 1 to 6 then read the first six entries of the shuffled list, so
        // colours 11 and 10 are in play although only six colours are used.
        QTest::newRow("the shuffle decides the colours in play and their order")
            << 1 << 6 << 6 << QList<int>{11, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0} + QList<int>{1, 2, 3, 4, 5, 6}
            << QList<int>{11, 10, 2, 3, 4, 5} << QList<int>{11, 10, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0};
    }
    // The rule is called with a leading :: because this slot has the same name and would otherwise
    // hide it inside the class.
    void drawSecret()
    {
        QFETCH(int, niveau);
        QFETCH(int, trous);
        QFETCH(int, couleurs);
        QFETCH(QList<int>, hasard);
        QFETCH(QList<int>, combinaison);
        QFETCH(QList<int>, coulPions);

        SeamRecorder seams;
        seams.randomAnswers.assign(hasard.begin(), hasard.end());
        Row secret{};
        std::array<qint8, 12> permutation = identite();
        ::drawSecret(secret, permutation, qint16(trous), qint16(couleurs), qint16(niveau));
        QCOMPARE(liste(secret), combinaison);
        QCOMPARE(liste(permutation), coulPions);
        // No scripted answer may be left over: the shuffle has to use eleven and the holes one
        // each, so 4 holes take 15 answers and 6 holes take 17. A skipped draw would leave one
        // behind.
        QVERIFY(seams.randomAnswers.empty());
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.messages.isEmpty());
    }

    // Whatever the chance: the permutation stays one, the secret uses only
    // colours in play, all different at beginner level, never empty below
    // expert level; expert level does give empty holes.
    void drawSecretInvariants()
    {
        // No answers are scripted here, so the checks hold for whatever is drawn and must not
        // depend on particular values.
        SeamRecorder seams;
        for (int niveau = 0; niveau <= 2; ++niveau) {
            for (int trous : {4, 6}) {
                for (int couleurs : {6, 8, 10, 12}) {
                    int vides = 0;
                    // Declared outside the round loop, so each shuffle starts from the result of
                    // the one before, and an element lost or doubled in one round would still be
                    // there in the next.
                    std::array<qint8, 12> permutation = identite();
                    std::set<int> enJeuVues;
                    for (int n = 0; n < 60; ++n) {
                        Row secret{};
                        ::drawSecret(secret, permutation, qint16(trous), qint16(couleurs), qint16(niveau));
                        // Sorted on a copy, because the order of the real permutation decides
                        // which colours are in play and is needed again below.
                        std::array<qint8, 12> trie = permutation;
                        std::sort(trie.begin(), trie.end());
                        QCOMPARE(liste(trie), liste(identite()));
                        const std::set<int> enJeu(permutation.begin(), permutation.begin() + couleurs);
                        enJeuVues.insert(enJeu.begin(), enJeu.end());
                        std::set<int> vus;
                        int trousTires = 0;
                        for (int p = 0; p < PositionCount; ++p) {
                            const int v = secret[p];
                            if (!isHole(qint16(trous), p)) {
                                QCOMPARE(v, X);
                                continue;
                            }
                            ++trousTires;
                            // Empty holes are counted and skipped before the colour check, since V
                            // is not an entry of the permutation and would fail it.
                            if (v == V) {
                                QCOMPARE(niveau, 2);
                                ++vides;
                                continue;
                            }
                            QVERIFY2(enJeu.count(v), qPrintable(QStringLiteral("colour %1 not in play").arg(v)));
                            vus.insert(v);
                        }
                        QCOMPARE(trousTires, trous);
                        // The permutation is copied in after the draw, as the board check reads
                        // the colours in play from the first NbCouleurs entries. With an older
                        // permutation a good secret could be refused.
                        GameState jeu;
                        jeu.NbTrous = qint16(trous);
                        jeu.NbCouleurs = qint16(couleurs);
                        jeu.NoNiveau = qint16(niveau);
                        jeu.CoulPions = permutation;
                        QVERIFY(secretFitsBoard(jeu, secret));
                        if (niveau == 0)
                            QCOMPARE(int(vus.size()), trous);
                    }
                    // Asked over all 60 rounds, not per secret, since a single expert secret may
                    // well have no empty hole. Even with 4 holes there are 240 draws behind this
                    // check.
                    if (niveau == 2)
                        QVERIFY(vides > 0);
                    // Fewer than twelve colours: which ones are in play changes too.
                    QCOMPARE(int(enJeuVues.size()) > couleurs, couleurs < 12);
                }
            }
        }
    }

    void drawSecretUnknownLevel_data()
    {
        QTest::addColumn<int>("trous");
        QTest::newRow("4 holes") << 4;
        QTest::newRow("6 holes") << 6;
    }
    void drawSecretUnknownLevel()
    {
        QFETCH(int, trous);
        SeamRecorder seams;
        seams.useManualClock(1000, 1);
        // The row starts full of 7s so that the result shows which positions were written: holes
        // keep their 7 when the level is unknown, while the two ends of a 4-hole row still become
        // X.
        Row secret = rowOf({7, 7, 7, 7, 7, 7});
        std::array<qint8, 12> permutation = identite();
        ::drawSecret(secret, permutation, qint16(trous), 8, 3);
        // The level is looked at again for each hole, so 4 holes give four beeps and four
        // messages, not one for the whole draw.
        QCOMPARE(seams.beeps, trous);
        QCOMPARE(seams.messages.size(), trous);
        for (const QString &m : seams.messages)
            QCOMPARE(m, QStringLiteral("Error ! Please contact the authors.\nTirageCombinaison, Which Level ? 3"));
        const QList<int> attendu = trous == 4 ? QList<int>{X, 7, 7, 7, 7, X} : QList<int>(6, 7);
        QCOMPARE(liste(secret), attendu);
    }

    // Pegs are listed by position: 1 is black, 0 is white, -1 is no peg and X is out of play.
    // Blacks are settled before whites. In the first row the B at position 2 is black and uses up
    // the secret's only B, so the B at position 1 gets nothing; the A at position 3 is white.
    void score_data()
    {
        QTest::addColumn<int>("trous");
        QTest::addColumn<QList<int>>("secret");
        QTest::addColumn<QList<int>>("essai");
        QTest::addColumn<QList<int>>("fiches");
        QTest::addColumn<bool>("gagnant");

        // A=0, B=1, C=2, D=3, E=4.
        QTest::newRow("B B A E against A B C D: a black, a white")
            << 4 << QList<int>{X, 0, 1, 2, 3, X} << QList<int>{X, 1, 1, 0, 4, X} << QList<int>{X, -1, 1, 0, -1, X} << false;
        // The first A is black. C finds the secret's C at position 4, the A at position 3 takes
        // the secret's second A, and the last A finds none left: 1, 0, 0, -1.
        QTest::newRow("A C A A against A A B C: whites in position order")
            << 4 << QList<int>{X, 0, 0, 1, 2, X} << QList<int>{X, 0, 2, 0, 0, X} << QList<int>{X, 1, 0, 0, -1, X} << false;
        // The A at position 1 comes first, but the secret's only A already belongs to the black at
        // position 4. Scoring whites and blacks in a single pass would wrongly give position 1 a
        // white.
        QTest::newRow("a later black keeps its secret entry")
            << 4 << QList<int>{X, 1, 2, 3, 0, X} << QList<int>{X, 0, 5, 5, 0, X} << QList<int>{X, -1, -1, -1, 1, X} << false;
        QTest::newRow("a colour repeated in the try scores once")
            << 6 << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{5, 5, 5, 5, 5, 5} << QList<int>{-1, -1, -1, -1, -1, 1} << false;
        QTest::newRow("all black")
            << 6 << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{1, 1, 1, 1, 1, 1} << true;
        QTest::newRow("all white")
            << 4 << QList<int>{X, 0, 1, 2, 3, X} << QList<int>{X, 3, 2, 1, 0, X} << QList<int>{X, 0, 0, 0, 0, X} << false;
        QTest::newRow("expert: an empty hole in place is black")
            << 4 << QList<int>{X, 0, V, 2, 3, X} << QList<int>{X, 0, V, 2, 3, X} << QList<int>{X, 1, 1, 1, 1, X} << true;
        // An empty hole is scored like one more colour: V at position 1 matches the secret's V at
        // position 2, and colour 0 matches in the other direction, so both are white.
        QTest::newRow("expert: an empty hole elsewhere is white")
            << 4 << QList<int>{X, 0, V, 2, 3, X} << QList<int>{X, V, 0, 2, 3, X} << QList<int>{X, 0, 0, 1, 1, X} << false;
        // The secret's two empty holes give blacks at positions 0 and 2. The other four V find no
        // free empty hole left and get no peg.
        QTest::newRow("expert: an empty row scores the secret's empty holes")
            << 6 << QList<int>{V, 1, V, 3, 4, 5} << QList<int>{V, V, V, V, V, V} << QList<int>{1, -1, 1, -1, -1, -1} << false;
        QTest::newRow("an empty row against an empty secret wins")
            << 4 << QList<int>{X, V, V, V, V, X} << QList<int>{X, V, V, V, V, X} << QList<int>{X, 1, 1, 1, 1, X} << true;
        QTest::newRow("empty holes in the try meet no colour")
            << 4 << QList<int>{X, 0, 1, 2, 3, X} << QList<int>{X, V, V, 0, V, X} << QList<int>{X, -1, -1, 0, -1, X} << false;
    }
    void score()
    {
        QFETCH(int, trous);
        QFETCH(QList<int>, secret);
        QFETCH(QList<int>, essai);
        QFETCH(QList<int>, fiches);
        QFETCH(bool, gagnant);
        SeamRecorder seams;
        const Row notes = scoreTry(rowOf(secret), rowOf(essai), qint16(trous));
        QCOMPARE(liste(notes), fiches);
        QCOMPARE(isWinningScore(notes), gagnant);
        QVERIFY(seams.messages.isEmpty());
    }

    // A position not in play inside a hole: reported without a beep, scored
    // as not in play, and no bar to a win.
    void scoreOutOfPlayInAHole()
    {
        SeamRecorder seams;
        const Row notes = scoreTry(rowOf({0, 1, 2, 3, 4, 5}), rowOf({0, 1, X, 3, 4, 5}), 6);
        QCOMPARE(liste(notes), (QList<int>{1, 1, X, 1, 1, 1}));
        QVERIFY(isWinningScore(notes));
        QCOMPARE(seams.messages,
                 QStringList{QStringLiteral("Error ! Please contact the authors.\nAffichageReponse, Propose(2) = -2 and iNbre = 2 !")});
        QCOMPARE(seams.beeps, 0);
    }

    // The list is indexed by level. Beginner refuses repeats and empty holes, normal refuses only
    // empty holes, and expert and the unknown level 3 accept all the rows here.
    void validity_data()
    {
        QTest::addColumn<int>("trous");
        QTest::addColumn<QList<int>>("essai");
        QTest::addColumn<QList<bool>>("possible"); // beginner, normal, expert, unknown level

        QTest::newRow("all different") << 6 << QList<int>{0, 1, 2, 3, 4, 5} << QList<bool>{true, true, true, true};
        QTest::newRow("a repeat") << 4 << QList<int>{X, 1, 2, 1, 3, X} << QList<bool>{false, true, true, true};
        QTest::newRow("repeats far apart") << 6 << QList<int>{7, 1, 2, 3, 4, 7} << QList<bool>{false, true, true, true};
        QTest::newRow("an empty hole") << 4 << QList<int>{X, 1, V, 2, 3, X} << QList<bool>{false, false, true, true};
        QTest::newRow("an empty row") << 6 << QList<int>(6, V) << QList<bool>{false, false, true, true};
        // The two X are equal to each other, so a repeat check that did not skip them would refuse
        // this row at beginner level.
        QTest::newRow("positions out of play are neither empty nor repeated")
            << 4 << QList<int>{X, 0, 1, 2, 3, X} << QList<bool>{true, true, true, true};
    }
    void validity()
    {
        QFETCH(int, trous);
        QFETCH(QList<int>, essai);
        QFETCH(QList<bool>, possible);
        for (int niveau = 0; niveau < 4; ++niveau)
            QCOMPARE(canBeSecret(rowOf(essai), qint16(trous), qint16(niveau)), possible.at(niveau));
    }

    // Display order is not position order: with 4 holes the two X move to slots 0 and 1 and the
    // four pegs fill slots 2 to 5.
    void pegOrder_data()
    {
        QTest::addColumn<QList<int>>("fiches");
        QTest::addColumn<bool>("facile");
        QTest::addColumn<QList<int>>("hasard");
        QTest::addColumn<QList<int>>("ordre");

        QTest::newRow("easy mode: each position's own peg, out-of-play first")
            << QList<int>{X, -1, 1, 0, -1, X} << true << QList<int>{} << QList<int>{X, X, -1, 1, 0, -1};
        QTest::newRow("easy mode, 6 holes") << QList<int>{0, -1, 1, 1, 0, -1} << true << QList<int>{} << QList<int>{0, -1, 1, 1, 0, -1};
        // Answers are indexes from 0 into the pegs not yet taken. Going down from 5 to 0 takes the
        // last one each time, which reverses the row.
        QTest::newRow("random: taken last first")
            << QList<int>{0, -1, 1, 1, 0, -1} << false << QList<int>{5, 4, 3, 2, 1, 0} << QList<int>{-1, 0, 1, 1, -1, 0};
        // The out-of-play values take part in the draw, so six answers are needed even with 4
        // holes. Wherever they come out they are moved to the front, and the pegs follow in the
        // order drawn: -1, 1, 1, 0.
        QTest::newRow("random, 4 holes: out-of-play first wherever drawn")
            << QList<int>{X, 1, 0, -1, 1, X} << false << QList<int>{3, 4, 0, 0, 1, 0} << QList<int>{X, X, -1, 1, 1, 0};
    }
    void pegOrder()
    {
        QFETCH(QList<int>, fiches);
        QFETCH(bool, facile);
        QFETCH(QList<int>, hasard);
        QFETCH(QList<int>, ordre);
        SeamRecorder seams;
        seams.randomAnswers.assign(hasard.begin(), hasard.end());
        QCOMPARE(liste(pegsInDisplayOrder(rowOf(fiches), facile)), ordre);
        QVERIFY(seams.randomAnswers.empty());
    }

    // What values from outside may hold on the board of a game's settings:
    // colours 3 7 1 0 5 2 4 6 8 9 10 11 in that order, the first ones in
    // play.
    void boardFit_data()
    {
        QTest::addColumn<int>("trous");
        QTest::addColumn<int>("couleurs");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QString>("sorte");
        QTest::addColumn<QList<int>>("valeurs");
        QTest::addColumn<bool>("tient");
        QTest::newRow("secret, 4 holes") << 4 << 6 << 0 << "secret" << QList<int>{X, 3, 7, 1, 0, X} << true;
        QTest::newRow("secret, 6 holes") << 6 << 6 << 1 << "secret" << QList<int>{3, 3, 2, 5, 0, 1} << true;
        // Colour 4 is seventh in the list, so it is out of play with 6 colours; the next row
        // accepts it, and 6 as well, because 8 are in play.
        QTest::newRow("secret, colour out of play") << 4 << 6 << 1 << "secret" << QList<int>{X, 3, 4, 1, 0, X} << false;
        QTest::newRow("secret, colour in play with 8") << 4 << 8 << 1 << "secret" << QList<int>{X, 3, 4, 6, 0, X} << true;
        QTest::newRow("secret, off the board in a hole") << 4 << 6 << 2 << "secret" << QList<int>{X, X, 7, 1, 0, X}
                                                         << false;
        QTest::newRow("secret, a colour at position 0") << 4 << 6 << 0 << "secret" << QList<int>{3, 3, 7, 1, 0, X}
                                                        << false;
        QTest::newRow("secret, a colour at position 5") << 4 << 6 << 0 << "secret" << QList<int>{X, 3, 7, 1, 0, 2}
                                                        << false;
        QTest::newRow("secret, off the board on 6 holes") << 6 << 6 << 0 << "secret" << QList<int>{X, 3, 7, 1, 0, X}
                                                          << false;
        QTest::newRow("secret, empty hole at normal level") << 6 << 6 << 1 << "secret"
                                                            << QList<int>{3, V, 7, 1, 0, 2} << false;
        QTest::newRow("secret, empty holes at expert level") << 6 << 6 << 2 << "secret" << QList<int>(6, V) << true;
        // This row and the two after it hold colours that are all in play and all different, so
        // the refusal comes from the setting itself: 5 holes, 7 colours or level 3.
        QTest::newRow("secret, 5 holes") << 5 << 6 << 0 << "secret" << QList<int>{3, 7, 1, 0, 5, 2} << false;
        QTest::newRow("secret, 7 colours") << 6 << 7 << 0 << "secret" << QList<int>{3, 7, 1, 0, 5, 2} << false;
        QTest::newRow("secret, level 3") << 6 << 6 << 3 << "secret" << QList<int>{3, 7, 1, 0, 5, 2} << false;
        // A try may have empty holes at a level whose secret may not, since the row can still be
        // in the making.
        QTest::newRow("try, empty holes at beginner level") << 4 << 6 << 0 << "try" << QList<int>{X, V, 7, V, 0, X}
                                                            << true;
        QTest::newRow("try, colour out of play") << 6 << 10 << 2 << "try" << QList<int>{V, V, V, V, 10, V} << false;
        QTest::newRow("try, off the board in a hole") << 6 << 6 << 0 << "try" << QList<int>{V, V, V, V, V, X}
                                                      << false;
        QTest::newRow("try, a pawn at position 5") << 4 << 6 << 0 << "try" << QList<int>{X, V, V, V, V, V} << false;
        QTest::newRow("pegs, 4 holes, scored") << 4 << 6 << 0 << "pegs" << QList<int>{X, X, 1, 0, -1, 1} << true;
        // Pegs have two accepted layouts with 4 holes. A row not yet scored has its X at positions
        // 0 and 5, as a new game leaves it; a scored row is in display order, with X in slots 0
        // and 1.
        QTest::newRow("pegs, 4 holes, not scored") << 4 << 6 << 0 << "pegs" << QList<int>{X, -1, -1, -1, -1, X}
                                                   << true;
        QTest::newRow("pegs, 4 holes, a peg in slot 0") << 4 << 6 << 0 << "pegs" << QList<int>{1, X, -1, -1, -1, X}
                                                        << false;
        // Matches neither layout: slots 0, 1 and 5 are all off the board, which leaves room for
        // three pegs where 4 holes need four.
        QTest::newRow("pegs, 4 holes, three slots off the board")
            << 4 << 6 << 0 << "pegs" << QList<int>{X, X, -1, -1, -1, X} << false;
        QTest::newRow("pegs, 6 holes") << 6 << 6 << 0 << "pegs" << QList<int>{1, 1, 0, -1, -1, -1} << true;
        QTest::newRow("pegs, 6 holes, a slot off the board") << 6 << 6 << 0 << "pegs"
                                                             << QList<int>{X, X, 1, 0, -1, -1} << false;
    }
    void boardFit()
    {
        QFETCH(int, trous);
        QFETCH(int, couleurs);
        QFETCH(int, niveau);
        QFETCH(QString, sorte);
        QFETCH(QList<int>, valeurs);
        QFETCH(bool, tient);
        GameState jeu;
        jeu.NbTrous = qint16(trous);
        jeu.NbCouleurs = qint16(couleurs);
        jeu.NoNiveau = qint16(niveau);
        // Deliberately not in numeric order, so a check that compared a colour with NbCouleurs
        // instead of looking it up here would fail: 7 is in play with 6 colours, and 4 is not.
        jeu.CoulPions = {3, 7, 1, 0, 5, 2, 4, 6, 8, 9, 10, 11};
        const Row row = rowOf(valeurs);
        if (sorte == QLatin1String("secret"))
            QCOMPARE(secretFitsBoard(jeu, row), tient);
        else if (sorte == QLatin1String("try"))
            QCOMPARE(tryFitsBoard(jeu, row), tient);
        else
            QCOMPARE(pegsFitBoard(jeu, row), tient);
    }

    void newGameState_data()
    {
        QTest::addColumn<int>("trous");
        QTest::addColumn<QList<int>>("essai");
        QTest::addColumn<QList<int>>("fiches");
        QTest::newRow("4 holes") << 4 << QList<int>{X, V, V, V, V, X} << QList<int>{X, -1, -1, -1, -1, X};
        QTest::newRow("6 holes") << 6 << QList<int>(6, V) << QList<int>(6, -1);
    }
    void newGameState()
    {
        QFETCH(int, trous);
        QFETCH(QList<int>, essai);
        QFETCH(QList<int>, fiches);
        GameState s;
        // A fresh GameState is all zeros, and 0 is a real colour, so the rows and the permutation
        // mean nothing until they have been filled.
        QCOMPARE(s.Essai(0, 0), qint8(0));
        QCOMPARE(liste(s.CoulPions), QList<int>(12, 0));
        s.NbTrous = qint16(trous);
        // Fields are set to values a new game must either clear or keep, so that both kinds show.
        // Essai and EssaiReponse take the position first and the row second; the last row, 15, is
        // touched to catch a reset that stops early.
        s.NoCoup = 7;
        s.DebCoup = 3;
        s.Gagne = true;
        s.JoueurAtriche = true;
        s.CasesChecked.fill(true);
        s.Combinaison = rowOf({1, 2, 3, 4, 5, 6});
        s.Essai(3, 15) = 9;
        s.EssaiReponse(4, 2) = 1;
        s.NouvellePartie();
        QVERIFY(!s.isOver());
        QVERIFY(!s.JoueurAtriche);
        QCOMPARE(s.NoCoup, qint16(0));
        // DebCoup and the secret survive the reset; a caller that wants them changed has to do it
        // separately. With NoCoup at 0 and DebCoup still at 3, the game reports itself as
        // modified.
        QCOMPARE(s.DebCoup, qint16(3));
        QVERIFY(s.isModified());
        QCOMPARE(liste(s.CasesChecked), QList<int>(6, 0));
        QCOMPARE(liste(s.Combinaison), (QList<int>{1, 2, 3, 4, 5, 6}));
        for (int r = 0; r < RowCount; ++r) {
            QCOMPARE(liste(s.Essai.row(r)), essai);
            QCOMPARE(liste(s.EssaiReponse.row(r)), fiches);
        }
    }
};

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// at the end, after the class is complete; without it the Q_OBJECT members would be undefined when
// linking.
KOLVENDA_TEST_MAIN(TestGameRules)
#include "tst_gamerules.moc"
