// The commands on the game chosen from the menu or by their shortcuts, idle
// and busy: a new game from the new-game dialog, a new game whose secret is
// the current row or the finished game's secret, copying the previous try,
// erasing the current one.
#include "BoardPlay.h"
#include "GameBoard.h"
#include "MenuChoice.h"
#include "ModalAnswerer.h"
#include "SilentSounds.h"
#include "StepRunner.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "dialogs/WinNouvPart.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "support/Globals.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Short names keep the row tables below readable. The rows have six places; for the four-hole
// board used here, the first and last are X and the four between hold a colour number or V.
const int X = PosHorsJeu;
const int V = TrouVide;

// The combination the createCombination rows set under the board. Its four colours differ from
// those of the rows tried against it, so a secret wrongly kept or wrongly replaced shows in the
// comparison.
const QList<int> Secret{X, 0, 1, 2, 3, X};

// The game moved to its second row, the first one played: modified.
void modify(BoardPlay &play, const QList<int> &row)
{
    // The last row given to playRows becomes the current one, so NoCoup is 1 afterwards and `row`
    // is what the command under test finds being composed. The first row is fixed, as its colours
    // play no part in the checks.
    play.playRows({{X, 5, 4, 3, 2, X}, row});
}

// Queues the button to press in the save prompt. An empty text queues nothing, which is how a data
// row says that no prompt may come up; the tests then count the windows seen to prove it.
void arm(ModalAnswerer &answerer, const QString &prompt)
{
    if (!prompt.isEmpty())
        answerer.press(prompt);
}

// Written as "x,y", the form in which placesOf gives the places of a picture, so that the two can
// be compared as strings.
QString restingCover()
{
    return QStringLiteral("%1,%2").arg(Board::CapotRest.x()).arg(Board::CapotRest.y());
}

} // namespace

// The tests share one pattern: set up a game with BoardPlay, make the program busy if the row
// asks, queue the answers to the windows, choose the command, then check the game both before and
// after its timed steps are run. DrapMenu is followed throughout: it is false while steps are
// pending or the program is locked, and true again once the steps have run.
class TestGameCommands : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test; the window shown here then serves all the rows, which is
    // why each row has to set the game state it depends on.
    void initTestCase()
    {
        useSilentSounds();
        showProgram();
    }

    // Qt Test calls this after each data row, even one whose failed check returned early and so
    // never reached endBusy.
    void cleanup() { settleProgram(); }

    void newGame_data()
    {
        QTest::addColumn<int>("via");
        QTest::addColumn<int>("busy");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("prompt"); // the save prompt's answer; none: no prompt
        QTest::addColumn<QString>("dialog"); // "choose", "keep" or "cancel"; none: no dialog
        // The four numbers of boardSettingsOf after the command: holes, colours, level and the
        // easy flag. The starting game is "4 6 1 1", which its dialog shows as "4 trous 6 Normal
        // 1".
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("beeps");
        // The enums travel through the data table as int and are cast back with Via(via) and
        // Busy(busy) in the test.
        const int idle = int(Busy::Idle);
        const int menu = int(Via::Menu);
        const int keys = int(Via::Shortcut);
        QTest::newRow("Ctrl+N, chosen") << keys << idle << false << "" << "choose" << "6 10 2 0" << 0;
        QTest::newRow("menu, kept") << menu << idle << false << "" << "keep" << "4 6 1 1" << 0;
        QTest::newRow("menu, dialog cancelled") << menu << idle << false << "" << "cancel" << "4 6 1 1" << 0;
        // A modified game asks to save first, and the prompt accounts for the one beep expected.
        // Refusing to save goes on to the dialog, so two windows are seen; cancelling the prompt
        // ends the command there, with one.
        QTest::newRow("modified, not saved, chosen")
            << keys << idle << true << "Ne pas enregistrer" << "choose" << "6 10 2 0" << 1;
        QTest::newRow("modified, not saved, dialog cancelled")
            << menu << idle << true << "Ne pas enregistrer" << "cancel" << "4 6 1 1" << 1;
        QTest::newRow("modified, prompt cancelled") << keys << idle << true << "Annuler" << "" << "4 6 1 1" << 1;
        // The two busy states answer differently: a shortcut while the program is locked is
        // dropped in silence, one during a press gives a beep. Neither opens a window.
        QTest::newRow("Ctrl+N, locked") << keys << int(Busy::Locked) << false << "" << "" << "4 6 1 1" << 0;
        QTest::newRow("Ctrl+N, pressing") << keys << int(Busy::Pressing) << false << "" << "" << "4 6 1 1" << 1;
    }

    // The dialog shows the game's settings; confirmed, its settings are
    // taken, the check marks follow them and a new random game starts with
    // the cover shaken; cancelled (dialog or prompt), nothing changes.
    void newGame()
    {
        QFETCH(int, via);
        QFETCH(int, busy);
        QFETCH(bool, modified);
        QFETCH(QString, prompt);
        QFETCH(QString, dialog);
        QFETCH(QString, settings);
        QFETCH(int, beeps);
        BoardPlay play({X, 4, V, 5, V, X});
        WinMain &w = play.w;
        if (modified)
            modify(play, {X, 4, V, 5, V, X});
        app().MajMenuOptions();
        // Copies taken after the set-up and before the command, to prove that a cancelled or
        // ignored command leaves the rows and the current row number alone.
        const RowTable rows = w.Essai;
        const qint16 row = w.NoCoup;
        makeBusy(play, Busy(busy));

        // The answers have to be queued before choose(), since the windows open and close inside
        // that call: done() is checked as soon as it returns. They are queued in the order the
        // windows come, prompt first, dialog second.
        ModalAnswerer answerer;
        arm(answerer, prompt);
        QString shown;
        if (!dialog.isEmpty()) {
            answerer.act([&](QWidget *window) {
                auto *d = qobject_cast<WinNouvPart *>(window);
                QVERIFY(d);
                // The texts are read before anything is changed, so `shown` holds what the dialog
                // proposed. It is captured by reference because it is checked after the dialog has
                // gone.
                shown = QStringLiteral("%1 %2 %3 %4")
                            .arg(d->PopupTypPlateau()->currentText(), d->PopupNbCouleurs()->currentText(),
                                 d->PopupNiveau()->currentText())
                            .arg(int(d->ChBoxFacile()->isChecked()));
                // These choices turn "4 6 1 1" into "6 10 2 0": the second board type has 6 holes,
                // the third colour count is 10, the third level is number 2, and the easy box is
                // cleared. For "keep" the dialog is confirmed untouched, and a new game starts all
                // the same.
                if (dialog == QLatin1String("choose")) {
                    d->PopupTypPlateau()->setCurrentIndex(1);
                    d->PopupNbCouleurs()->setCurrentIndex(2);
                    d->PopupNiveau()->setCurrentIndex(2);
                    d->ChBoxFacile()->setChecked(false);
                }
                (dialog == QLatin1String("cancel") ? d->BoutonNon() : d->BoutonOui())->click();
            });
        }
        choose(FichierNouvellePartie(), Via(via));
        QVERIFY(answerer.done());
        QCOMPARE(answerer.seen.size(), int(!prompt.isEmpty()) + int(!dialog.isEmpty()));
        if (!dialog.isEmpty())
            QCOMPARE(shown, QStringLiteral("4 trous 6 Normal 1"));
        QCOMPARE(play.seams.beeps, beeps);
        QCOMPARE(boardSettingsOf(w), settings);
        checkOptionMarks(w);
        if (dialog == QLatin1String("choose") || dialog == QLatin1String("keep")) {
            // Checked before runSteps: the game is already reset, but its steps are still to come,
            // so nothing has been heard yet and the menus are held. The sound, Beep3, is expected
            // further down, once the steps have run.
            QCOMPARE(play.seams.sounds, QStringList());
            QVERIFY(!Fncts::DrapMenu);
            QCOMPARE(w.NoCoup, qint16(0));
            QCOMPARE(w.DebCoup, qint16(0));
            // With the rows emptied, the pawns left on the canvas are one for each colour: 10
            // after "choose", 6 after "keep".
            QCOMPARE(pawnsOf(play.canvas).size(), int(w.NbCouleurs));
            // The whole run of steps is compared, and it is made of step 7 alone, the shaking of
            // the cover. createCombination checks the opposite, that step 7 does not occur.
            QCOMPARE(runSteps(w), (QStringList{"7@10", "7@20×19"}));
            QVERIFY(Fncts::DrapMenu);
        } else {
            // No new game: the flag is as makeBusy left it, false just for the locked state, and
            // the inactive timer shows that no step was started.
            QCOMPARE(Fncts::DrapMenu, busy != int(Busy::Locked));
            QVERIFY(!w.TimerDoEv()->isActive());
            QVERIFY(w.Essai == rows);
            QCOMPARE(w.NoCoup, row);
        }
        const bool started = dialog == QLatin1String("choose") || dialog == QLatin1String("keep");
        QCOMPARE(play.seams.sounds, started ? QStringList{"Beep3"} : QStringList());
        endBusy(play, Busy(busy));
    }

    void createCombination_data()
    {
        QTest::addColumn<int>("via");
        QTest::addColumn<int>("busy");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("row");
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("refusal"); // the level named by the refusal; none: accepted
        // An empty list means that no new game is expected. It is not the same as a row of empty
        // holes, {X, V, V, V, V, X}, which is a valid secret for the expert level.
        QTest::addColumn<QList<int>>("secret"); // of the new game; empty: no new game
        QTest::addColumn<int>("beeps");
        const int idle = int(Busy::Idle);
        const int menu = int(Via::Menu);
        const int keys = int(Via::Shortcut);
        const QList<int> none;
        // The refusals and acceptances draw the limits of the levels. Beginner refuses a repeated
        // colour and an empty hole; normal takes 1 1 2 2 but refuses an empty hole; expert takes
        // even a row with nothing in it.
        QTest::newRow("beginner, repeated colour") << menu << idle << int(NivDebutant) << QList<int>{X, 1, 1, 2, 3, X}
                                                   << false << false << "" << "D\u00e9butant" << none << 1;
        QTest::newRow("beginner, empty hole") << keys << idle << int(NivDebutant) << QList<int>{X, 1, V, 2, 3, X}
                                              << false << false << "" << "D\u00e9butant" << none << 1;
        QTest::newRow("normal, empty hole") << menu << idle << int(NivNormal) << QList<int>{X, 1, V, 2, 3, X}
                                            << false << false << "" << "Normal" << none << 1;
        // The game is modified, yet no prompt is expected: the row is judged first, so the one
        // window and the one beep are the refusal's.
        QTest::newRow("modified, refused before the prompt")
            << menu << idle << int(NivNormal) << QList<int>{X, V, V, V, V, X} << false << true << "" << "Normal"
            << none << 1;
        QTest::newRow("beginner") << keys << idle << int(NivDebutant) << QList<int>{X, 5, 1, 2, 3, X} << false
                                  << false << "" << "" << QList<int>{X, 5, 1, 2, 3, X} << 0;
        QTest::newRow("normal, repeated colours") << menu << idle << int(NivNormal) << QList<int>{X, 1, 1, 2, 2, X}
                                                  << false << false << "" << "" << QList<int>{X, 1, 1, 2, 2, X} << 0;
        QTest::newRow("expert, empty row") << keys << idle << int(NivExpert) << QList<int>{X, V, V, V, V, X} << false
                                           << false << "" << "" << QList<int>{X, V, V, V, V, X} << 0;
        // The current row, 1 V 1 V, would be refused at this level. The game being over, it is not
        // looked at, and the new game takes the finished game's Secret again.
        QTest::newRow("over, same secret") << menu << idle << int(NivDebutant) << QList<int>{X, 1, V, 1, V, X}
                                           << true << false << "" << "" << Secret << 0;
        QTest::newRow("modified, not saved") << keys << idle << int(NivNormal) << QList<int>{X, 4, 4, 0, 1, X}
                                             << false << true << "Ne pas enregistrer" << ""
                                             << QList<int>{X, 4, 4, 0, 1, X} << 1;
        QTest::newRow("modified, cancelled") << menu << idle << int(NivNormal) << QList<int>{X, 4, 4, 0, 1, X}
                                             << false << true << "Annuler" << "" << none << 1;
        QTest::newRow("Ctrl+Shift+N, locked") << keys << int(Busy::Locked) << int(NivNormal)
                                              << QList<int>{X, 4, 4, 0, 1, X} << false << false << "" << "" << none
                                              << 0;
        QTest::newRow("Ctrl+Shift+N, pressing") << keys << int(Busy::Pressing) << int(NivNormal)
                                                << QList<int>{X, 4, 4, 0, 1, X} << false << false << "" << ""
                                                << none << 1;
    }

    // A row that can be the secret at the level (or, the game over, the
    // secret itself) becomes the secret of a new game, marked as not drawn
    // at random, the cover lifted and put back; a row that cannot is refused
    // with the level named, before any prompt.
    void createCombination()
    {
        QFETCH(int, via);
        QFETCH(int, busy);
        QFETCH(int, level);
        QFETCH(QList<int>, row);
        QFETCH(bool, over);
        QFETCH(bool, modified);
        QFETCH(QString, prompt);
        QFETCH(QString, refusal);
        QFETCH(QList<int>, secret);
        QFETCH(int, beeps);
        // When the game is to be modified, the board starts without a row, because modify() plays
        // both rows itself and puts `row` second.
        BoardPlay play(modified ? QList<int>{} : row, Secret);
        WinMain &w = play.w;
        w.NoNiveau = qint16(level);
        if (modified)
            modify(play, row);
        // Perdu is enough to make the game over; copyPreviousTry uses Gagne instead, so a lost and
        // a won game are both covered. The new game has to clear it, which isOver() checks below.
        w.Perdu = over;
        const RowTable rows = w.Essai;
        const qint16 current = w.NoCoup;
        makeBusy(play, Busy(busy));

        ModalAnswerer answerer;
        arm(answerer, prompt);
        if (!refusal.isEmpty())
            answerer.press(QStringLiteral("Ok"));
        choose(FichierNouvPartEssai(), Via(via));
        QVERIFY(answerer.done());
        QCOMPARE(answerer.seen.size(), int(!prompt.isEmpty()) + int(!refusal.isEmpty()));
        QCOMPARE(play.seams.beeps, beeps);
        // The message names the level the row fails, for example "du niveau Normal." for an empty
        // hole at the normal level.
        if (!refusal.isEmpty()) {
            const ModalSeen &seen = answerer.seen.last();
            QCOMPARE(seen.text, QStringLiteral("La combinaison de votre essai n'est pas valide.\n"
                                               "Elle doit \u00eatre du niveau %1.")
                                    .arg(refusal));
            QCOMPARE(seen.buttons, QStringList{"Ok"});
            QCOMPARE(seen.icon, int(QMessageBox::Information));
        }
        if (!secret.isEmpty()) {
            QVERIFY(!Fncts::DrapMenu);
            QCOMPARE(listOf(w.Combinaison), secret);
            QCOMPARE(w.NoCoup, qint16(0));
            QCOMPARE(w.DebCoup, qint16(0));
            QVERIFY(!w.isOver());
            // CombVue and the single IdPicCombV picture are the mark of a secret that was chosen,
            // in the game's state and on the canvas.
            QVERIFY(w.CombVue);
            QCOMPARE(placesOf(play.canvas, IdPicCombV).size(), 1);
            // The cover's place is checked after this call because the steps move it: the run
            // begins with step 4 and ends with step 6, and the cover must then be back at its
            // resting place, and there once.
            const QStringList steps = runSteps(w);
            QVERIFY2(steps.first().startsWith(QLatin1String("4@")) && steps.last().startsWith(QLatin1String("6@")),
                     qPrintable(steps.join(QLatin1Char(' '))));
            QVERIFY(!steps.join(QLatin1Char(' ')).contains(QLatin1String("7@")));
            QCOMPARE(placesOf(play.canvas, IdPicCapot), QStringList{restingCover()});
            QVERIFY(Fncts::DrapMenu);
        } else {
            QCOMPARE(Fncts::DrapMenu, busy != int(Busy::Locked));
            QVERIFY(!w.TimerDoEv()->isActive());
            QVERIFY(w.Essai == rows);
            QCOMPARE(w.NoCoup, current);
            QCOMPARE(listOf(w.Combinaison), Secret);
        }
        endBusy(play, Busy(busy));
    }

    void copyPreviousTry_data()
    {
        QTest::addColumn<int>("via");
        QTest::addColumn<int>("busy");
        QTest::addColumn<QList<QList<int>>>("rows"); // the played rows and the current one
        QTest::addColumn<bool>("over");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QList<int>>("current"); // the current row afterwards
        QTest::addColumn<int>("beeps");
        const int idle = int(Busy::Idle);
        const QList<int> empty{X, V, V, V, V, X};
        const QList<int> played{X, 5, V, 3, 2, X};
        // The current row already holds two pawns, 1 and 1, and ends as 5 V 3 2: the copy replaces
        // the whole row, empty hole included, instead of filling its gaps.
        QTest::newRow("menu") << int(Via::Menu) << idle << QList<QList<int>>{played, {X, 1, 1, V, V, X}} << false
                              << QStringList{"Diapo"} << played << 0;
        QTest::newRow("Ctrl+C") << int(Via::Shortcut) << idle << QList<QList<int>>{played, empty} << false
                                << QStringList{"Diapo"} << played << 0;
        // Three cases have nothing to copy or no right to: no row above, an empty row above, a
        // game that is over. Each is refused with the sound Pouet and leaves the current row as it
        // was.
        QTest::newRow("first row") << int(Via::Shortcut) << idle << QList<QList<int>>{{X, 1, V, V, V, X}} << false
                                   << QStringList{"Pouet"} << QList<int>{X, 1, V, V, V, X} << 0;
        QTest::newRow("previous row empty") << int(Via::Menu) << idle << QList<QList<int>>{empty, empty} << false
                                            << QStringList{"Pouet"} << empty << 0;
        QTest::newRow("over") << int(Via::Menu) << idle << QList<QList<int>>{played, empty} << true
                              << QStringList{"Pouet"} << empty << 0;
        QTest::newRow("Ctrl+C, locked") << int(Via::Shortcut) << int(Busy::Locked)
                                        << QList<QList<int>>{played, empty} << false << QStringList() << empty << 0;
        QTest::newRow("Ctrl+C, pressing") << int(Via::Shortcut) << int(Busy::Pressing)
                                          << QList<QList<int>>{played, empty} << false << QStringList() << empty << 1;
    }

    // Copies the row played last into the current one. The copy and the refusals both go through
    // timed steps, so for an idle program the sound and the row are checked after those steps have
    // run.
    void copyPreviousTry()
    {
        QFETCH(int, via);
        QFETCH(int, busy);
        QFETCH(QList<QList<int>>, rows);
        QFETCH(bool, over);
        QFETCH(QStringList, heard);
        QFETCH(QList<int>, current);
        QFETCH(int, beeps);
        BoardPlay play;
        WinMain &w = play.w;
        play.playRows(rows);
        w.Gagne = over;
        makeBusy(play, Busy(busy));

        choose(EditCopiEss(), Via(via));
        // True for the pressing state alone: an idle program has just started its steps, even for
        // a refusal, and a locked one had the flag down before the command.
        QCOMPARE(Fncts::DrapMenu, busy == int(Busy::Pressing));
        if (busy == int(Busy::Idle)) {
            QVERIFY(!runSteps(w).isEmpty());
            QVERIFY(Fncts::DrapMenu);
        }
        QCOMPARE(play.seams.sounds, heard);
        QCOMPARE(play.seams.beeps, beeps);
        QCOMPARE(listOf(w.Essai.row(w.NoCoup)), current);
        // The copy fills the current row without playing it: with two rows given, NoCoup is still
        // 1.
        QCOMPARE(w.NoCoup, qint16(rows.size() - 1));
        endBusy(play, Busy(busy));
    }

    void eraseTry_data()
    {
        QTest::addColumn<int>("via");
        QTest::addColumn<int>("busy");
        QTest::addColumn<QList<int>>("row");
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QList<int>>("left"); // the row afterwards
        QTest::addColumn<int>("beeps");
        const int idle = int(Busy::Idle);
        const QList<int> empty{X, V, V, V, V, X};
        const QList<int> three{X, 5, V, 3, 2, X};
        // One Whit is heard for each pawn taken off: the row 5 V 3 2 has three pawns and one empty
        // hole, hence three sounds.
        QTest::newRow("menu") << int(Via::Menu) << idle << three << false << true
                              << QStringList{"Whit", "Whit", "Whit"} << empty << 0;
        QTest::newRow("Ctrl+Backspace") << int(Via::Shortcut) << idle << three << false << true
                                        << QStringList{"Whit", "Whit", "Whit"} << empty << 0;
        QTest::newRow("empty row") << int(Via::Menu) << idle << empty << false << true << QStringList{"Pouet"} << empty
                                   << 0;
        QTest::newRow("over") << int(Via::Menu) << idle << three << true << true << QStringList{"Pouet"} << three << 0;
        // With the sounds off the refusal is silent, so what proves it is the row, which keeps its
        // three pawns.
        QTest::newRow("over, Ctrl+Backspace, sounds off")
            << int(Via::Shortcut) << idle << three << true << false << QStringList() << three << 0;
        QTest::newRow("Ctrl+Backspace, locked") << int(Via::Shortcut) << int(Busy::Locked) << three << false << true
                                                << QStringList() << three << 0;
        QTest::newRow("Ctrl+Backspace, pressing") << int(Via::Shortcut) << int(Busy::Pressing) << three << false
                                                  << true << QStringList() << three << 1;
    }

    // The row's pawns taken off one by one; once the game is over the menu's
    // erase only refuses, and starts no new game.
    void eraseTry()
    {
        QFETCH(int, via);
        QFETCH(int, busy);
        QFETCH(QList<int>, row);
        QFETCH(bool, over);
        QFETCH(bool, sounds);
        QFETCH(QStringList, heard);
        QFETCH(QList<int>, left);
        QFETCH(int, beeps);
        BoardPlay play(row);
        WinMain &w = play.w;
        w.Perdu = over;
        // Sfx belongs to the application and not to this game, so it is set for each row, whether
        // the row wants sounds or not.
        app().Sfx = sounds;
        // A copy of the secret, compared at the end: along with NoCoup and Perdu unchanged, it
        // shows that erasing did not start a new game.
        const Row secret = w.Combinaison;
        makeBusy(play, Busy(busy));

        choose(EditEffEss(), Via(via));
        // Unlike the copy command, an erase refused because the game is over starts no steps, so
        // that case belongs with the busy ones below, where the timer must be inactive.
        if (busy == int(Busy::Idle) && !over) {
            QVERIFY(!Fncts::DrapMenu);
            runSteps(w);
        } else {
            QVERIFY(!w.TimerDoEv()->isActive());
        }
        // Here the steps of an accepted erase have already run, so the flag is down for the locked
        // state alone.
        QCOMPARE(Fncts::DrapMenu, busy != int(Busy::Locked));
        QCOMPARE(play.seams.sounds, heard);
        QCOMPARE(play.seams.beeps, beeps);
        QCOMPARE(listOf(w.Essai.row(0)), left);
        QCOMPARE(w.NoCoup, qint16(0));
        QCOMPARE(w.Perdu, over);
        QCOMPARE(listOf(w.Combinaison), listOf(secret));
        endBusy(play, Busy(busy));
    }
};

KOLVENDA_TEST_MAIN(TestGameCommands)
#include "tst_gamecommands.moc"
