// The Options menu's commands chosen from the menu or by their shortcuts,
// idle and busy: the board settings that start a new game (with the save
// prompt of a modified game), the pawn set and the skin that only redraw,
// the sounds, the control window, giving up to see the secret.
#include "BoardPlay.h"
#include "GameBoard.h"
#include "MenuChoice.h"
#include "ModalAnswerer.h"
#include "SilentSounds.h"
#include "SpriteLists.h"
#include "StepRunner.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "dialogs/WinControle.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"
#include "support/Globals.h"

#include <QAction>
#include <QMessageBox>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

const int X = PosHorsJeu;
const int V = TrouVide;

// The shake of the cover that follows a new random game.
const QStringList Secousse{"7@10", "7@20×19"};

QList<bool> only(int chosen, int count)
{
    QList<bool> marks(count, false);
    marks[chosen] = true;
    return marks;
}

// A game at its second row (the first one played), so modified, with one
// pawn on the current row; or the same game at its first row, not modified.
void setUpGame(BoardPlay &play, bool modified)
{
    if (modified)
        play.playRows({{X, 3, 2, 1, 0, X}, {X, V, 4, V, V, X}});
    else
        placePawn(play.w, 2, 4);
    app().MajMenuOptions();
    play.seams.sounds.clear();
}

// What the board's buffer shows at a point of the board.
QRgb drawnAt(const DragCanvas &canvas, QPoint at)
{
    const QImage &buffer = canvas.buffer();
    const qreal density = buffer.devicePixelRatio();
    return buffer.pixel(qFloor(at.x() * density), qFloor(at.y() * density));
}

// The pixel of a picture drawn with its top-left corner at `topLeft`, under
// a point of the board, at the buffer's density.
QRgb pictureAt(const DragCanvas &canvas, const Picture &picture, QPoint topLeft, QPoint at)
{
    const qreal density = canvas.buffer().devicePixelRatio();
    const QPoint offset = at - topLeft;
    return picture.bestFor(density).pixel(qFloor(offset.x() * density), qFloor(offset.y() * density));
}

// The top-left corner of a sprite, drawn with its centre on its place.
QPoint topLeftOf(const DragPic &sprite)
{
    return QPoint(int(std::trunc(sprite.x - sprite.image->width() / 2.0)),
                  int(std::trunc(sprite.y - sprite.image->height() / 2.0)));
}

// A point of the board that no sprite covers: only the backdrop is drawn
// there.
QPoint bareSpot(const DragCanvas &canvas)
{
    for (int y = 2; y < canvas.height() - 2; y += 3) {
        for (int x = 2; x < canvas.width() - 2; x += 3) {
            const bool covered = std::any_of(canvas.mPics.begin(), canvas.mPics.end(), [x, y](const DragPicRef &pic) {
                if (!pic->image)
                    return false;
                const QRectF box(pic->x - pic->image->width() / 2.0 - 1, pic->y - pic->image->height() / 2.0 - 1,
                                 pic->image->width() + 2, pic->image->height() + 2);
                return box.contains(x, y);
            });
            if (!covered)
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

bool controlWindowShown()
{
    const WinControle *window = openWinControle();
    return window && window->isVisible();
}

} // namespace

class TestOptionCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        useSilentSounds();
        showProgram();
    }

    void cleanup()
    {
        settleProgram();
        if (WinControle *window = openWinControle())
            window->close();
        app().WinCtrlOpen = false;
    }

    void newGameOptions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("busy");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("prompt"); // the save prompt's answer; none: no prompt
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("newGame");
        QTest::addColumn<int>("beeps");
        const int idle = int(Busy::Idle);
        QTest::newRow("6 holes") << "OptionsPlateau" << 1 << idle << false << "" << "6 6 1 1" << true << 0;
        QTest::newRow("4 holes again") << "OptionsPlateau" << 0 << idle << false << "" << "4 6 1 1" << true << 0;
        QTest::newRow("10 colours") << "OptionsNbC" << 2 << idle << false << "" << "4 10 1 1" << true << 0;
        QTest::newRow("12 colours") << "OptionsNbC" << 3 << idle << false << "" << "4 12 1 1" << true << 0;
        QTest::newRow("beginner") << "OptionsNiveau" << 0 << idle << false << "" << "4 6 0 1" << true << 0;
        QTest::newRow("expert") << "OptionsNiveau" << 2 << idle << false << "" << "4 6 2 1" << true << 0;
        QTest::newRow("normal again") << "OptionsNiveau" << 1 << idle << false << "" << "4 6 1 1" << true << 0;
        QTest::newRow("easy mode off") << "OptionsFacile" << -1 << idle << false << "" << "4 6 1 0" << true << 0;
        QTest::newRow("modified, not saved") << "OptionsNbC" << 1 << idle << true << "Ne pas enregistrer"
                                             << "4 8 1 1" << true << 1;
        QTest::newRow("modified, same level, not saved")
            << "OptionsNiveau" << 1 << idle << true << "Ne pas enregistrer" << "4 6 1 1" << true << 1;
        QTest::newRow("modified, cancelled") << "OptionsNbC" << 1 << idle << true << "Annuler" << "4 6 1 1" << false
                                             << 1;
        QTest::newRow("easy, modified, cancelled")
            << "OptionsFacile" << -1 << idle << true << "Annuler" << "4 6 1 1" << false << 1;
        QTest::newRow("holes, locked") << "OptionsPlateau" << 1 << int(Busy::Locked) << false << "" << "4 6 1 1"
                                       << false << 0;
        QTest::newRow("level, pressing") << "OptionsNiveau" << 2 << int(Busy::Pressing) << false << ""
                                         << "4 6 1 1" << false << 1;
        QTest::newRow("easy, pressing") << "OptionsFacile" << -1 << int(Busy::Pressing) << false << "" << "4 6 1 1"
                                        << false << 1;
    }

    // A new random game under the chosen setting, the cover shaken, the
    // marks on the new setting; or, refused or abandoned at the prompt,
    // nothing changed at all.
    void newGameOptions()
    {
        QFETCH(QString, item);
        QFETCH(int, index);
        QFETCH(int, busy);
        QFETCH(bool, modified);
        QFETCH(QString, prompt);
        QFETCH(QString, settings);
        QFETCH(bool, newGame);
        QFETCH(int, beeps);
        BoardPlay play;
        setUpGame(play, modified);
        WinMain &w = play.w;
        const Row secret = w.Combinaison;
        const RowTable rows = w.Essai;
        const qint16 row = w.NoCoup;
        makeBusy(play, Busy(busy));

        ModalAnswerer answerer;
        if (prompt.isEmpty())
            answerer.reject();
        else
            answerer.press(prompt);
        choose(index < 0 ? Menus::item(item) : Menus::item(item, index), Via::Menu);
        QCOMPARE(answerer.seen.size(), prompt.isEmpty() ? 0 : 1);
        QCOMPARE(play.seams.beeps, beeps);
        QCOMPARE(boardSettingsOf(w), settings);
        checkOptionMarks(w);
        QCOMPARE(play.seams.sounds, QStringList());
        if (newGame) {
            QVERIFY(!Fncts::DrapMenu);
            QCOMPARE(w.NoCoup, qint16(0));
            QCOMPARE(w.DebCoup, qint16(0));
            QCOMPARE(listOf(w.Essai.row(0)), listOf(rowOf(w.NbTrous == 4 ? QList<int>{X, V, V, V, V, X}
                                                                         : QList<int>{V, V, V, V, V, V})));
            QVERIFY(!w.CombVue);
            QCOMPARE(runSteps(w), Secousse);
            QVERIFY(Fncts::DrapMenu);
        } else {
            QCOMPARE(Fncts::DrapMenu, busy != int(Busy::Locked));
            QVERIFY(!w.TimerDoEv()->isActive());
            QCOMPARE(w.NoCoup, row);
            QCOMPARE(w.DebCoup, qint16(0));
            QVERIFY(w.Essai == rows);
            QCOMPARE(listOf(w.Combinaison), listOf(secret));
        }
        endBusy(play, Busy(busy));
    }

    void lookOptions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("busy");
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<int>("pawns");
        QTest::addColumn<int>("skin");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<int>("beeps");
        const int idle = int(Busy::Idle);
        const QStringList zoum{"Zoum"};
        QTest::newRow("letters") << "OptionsPawn" << 1 << idle << true << 1 << 0 << zoum << 0;
        QTest::newRow("toons, sounds off") << "OptionsPawn" << 3 << idle << false << 3 << 0 << QStringList() << 0;
        QTest::newRow("colours again") << "OptionsPawn" << 0 << idle << true << 0 << 0 << QStringList() << 0;
        QTest::newRow("red") << "OptionsSkin" << 4 << idle << true << 0 << 4 << zoum << 0;
        QTest::newRow("violet, sounds off") << "OptionsSkin" << 5 << idle << false << 0 << 5 << QStringList() << 0;
        QTest::newRow("grey again") << "OptionsSkin" << 0 << idle << true << 0 << 0 << QStringList() << 0;
        QTest::newRow("symbols, locked") << "OptionsPawn" << 2 << int(Busy::Locked) << true << 0 << 0
                                         << QStringList() << 0;
        QTest::newRow("blue, pressing") << "OptionsSkin" << 1 << int(Busy::Pressing) << true << 0 << 0
                                        << QStringList() << 1;
    }

    // The look of the running game changes, the game does not: no prompt
    // in a modified game, the pawns where they were, the secret, the rows
    // and the saved try kept, the cover where it was with the new skin's
    // colour.
    void lookOptions()
    {
        QFETCH(QString, item);
        QFETCH(int, index);
        QFETCH(int, busy);
        QFETCH(bool, sounds);
        QFETCH(int, pawns);
        QFETCH(int, skin);
        QFETCH(QStringList, heard);
        QFETCH(int, beeps);
        BoardPlay play;
        setUpGame(play, true);
        WinMain &w = play.w;
        DragCanvas &canvas = play.canvas;
        app().Sfx = sounds;
        app().MajMenuOptions();
        // The board drawn in the look the game has now (the row before set
        // its look back without drawing it).
        canvas.RafraichBuffer(false);
        const QStringList places = pawnSet(canvas);
        const QString cover = placesOf(canvas, IdPicCapot).join(QLatin1Char(' '));
        const RowTable rows = w.Essai;
        const Row secret = w.Combinaison;
        makeBusy(play, Busy(busy));

        ModalAnswerer guard;
        guard.reject();
        choose(Menus::item(item, index), Via::Menu);
        QCOMPARE(guard.seen.size(), 0);
        QCOMPARE(play.seams.sounds, heard);
        QCOMPARE(play.seams.beeps, beeps);
        QCOMPARE(w.NoTypPawn, qint8(pawns));
        QCOMPARE(w.NoSkin, qint8(skin));
        QCOMPARE(marksOf(OptionsPawn, 4), only(pawns, 4));
        QCOMPARE(marksOf(OptionsSkin, 6), only(skin, 6));
        QCOMPARE(Fncts::DrapMenu, busy != int(Busy::Locked));
        QVERIFY(!w.TimerDoEv()->isActive());

        QCOMPARE(pawnSet(canvas), places);
        for (const DragPicRef &pic : canvas.mPics)
            if (pic->id >= 0)
                QCOMPARE(pic->image->representation(0),
                         w.RetPion(qint8(pawns), qint8(pic->id))->representation(0));
        QVERIFY(w.Essai == rows);
        QCOMPARE(listOf(w.Combinaison), listOf(secret));
        QCOMPARE(w.NoCoup, qint16(1));
        QCOMPARE(w.DebCoup, qint16(0));

        const PictureRef backdrops[] = {Pictures::FondGris(), Pictures::FondBleu(), Pictures::FondJaune(),
                                        Pictures::FondVert(), Pictures::FondRouge(), Pictures::FondViolet()};
        QCOMPARE(canvas.backdrop(), backdrops[skin]);
        QCOMPARE(placesOf(canvas, IdPicCapot).join(QLatin1Char(' ')), cover);
        QCOMPARE(canvas.mPics[canvas.PicIDNo(IdPicCapot)]->image->representation(0),
                 w.CreerCapot()->representation(0));
        if (busy == int(Busy::Idle))
            QCOMPARE(canvas.mPics.back()->id, qint64(IdPicCapot));

        // What the board shows, not only what it holds: the backdrop of the
        // look now chosen where no sprite lies, and the cover of that look
        // at its centre, an old look nowhere left on screen.
        QVERIFY(!canvas.buffer().isNull());
        const QPoint bare = bareSpot(canvas);
        QVERIFY(bare.x() >= 0);
        const Picture &backdrop = *backdrops[skin];
        QCOMPARE(qAlpha(pictureAt(canvas, backdrop, QPoint(0, 0), bare)), 255);
        if (skin != SknGris)
            QVERIFY(pictureAt(canvas, backdrop, QPoint(0, 0), bare)
                    != pictureAt(canvas, *Pictures::FondGris(), QPoint(0, 0), bare));
        QCOMPARE(drawnAt(canvas, bare), pictureAt(canvas, backdrop, QPoint(0, 0), bare));
        const DragPic &capot = *canvas.mPics[canvas.PicIDNo(IdPicCapot)];
        const QPoint middle(int(capot.x), int(capot.y));
        QCOMPARE(qAlpha(pictureAt(canvas, *capot.image, topLeftOf(capot), middle)), 255);
        QCOMPARE(drawnAt(canvas, middle), pictureAt(canvas, *capot.image, topLeftOf(capot), middle));
        endBusy(play, Busy(busy));
        w.NoTypPawn = PwnCoul;
        w.NoSkin = SknGris;
    }

    // A skin chosen once the game is over: the lifted cover stays lifted.
    void skinOfAFinishedGame()
    {
        BoardPlay play;
        WinMain &w = play.w;
        w.Perdu = true;
        w.DebCoup = w.NoCoup;
        w.Initialisation(false, TireCombHasard);
        const QString lifted = QStringLiteral("%1,%2").arg(Board::CapotLifted.x()).arg(Board::CapotLifted.y());
        QCOMPARE(placesOf(play.canvas, IdPicCapot), QStringList{lifted});
        choose(OptionsSkin(SknJaune), Via::Menu);
        QCOMPARE(placesOf(play.canvas, IdPicCapot), QStringList{lifted});
        QCOMPARE(play.canvas.backdrop(), Pictures::FondJaune());
        w.NoSkin = SknGris;
    }

    // Without a cover on the board the developer is told, and the backdrop
    // changes all the same.
    void skinWithoutCover()
    {
        BoardPlay play;
        DragCanvas &canvas = play.canvas;
        canvas.mPics.erase(canvas.mPics.begin() + canvas.PicIDNo(IdPicCapot));
        choose(OptionsSkin(SknVert), Via::Menu);
        QCOMPARE(play.seams.messages,
                 QStringList{"Error ! Please contact the authors.\nOptionsSkin, ImgDragNo = -1"});
        QCOMPARE(play.seams.beeps, 0);
        QCOMPARE(canvas.backdrop(), Pictures::FondVert());
        QCOMPARE(play.w.NoSkin, SknVert);
        QCOMPARE(marksOf(OptionsSkin, 6), only(SknVert, 6));
        play.w.NoSkin = SknGris;
    }

    void soundSwitch_data()
    {
        QTest::addColumn<int>("via");
        QTest::addColumn<int>("busy");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<int>("beeps");
        QTest::newRow("menu") << int(Via::Menu) << int(Busy::Idle) << true << 0;
        QTest::newRow("Ctrl+M") << int(Via::Shortcut) << int(Busy::Idle) << true << 0;
        QTest::newRow("Ctrl+M, locked") << int(Via::Shortcut) << int(Busy::Locked) << false << 0;
        QTest::newRow("Ctrl+M, pressing") << int(Via::Shortcut) << int(Busy::Pressing) << false << 1;
        QTest::newRow("menu, pressing") << int(Via::Menu) << int(Busy::Pressing) << false << 1;
    }

    // Off and on again, silently; the mark follows.
    void soundSwitch()
    {
        QFETCH(int, via);
        QFETCH(int, busy);
        QFETCH(bool, switched);
        QFETCH(int, beeps);
        BoardPlay play;
        app().MajMenuOptions();
        makeBusy(play, Busy(busy));
        for (const bool on : {false, true}) {
            choose(OptionsSfx(), Via(via));
            QCOMPARE(app().Sfx, switched ? on : true);
            QCOMPARE(OptionsSfx()->isChecked(), app().Sfx);
        }
        QCOMPARE(play.seams.sounds, QStringList());
        QCOMPARE(play.seams.beeps, 2 * beeps);
        endBusy(play, Busy(busy));
    }

    void controlWindow_data()
    {
        QTest::addColumn<int>("via");
        QTest::newRow("menu") << int(Via::Menu);
        QTest::newRow("Ctrl+J") << int(Via::Shortcut);
    }

    // Shown and closed again, its mark following; the first look in a game
    // marks the player as a cheater, with the buzzer; the next one adds
    // nothing.
    void controlWindow()
    {
        QFETCH(int, via);
        BoardPlay play;
        WinMain &w = play.w;
        for (int look = 0; look < 2; ++look) {
            choose(OptionsControle(), Via(via));
            QVERIFY(app().WinCtrlOpen);
            QVERIFY(controlWindowShown());
            QVERIFY(OptionsControle()->isChecked());
            QVERIFY(w.JoueurAtriche);
            QCOMPARE(placesOf(play.canvas, IdPicTriche).size(), 1);
            QCOMPARE(play.seams.sounds, QStringList{"Buzzer"});
            QCOMPARE(w.NoCoup, qint16(0));
            QVERIFY(Fncts::DrapMenu);

            winMain().activateWindow();
            QTRY_VERIFY(winMain().isActiveWindow());
            choose(OptionsControle(), Via(via));
            QVERIFY(!app().WinCtrlOpen);
            QVERIFY(!controlWindowShown());
            QVERIFY(!OptionsControle()->isChecked());
        }
        QCOMPARE(play.seams.beeps, 0);
    }

    void controlWindowRefused_data()
    {
        QTest::addColumn<int>("busy");
        QTest::addColumn<int>("beeps");
        QTest::newRow("locked") << int(Busy::Locked) << 0;
        QTest::newRow("pressing") << int(Busy::Pressing) << 1;
    }

    void controlWindowRefused()
    {
        QFETCH(int, busy);
        QFETCH(int, beeps);
        BoardPlay play;
        makeBusy(play, Busy(busy));
        choose(OptionsControle(), Via::Shortcut);
        QVERIFY(!app().WinCtrlOpen);
        QVERIFY(!controlWindowShown());
        QVERIFY(!OptionsControle()->isChecked());
        QVERIFY(!play.w.JoueurAtriche);
        QCOMPARE(play.seams.beeps, beeps);
        endBusy(play, Busy(busy));
    }

    // After the end of the game a look is no cheat.
    void controlWindowAfterTheEnd()
    {
        BoardPlay play;
        play.w.Gagne = true;
        choose(OptionsControle(), Via::Menu);
        QVERIFY(controlWindowShown());
        QVERIFY(!play.w.JoueurAtriche);
        QCOMPARE(placesOf(play.canvas, IdPicTriche).size(), 0);
        QCOMPARE(play.seams.sounds, QStringList());
    }

    void showCombination_data()
    {
        QTest::addColumn<int>("via");
        QTest::addColumn<int>("busy");
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<QString>("answer"); // none: no confirmation expected
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<int>("beeps");
        const int idle = int(Busy::Idle);
        QTest::newRow("over") << int(Via::Menu) << idle << true << true << "" << QStringList{"Pouet"} << 0;
        QTest::newRow("over, Ctrl+U, sounds off") << int(Via::Shortcut) << idle << true << false << ""
                                                  << QStringList() << 0;
        QTest::newRow("cancelled") << int(Via::Menu) << idle << false << true << "Annuler" << QStringList() << 1;
        QTest::newRow("Ctrl+U, cancelled") << int(Via::Shortcut) << idle << false << true << "Annuler"
                                           << QStringList() << 1;
        QTest::newRow("Ctrl+U, locked") << int(Via::Shortcut) << int(Busy::Locked) << false << true << ""
                                        << QStringList() << 0;
        QTest::newRow("Ctrl+U, pressing") << int(Via::Shortcut) << int(Busy::Pressing) << false << true << ""
                                          << QStringList() << 1;
    }

    // Refused, cancelled or with nothing to give up: the game goes on as it
    // was.
    void showCombination()
    {
        QFETCH(int, via);
        QFETCH(int, busy);
        QFETCH(bool, over);
        QFETCH(bool, sounds);
        QFETCH(QString, answer);
        QFETCH(QStringList, heard);
        QFETCH(int, beeps);
        BoardPlay play({X, 0, 1, 2, 3, X});
        WinMain &w = play.w;
        w.Gagne = over;
        app().Sfx = sounds;
        makeBusy(play, Busy(busy));

        ModalAnswerer answerer;
        if (answer.isEmpty())
            answerer.reject();
        else
            answerer.press(answer);
        choose(OptionsVoirComb(), Via(via));
        QCOMPARE(play.seams.sounds, heard);
        QCOMPARE(play.seams.beeps, beeps);
        QCOMPARE(answerer.seen.size(), answer.isEmpty() ? 0 : 1);
        if (!answer.isEmpty()) {
            const ModalSeen &seen = answerer.seen.first();
            QCOMPARE(seen.text, QStringLiteral("Une partie est en cours, souhaitez-vous l'abandonner et d\u00e9voiler "
                                               "la combinaison ?"));
            QCOMPARE(seen.informativeText, QString());
            QCOMPARE(seen.icon, int(QMessageBox::Information));
            QCOMPARE(QSet<QString>(seen.buttons.begin(), seen.buttons.end()),
                     (QSet<QString>{"D\u00e9voiler combinaison", "Annuler"}));
        }
        QCOMPARE(w.Gagne, over);
        QVERIFY(!w.Perdu);
        QCOMPARE(placesOf(play.canvas, IdPicFiche).size(), 0);
        QCOMPARE(Fncts::DrapMenu, busy != int(Busy::Locked));
        QVERIFY(!w.TimerDoEv()->isActive());
        endBusy(play, Busy(busy));
    }

    // Confirmed with the right combination on the row: four black pegs, and
    // the game lost all the same; the cover shaken and lifted off the
    // secret, the game recorded as saved.
    void showCombinationConfirmed_data()
    {
        QTest::addColumn<int>("via");
        QTest::newRow("menu") << int(Via::Menu);
        QTest::newRow("Ctrl+U") << int(Via::Shortcut);
    }

    void showCombinationConfirmed()
    {
        QFETCH(int, via);
        BoardPlay play({X, 0, 1, 2, 3, X});
        WinMain &w = play.w;
        play.playRows({{X, 3, 2, 1, 0, X}, {X, 0, 1, 2, 3, X}});
        ModalAnswerer answerer;
        answerer.press(QStringLiteral("D\u00e9voiler combinaison"));
        choose(OptionsVoirComb(), Via(via));
        QVERIFY(answerer.waitDone());
        QVERIFY(!Fncts::DrapMenu);
        runSteps(w);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(w.Perdu);
        QVERIFY(!w.Gagne);
        QCOMPARE(w.DebCoup, w.NoCoup);
        QCOMPARE(listOf(w.EssaiReponse.row(1)), (QList<int>{X, X, 1, 1, 1, 1}));
        QCOMPARE(placesOf(play.canvas, IdPicCapot),
                 QStringList{QStringLiteral("%1,%2").arg(Board::CapotLifted.x()).arg(Board::CapotLifted.y())});
        QCOMPARE(placesOf(play.canvas, IdPicDropZone).size(), 0);
        QCOMPARE(play.seams.beeps, 1);
        QVERIFY(!play.seams.sounds.contains(QStringLiteral("Aaah_decuC")));
        QVERIFY(!play.seams.sounds.contains(QStringLiteral("Bravo")));
    }
};

KOLVENDA_TEST_MAIN(TestOptionCommands)
#include "tst_optioncommands.moc"
