// Releasing what is not a pawn: the check marks of the current row, the OK
// and erase buttons, the cover (its warning, its places, its bounce, test
// mode) and the two badges with their explanations. Driven through Qt's
// mouse events on the real canvas of the main window.
#include "BoardPlay.h"
#include "GameBoard.h"
#include "ModalAnswerer.h"
#include "SilentSounds.h"
#include "StepRunner.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"
#include "support/Localisation.h"

#include <QMessageBox>

namespace {

const int X = PosHorsJeu;
const int V = TrouVide;

QPoint centreOf(const DragPic &pic)
{
    return {int(pic.x), int(pic.y)};
}

// Whether the check strip's picture shows the mark of position p: the area
// of the mark differs from the bare strip.
bool markShown(const DragPic &strip, int p)
{
    const PictureRef mark = Pictures::CheckMark();
    const QRect area(24 + 22 * p, 22, mark->width(), mark->height());
    const QImage shown = strip.image->representation(0).convertToFormat(QImage::Format_ARGB32);
    const QImage bare = Pictures::DropZoneCheck()->representation(0).convertToFormat(QImage::Format_ARGB32);
    return shown.copy(area) != bare.copy(area);
}

} // namespace

class TestRelease : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }

    // A modifier click on a hole of the current row ticks its mark when the
    // mouse is released over that same hole; the pawn in it stays.
    void checkMarks_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("position");
        QTest::addColumn<QPoint>("offset");   // of the release from the hole's centre
        QTest::addColumn<bool>("toggled");
        QTest::newRow("Shift, same hole") << 4 << int(Qt::ShiftModifier) << false << 2 << QPoint(5, -6) << true;
        QTest::newRow("Control, same hole") << 4 << int(Qt::ControlModifier) << false << 1 << QPoint(0, 0) << true;
        QTest::newRow("right button, same hole") << 4 << int(Qt::NoModifier) << true << 4 << QPoint(-9, 9) << true;
        QTest::newRow("6 holes, first hole") << 6 << int(Qt::AltModifier) << false << 0 << QPoint(0, 0) << true;
        QTest::newRow("6 holes, last hole") << 6 << int(Qt::ShiftModifier) << false << 5 << QPoint(0, 0) << true;
        QTest::newRow("released on the next hole") << 4 << int(Qt::ShiftModifier) << false << 2 << QPoint(22, 0) << false;
        QTest::newRow("released above the row") << 4 << int(Qt::ShiftModifier) << false << 2 << QPoint(0, -12) << false;
    }
    void checkMarks()
    {
        QFETCH(int, holes);
        QFETCH(int, keys);
        QFETCH(bool, right);
        QFETCH(int, position);
        QFETCH(QPoint, offset);
        QFETCH(bool, toggled);
        const QList<int> secret = holes == 4 ? QList<int>{X, 0, 1, 2, 3, X} : QList<int>{0, 1, 2, 3, 4, 5};
        QList<int> row(6, V);
        row[position] = 5;
        BoardPlay play(row, secret, holes);
        const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
        const DragPic &strip = play.sprite(IdPicDropZoneCheck);

        play.seams.modifiers = Qt::KeyboardModifiers(keys);
        play.press(hole(position), button);
        play.moveTo(hole(position) + offset);
        play.release(hole(position) + offset, button);
        QCOMPARE(play.w.CasesChecked[position], toggled);
        QCOMPARE(markShown(strip, position), toggled);
        QCOMPARE(play.seams.sounds, toggled ? QStringList{"Tic"} : QStringList{});
        QCOMPARE(play.row()[position], 5);
        QVERIFY(!play.w.DrapCopyCheck);
        QVERIFY(!app().OpEnCours);
        QVERIFY(play.seams.messages.isEmpty());

        // Ticked again, the mark goes and the strip is bare.
        if (toggled) {
            play.click(hole(position), button);
            QVERIFY(!play.w.CasesChecked[position]);
            QCOMPARE(strip.image, Pictures::DropZoneCheck());
        }
    }

    // The marks travel with the strip when the drop zone slides up a row.
    void marksGoToTheNextRow()
    {
        BoardPlay play({X, 4, 4, 4, 4, X});
        play.seams.modifiers = Qt::ShiftModifier;
        play.click(hole(1));
        play.click(hole(3));
        play.seams.modifiers = Qt::NoModifier;
        play.click(Board::BoutonOkPos);
        runSteps(play.w);
        QCOMPARE(play.w.NoCoup, qint16(1));
        const DragPic &strip = play.sprite(IdPicDropZoneCheck);
        QCOMPARE(centreOf(strip), QPoint(115, Board::RowY(1)));
        QCOMPARE(QList<bool>(play.w.CasesChecked.begin(), play.w.CasesChecked.end()),
                 (QList<bool>{false, true, false, true, false, false}));
        for (int p = 1; p <= 4; ++p)
            QCOMPARE(markShown(strip, p), p == 1 || p == 3);
    }

    // The OK and erase buttons act only when released over themselves; the
    // button shows its rest picture again in every case.
    void buttons_data()
    {
        QTest::addColumn<qint16>("pressed");
        QTest::addColumn<QPoint>("releasedAt");
        QTest::addColumn<int>("keys");
        QTest::addColumn<QString>("action"); // "", "validate", "erase", "copy"
        QTest::newRow("OK over OK") << IdPicBoutonOk << Board::BoutonOkPos << 0 << "validate";
        QTest::newRow("OK with Shift over OK") << IdPicBoutonOk << Board::BoutonOkPos << int(Qt::ShiftModifier) << "validate";
        QTest::newRow("OK released away") << IdPicBoutonOk << QPoint(150, 250) << 0 << "";
        QTest::newRow("OK released over erase") << IdPicBoutonOk << Board::BoutonEffPos << 0 << "";
        QTest::newRow("erase over erase") << IdPicBoutonEff << Board::BoutonEffPos << 0 << "erase";
        QTest::newRow("erase with Control over erase") << IdPicBoutonEff << Board::BoutonEffPos << int(Qt::ControlModifier) << "copy";
        QTest::newRow("erase released over OK") << IdPicBoutonEff << Board::BoutonOkPos << 0 << "";
        QTest::newRow("erase with Shift released away") << IdPicBoutonEff << QPoint(150, 250) << int(Qt::ShiftModifier) << "";
    }
    void buttons()
    {
        QFETCH(qint16, pressed);
        QFETCH(QPoint, releasedAt);
        QFETCH(int, keys);
        QFETCH(QString, action);
        BoardPlay play;
        // Row 1 of a game whose first try was 0 1 5 5.
        play.playRows({{X, 0, 1, 5, 5, X}, {X, 2, V, V, 3, X}});
        DragPic &button = play.sprite(pressed);
        const QPoint from = pressed == IdPicBoutonOk ? Board::BoutonOkPos : Board::BoutonEffPos;

        play.seams.modifiers = Qt::KeyboardModifiers(keys);
        play.press(from);
        play.seams.modifiers = Qt::NoModifier;
        play.moveTo(releasedAt);
        play.release(releasedAt);
        QCOMPARE(button.image, pressed == IdPicBoutonOk ? Pictures::BoutonOk() : Pictures::BoutonEff());
        QVERIFY(!play.canvas.BtnOkEffOn);
        QVERIFY(!play.canvas.mDragging);
        QCOMPARE(play.canvas.mDragNo, qint16(-1));
        QVERIFY(!app().OpEnCours);
        // Only a validation keeps the modifier, to copy the try afterwards.
        QCOMPARE(play.w.DrapCopyCheck, action == "validate" && keys != 0);
        QCOMPARE(Fncts::DrapMenu, action.isEmpty());

        const QStringList steps = runSteps(play.w);
        QVERIFY(Fncts::DrapMenu);
        if (action.isEmpty()) {
            QCOMPARE(steps, QStringList());
            QCOMPARE(play.seams.sounds, QStringList());
            QCOMPARE(play.row(), (QList<int>{X, 2, V, V, 3, X}));
        } else if (action == "validate") {
            QCOMPARE(play.w.NoCoup, qint16(2));
            QCOMPARE(play.seams.sounds.first(), QStringLiteral("RadioBeep_t")); // a row with empty holes
            // With the modifier, the try just scored is copied into the new row.
            QCOMPARE(play.row(), keys ? QList<int>({X, 2, V, V, 3, X}) : QList<int>({X, V, V, V, V, X}));
            QCOMPARE(play.seams.sounds.last(), keys ? QStringLiteral("Diapo") : QStringLiteral("WindUp"));
            QVERIFY(!play.w.DrapCopyCheck);
        } else if (action == "erase") {
            QCOMPARE(play.row(), (QList<int>{X, V, V, V, V, X}));
            QCOMPARE(play.seams.sounds, (QStringList{"Whit", "Whit"}));
        } else {
            QCOMPARE(play.row(), (QList<int>{X, 0, 1, 5, 5, X}));
            QCOMPARE(play.seams.sounds, QStringList{"Diapo"});
            QCOMPARE(steps, QStringList{"13@1000"});
        }
        QVERIFY(play.seams.messages.isEmpty());
    }

    // A press on OK or erase whose release will not come (the window lost
    // its activation, was hidden or lost its grab of the mouse, or the same
    // button was pressed again elsewhere) ends without the button's
    // command, even with the pointer still over the button.
    void lostButtonPress_data()
    {
        QTest::addColumn<qint16>("pressed");
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("over");
        QTest::addColumn<QString>("loss"); // "deactivate", "hide", "ungrab", "pressed again"
        const QStringList losses{"deactivate", "hide", "ungrab", "pressed again"};
        for (const QString &loss : losses) {
            const QByteArray name = loss.toLatin1();
            QTest::newRow("OK, " + name) << IdPicBoutonOk << 0 << true << loss;
            QTest::newRow("erase, " + name) << IdPicBoutonEff << 0 << true << loss;
        }
        QTest::newRow("OK with Shift, deactivate") << IdPicBoutonOk << int(Qt::ShiftModifier) << true << "deactivate";
        QTest::newRow("erase with Control, deactivate") << IdPicBoutonEff << int(Qt::ControlModifier) << true << "deactivate";
        QTest::newRow("OK, pointer away, deactivate") << IdPicBoutonOk << 0 << false << "deactivate";
        QTest::newRow("erase, pointer away, hide") << IdPicBoutonEff << 0 << false << "hide";
    }
    void lostButtonPress()
    {
        QFETCH(qint16, pressed);
        QFETCH(int, keys);
        QFETCH(bool, over);
        QFETCH(QString, loss);
        BoardPlay play;
        play.playRows({{X, 0, 1, 5, 5, X}, {X, 2, V, V, 3, X}});
        DragPic &button = play.sprite(pressed);
        const QPoint from = pressed == IdPicBoutonOk ? Board::BoutonOkPos : Board::BoutonEffPos;

        play.seams.modifiers = Qt::KeyboardModifiers(keys);
        play.press(from);
        play.seams.modifiers = Qt::NoModifier;
        QVERIFY(app().OpEnCours);
        play.moveTo(over ? from + QPoint(2, 1) : QPoint(150, 250));
        if (loss == "pressed again") {
            // Where nothing can be taken.
            play.press(QPoint(190, 380));
        } else {
            const QEvent::Type type = loss == "deactivate" ? QEvent::WindowDeactivate
                : loss == "hide"                            ? QEvent::Hide
                                                            : QEvent::UngrabMouse;
            QEvent event(type);
            QCoreApplication::sendEvent(&play.canvas, &event);
        }

        QCOMPARE(button.image, pressed == IdPicBoutonOk ? Pictures::BoutonOk() : Pictures::BoutonEff());
        QVERIFY(!play.canvas.BtnOkEffOn);
        QVERIFY(!play.canvas.mDragging);
        QVERIFY(!app().OpEnCours);
        QVERIFY(!play.w.DrapCopyCheck);
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(runSteps(play.w), QStringList());
        // The release that may still come is not the board's.
        play.release(from);
        QCOMPARE(runSteps(play.w), QStringList());
        QCOMPARE(play.w.NoCoup, qint16(1));
        QCOMPARE(play.row(), (QList<int>{X, 2, V, V, 3, X}));
        QCOMPARE(play.seams.sounds, QStringList());
        QVERIFY(play.seams.messages.isEmpty());

        // The next press of the button acts.
        play.click(from);
        runSteps(play.w);
        if (pressed == IdPicBoutonOk)
            QCOMPARE(play.w.NoCoup, qint16(2));
        else
            QCOMPARE(play.row(), (QList<int>{X, V, V, V, V, X}));
        QVERIFY(!app().OpEnCours);
    }

    // Once the game is over, OK and erase start a new random game, whose
    // cover shakes sideways.
    void buttonsOnceTheGameIsOver_data()
    {
        QTest::addColumn<QPoint>("button");
        QTest::newRow("OK") << Board::BoutonOkPos;
        QTest::newRow("erase") << Board::BoutonEffPos;
    }
    void buttonsOnceTheGameIsOver()
    {
        QFETCH(QPoint, button);
        BoardPlay play;
        play.w.Gagne = true;
        play.seams.modifiers = Qt::ShiftModifier;
        play.click(button);
        QVERIFY(!play.w.isOver());
        QVERIFY(!play.w.CombVue);
        QCOMPARE(runSteps(play.w), (QStringList{"7@10", "7@20×19"}));
        QCOMPARE(play.seams.sounds, QStringList{"Beep3"});
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!app().OpEnCours);
    }

    // The cover moved in test mode over a button: the button still acts
    // when released under it, as the release looks through the cover.
    void buttonUnderTheCover()
    {
        BoardPlay play({X, 4, 4, 4, 4, X});
        play.w.TricheTest = true;
        DragPic &cover = play.sprite(IdPicCapot);
        cover.x = Board::BoutonOkPos.x() + cover.image->width() / 2;
        cover.y = Board::BoutonOkPos.y();
        play.canvas.RafraichBuffer(true);
        play.press(Board::BoutonOkPos + QPoint(-8, 0));
        play.moveTo(Board::BoutonOkPos + QPoint(6, 0));
        play.release(Board::BoutonOkPos + QPoint(6, 0));
        QVERIFY(!Fncts::DrapMenu);
        QCOMPARE(play.w.ThrNo, ThrNoReponsB);
    }

    // Where the cover goes when it is let go, whether the warning comes
    // first, and how it ends: a bounce, or in test mode a tick.
    void cover_data()
    {
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<bool>("cheated");
        QTest::addColumn<QPoint>("pointer");  // where the mouse is released
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QStringList>("sounds");

        const QPoint rest = Board::CapotRest;
        const QStringList bounce{"Boiiing"};
        QTest::newRow("held, near") << false << false << false << QPoint(130, 50) << false << rest << bounce;
        QTest::newRow("held, x 6") << false << false << false << QPoint(6, 50) << false << rest << bounce;
        QTest::newRow("held, x 5") << false << false << false << QPoint(5, 50) << true << rest << bounce;
        QTest::newRow("held, x 225") << false << false << false << QPoint(225, 50) << false << rest << bounce;
        QTest::newRow("held, x 226") << false << false << false << QPoint(226, 50) << true << rest << bounce;
        QTest::newRow("held, y 141") << false << false << false << QPoint(114, 141) << false << rest << bounce;
        QTest::newRow("held, y 142") << false << false << false << QPoint(114, 142) << true << rest << bounce;
        QTest::newRow("cheater, far") << false << false << true << QPoint(114, 300) << false << rest << bounce;
        QTest::newRow("game over, far") << true << false << false << QPoint(114, 300) << false << Board::CapotLifted << bounce;
        QTest::newRow("test mode: where dropped") << false << true << false << QPoint(180, 300) << false << QPoint(180, 300)
                                                  << QStringList{"Tic"};
        QTest::newRow("test mode: past the edge") << false << true << false << QPoint(-100, 500) << false << QPoint(-64, 466)
                                                  << QStringList{"Tic"};
        QTest::newRow("test mode, game over") << true << true << false << QPoint(180, 300) << false << Board::CapotLifted
                                              << QStringList{"Tic"};
    }
    void cover()
    {
        QFETCH(bool, over);
        QFETCH(bool, testMode);
        QFETCH(bool, cheated);
        QFETCH(QPoint, pointer);
        QFETCH(bool, warning);
        QFETCH(QPoint, place);
        QFETCH(QStringList, sounds);
        BoardPlay play;
        play.w.Perdu = over;
        play.w.TricheTest = testMode;
        play.w.JoueurAtriche = cheated;
        DragPic &cover = play.sprite(IdPicCapot);

        ModalAnswerer answerer;
        if (warning)
            answerer.press(Localisation::Btn_Ok());
        play.drag(Board::CapotRest, pointer);
        if (warning) {
            QVERIFY(answerer.waitDone());
            QCOMPARE(answerer.seen.size(), 1);
            QCOMPARE(answerer.seen[0].text, Localisation::Txt_DeplCapot());
            QCOMPARE(answerer.seen[0].buttons, QStringList{Localisation::Btn_Ok()});
            QCOMPARE(answerer.seen[0].icon, int(QMessageBox::Information));
        } else {
            QVERIFY(answerer.seen.isEmpty());
        }
        QCOMPARE(play.seams.beeps, warning ? 1 : 0);
        QCOMPARE(centreOf(cover), place);
        QCOMPARE(play.canvas.mPics.back().get(), &cover);
        QVERIFY(!play.canvas.mDragging);
        QCOMPARE(play.canvas.mDragNo, qint16(-1));
        QVERIFY(!play.w.DrapCopyCheck);
        if (testMode) {
            QVERIFY(!app().OpEnCours);
            QVERIFY(Fncts::DrapMenu);
            QVERIFY(!play.w.TimerDoEv()->isActive());
        } else {
            // The bounce holds the board until its last move.
            QVERIFY(app().OpEnCours);
            QVERIFY(!Fncts::DrapMenu);
            QCOMPARE(runSteps(play.w), (QStringList{"8@10", "8@20×19"}));
            QCOMPARE(centreOf(cover), place);
            QVERIFY(!app().OpEnCours);
            QVERIFY(Fncts::DrapMenu);
        }
        QCOMPARE(play.seams.sounds, sounds);
        QVERIFY(play.seams.messages.isEmpty());
    }

    // The bounce: 20 moves of 2 points, up first, 20 ms apart; keys and
    // presses are refused until it ends.
    void bounce()
    {
        BoardPlay play;
        DragPic &cover = play.sprite(IdPicCapot);
        play.drag(Board::CapotRest, Board::CapotRest + QPoint(5, 5));
        QList<int> heights;
        for (int n = 0; n < 20; ++n) {
            // A press meanwhile is ignored.
            play.click(reserveOf(0));
            runSteps(play.w, 0, 1);
            heights << int(cover.y);
        }
        QCOMPARE(heights, (QList<int>{28, 30, 32, 30, 28, 30, 32, 30, 28, 30, 32, 30, 28, 30, 32, 30, 28, 30, 32, 30}));
        QVERIFY(!play.w.TimerDoEv()->isActive());
        QCOMPARE(play.seams.sounds, QStringList{"Boiiing"});
        QVERIFY(!app().OpEnCours);
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(pawnsOf(play.canvas).count(QStringLiteral("0:%1,%2").arg(reserveOf(0).x()).arg(reserveOf(0).y())), 1);
    }

    // A badge goes back to its place and explains itself; the board then
    // takes presses again.
    void badges_data()
    {
        QTest::addColumn<qint16>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::newRow("cheat") << IdPicTriche << Localisation::Txt_Triche() << Localisation::Btn_JeTriche();
        QTest::newRow("secret not drawn at random") << IdPicCombV << Localisation::Txt_CombVue() << Localisation::Btn_Ok();
    }
    void badges()
    {
        QFETCH(qint16, id);
        QFETCH(QString, text);
        QFETCH(QString, button);
        BoardPlay play;
        if (id == IdPicTriche)
            play.w.JoueurTriche(false);
        play.seams.sounds.clear();
        DragPic &badge = play.sprite(id);
        const QPoint home = centreOf(badge);

        ModalAnswerer answerer;
        answerer.press(button);
        play.drag(home, QPoint(150, 250));
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen[0].text, text);
        QCOMPARE(answerer.seen[0].buttons, QStringList{button});
        QCOMPARE(answerer.seen[0].icon, int(QMessageBox::Information));
        QCOMPARE(centreOf(badge), home);
        QCOMPARE(play.seams.sounds, QStringList{"Pouet"});
        QVERIFY(!app().OpEnCours);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!play.canvas.mDragging);

        play.drag(reserveOf(2), hole(3));
        QCOMPARE(play.row(), (QList<int>{X, V, V, 2, V, X}));
    }
};

KOLVENDA_TEST_MAIN(TestRelease)
#include "tst_release.moc"
