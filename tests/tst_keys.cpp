// The keys of the main window on the real window: Return and Enter press the
// OK button, Backspace and Delete the erase button, a modifier held copies;
// the button flashes, painted before the pause, then the action starts. Keys
// are taken silently while the program is busy or starting, and beep during
// a press on the board.
#include "GameBoard.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "StepRunner.h"
#include "TestMain.h"
#include "board/DragCanvas.h"
#include "imagery/PictureResources.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "support/Globals.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

namespace {

const int X = PosHorsJeu;
const QList<int> Secret{X, 0, 1, 2, 3, X};

// Counts the board's paints.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What the board showed while the key's pause ran.
struct Flash
{
    bool seen = false;
    PictureRef ok;        // the OK button's picture during the pause
    PictureRef erase;     // the erase button's
    bool painted = false; // a paint of the board came between the key and the pause
};

// A game at try `row` (the rows below played with 0 1 2 4), the window
// shown and idle, the clock manual so that the pause ends at once; during
// the pause, what the board shows is taken.
struct Keys
{
    SeamRecorder seams;
    WinMain &w;
    DragCanvas &canvas;
    PaintCounter counter;
    Flash flash;

    explicit Keys(int row = 0)
        : w(startGame(Secret, 4, 6, NivDebutant, true)), canvas(*w.CanvPlateau())
    {
        static qint64 clock = 0;
        clock += 100000;
        seams.useManualClock(clock, 1);
        const auto manual = Seams::ticks;
        Seams::ticks = [this, manual] {
            if (canvas.BtnOkEffOn && !flash.seen) {
                flash.seen = true;
                flash.ok = pictureOf(IdPicBoutonOk);
                flash.erase = pictureOf(IdPicBoutonEff);
                flash.painted = counter.paints > 0;
            }
            return manual();
        };
        for (int r = 0; r < row; ++r)
            w.Essai.setRow(r, rowOf({X, 0, 1, 2, 4, X}));
        w.NoCoup = qint16(row);
        w.Initialisation(false, TireCombHasard);
        Fncts::AinitProg = true;
        Fncts::DrapMenu = true;
        canvas.installEventFilter(&counter);
        counter.paints = 0;
    }
    ~Keys()
    {
        w.TimerDoEv()->stop();
        canvas.removeEventFilter(&counter);
        Fncts::DrapMenu = true;
        app().OpEnCours = false;
    }

    PictureRef pictureOf(qint64 id) const
    {
        for (const DragPicRef &pic : canvas.mPics)
            if (pic->id == id)
                return pic->image;
        return nullptr;
    }
};

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        useSilentSounds();
        app().bindMenuHandlers();
        winMain().show();
        QVERIFY(QTest::qWaitForWindowExposed(&winMain()));
        winMain().activateWindow();
        QTRY_VERIFY(winMain().isActiveWindow());
    }

    void keysPressTheirButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("copyFlag");
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("sounds");
        const int none = int(Qt::NoModifier);
        const int ok = IdPicBoutonOk;
        const int erase = IdPicBoutonEff;
        QTest::newRow("Return validates") << int(Qt::Key_Return) << none << 0 << ok << false << int(ThrNoReponsB)
                                          << QStringList{"Glass_t"};
        QTest::newRow("Enter validates") << int(Qt::Key_Enter) << none << 0 << ok << false << int(ThrNoReponsB)
                                         << QStringList{"Glass_t"};
        QTest::newRow("Shift+Return validates and will copy")
            << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0 << ok << true << int(ThrNoReponsB)
            << QStringList{"Glass_t"};
        QTest::newRow("Backspace erases") << int(Qt::Key_Backspace) << none << 1 << erase << false << int(ThrNoEffB)
                                          << QStringList();
        QTest::newRow("Delete erases") << int(Qt::Key_Delete) << none << 1 << erase << false << int(ThrNoEffB)
                                       << QStringList();
        QTest::newRow("Shift+Backspace copies the previous try")
            << int(Qt::Key_Backspace) << int(Qt::ShiftModifier) << 1 << erase << true << int(ThrNoRepos)
            << QStringList{"Diapo"};
        QTest::newRow("Alt+Delete copies the previous try")
            << int(Qt::Key_Delete) << int(Qt::AltModifier) << 1 << erase << true << int(ThrNoRepos)
            << QStringList{"Diapo"};
        QTest::newRow("Ctrl+Delete copies the previous try")
            << int(Qt::Key_Delete) << int(Qt::ControlModifier) << 1 << erase << true << int(ThrNoRepos)
            << QStringList{"Diapo"};
        QTest::newRow("Alt+Backspace copies the previous try")
            << int(Qt::Key_Backspace) << int(Qt::AltModifier) << 1 << erase << true << int(ThrNoRepos)
            << QStringList{"Diapo"};
        QTest::newRow("Shift+Delete copies the previous try")
            << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << 1 << erase << true << int(ThrNoRepos)
            << QStringList{"Diapo"};
        // The Super key is none of the copy modifiers: alone it erases, and
        // validates without a copy to come.
        QTest::newRow("Meta+Backspace erases") << int(Qt::Key_Backspace) << int(Qt::MetaModifier) << 1 << erase
                                               << false << int(ThrNoEffB) << QStringList();
        QTest::newRow("Meta+Delete erases") << int(Qt::Key_Delete) << int(Qt::MetaModifier) << 1 << erase << false
                                            << int(ThrNoEffB) << QStringList();
        QTest::newRow("Meta+Return validates") << int(Qt::Key_Return) << int(Qt::MetaModifier) << 0 << ok << false
                                               << int(ThrNoReponsB) << QStringList{"Glass_t"};
        QTest::newRow("Meta+Shift+Backspace copies the previous try")
            << int(Qt::Key_Backspace) << int(Qt::MetaModifier | Qt::ShiftModifier) << 1 << erase << true
            << int(ThrNoRepos) << QStringList{"Diapo"};
        QTest::newRow("Shift+Backspace on the first row: the copy is refused")
            << int(Qt::Key_Backspace) << int(Qt::ShiftModifier) << 0 << erase << true << int(ThrNoRepos)
            << QStringList{"Pouet"};
    }

    void keysPressTheirButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(bool, copyFlag);
        QFETCH(int, step);
        QFETCH(QStringList, sounds);
        Keys k(row);
        for (int p : {1, 2, 3, 4})
            placePawn(k.w, p, QList<int>{X, 0, 2, 4, 5, X}[p]);
        k.counter.paints = 0;
        k.seams.modifiers = Qt::KeyboardModifiers(modifiers);

        QTest::keyClick(&k.w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // The pressed button was on the board, and painted, during the pause.
        QVERIFY(k.flash.seen);
        QVERIFY(k.flash.painted);
        const bool isOk = button == IdPicBoutonOk;
        QCOMPARE(k.flash.ok, isOk ? Pictures::BoutonOkOn() : Pictures::BoutonOk());
        QCOMPARE(k.flash.erase, isOk ? Pictures::BoutonEff() : Pictures::BoutonEffOn());
        QCOMPARE(k.pictureOf(IdPicBoutonOk), Pictures::BoutonOk());
        QCOMPARE(k.pictureOf(IdPicBoutonEff), Pictures::BoutonEff());
        QVERIFY(!k.canvas.BtnOkEffOn);
        // Then the action, which closes the idle lock.
        QCOMPARE(k.w.DrapCopyCheck, copyFlag);
        QVERIFY(!Fncts::DrapMenu);
        QCOMPARE(k.w.ThrNo, qint16(step));
        QCOMPARE(k.seams.sounds, sounds);
        QCOMPARE(k.seams.beeps, 0);
        QVERIFY(k.seams.messages.isEmpty());
    }

    void guards_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("pressOnBoard");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("beeps");
        const QString ret(QChar(13));
        QTest::newRow("start-up unfinished") << false << true << false << ret << true << 0;
        QTest::newRow("quitting or busy") << true << false << false << ret << true << 0;
        QTest::newRow("busy, a letter") << true << false << false << "a" << true << 0;
        QTest::newRow("press on the board") << true << true << true << ret << false << 1;
        QTest::newRow("press on the board, a letter") << true << true << true << "a" << false << 1;
        QTest::newRow("a letter") << true << true << false << "a" << false << 0;
        QTest::newRow("a digit") << true << true << false << "7" << false << 0;
        QTest::newRow("no text (an arrow)") << true << true << false << "" << false << 0;
    }

    // Nothing flashes and nothing starts; only a press on the board beeps.
    void guards()
    {
        QFETCH(bool, started);
        QFETCH(bool, idle);
        QFETCH(bool, pressOnBoard);
        QFETCH(QString, key);
        QFETCH(bool, taken);
        QFETCH(int, beeps);
        Keys k;
        Fncts::AinitProg = started;
        Fncts::DrapMenu = idle;
        app().OpEnCours = pressOnBoard;
        const QStringList sprites = placesOf(k.canvas, IdPicBoutonOk);
        QCOMPARE(k.w.Event_KeyDown(key), taken);
        QCOMPARE(k.seams.beeps, beeps);
        QVERIFY(!k.flash.seen);
        QCOMPARE(Fncts::DrapMenu, idle);
        QVERIFY(!k.w.TimerDoEv()->isActive());
        QCOMPARE(placesOf(k.canvas, IdPicBoutonOk), sprites);
        Fncts::AinitProg = true;
    }

    // A modifier pressed alone during a press on the board is no key: no
    // beep. Any other key beeps.
    void modifierAloneDuringAPress()
    {
        Keys k;
        app().OpEnCours = true;
        QTest::keyClick(&k.w, Qt::Key_Shift);
        QTest::keyClick(&k.w, Qt::Key_Control);
        QCOMPARE(k.seams.beeps, 0);
        QTest::keyClick(&k.w, Qt::Key_Left);
        QCOMPARE(k.seams.beeps, 1);
    }

    // Once the game is over, Return and Backspace start a new random game
    // with a shake of the cover, without a save prompt; Backspace with a
    // modifier only has the copy refused.
    void gameOver_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("newGame");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << QStringList();
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true << QStringList();
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true << QStringList();
        QTest::newRow("Shift+Backspace") << int(Qt::Key_Backspace) << int(Qt::ShiftModifier) << false
                                         << QStringList{"Pouet"};
    }

    void gameOver()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, newGame);
        QFETCH(QStringList, sounds);
        Keys k(3);
        k.w.Perdu = true;
        k.w.DebCoup = k.w.NoCoup;
        k.w.Initialisation(false, TireCombHasard);
        k.seams.modifiers = Qt::KeyboardModifiers(modifiers);
        QTest::keyClick(&k.w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(k.flash.seen);
        QCOMPARE(k.w.isOver(), !newGame);
        QCOMPARE(k.w.ThrNo, newGame ? ThrNoVibrerB : ThrNoRepos);
        QCOMPARE(k.seams.sounds, sounds);
        QVERIFY(!Fncts::DrapMenu);
    }

    // Every board set-up has both buttons; without one, a developer message.
    void buttonMissing()
    {
        Keys k;
        k.seams.modifiers = Qt::ShiftModifier;
        k.canvas.mPics.erase(k.canvas.mPics.begin() + k.canvas.PicIDNo(IdPicBoutonEff));
        QVERIFY(!k.w.Event_KeyDown(QString(QChar(127))));
        QCOMPARE(k.seams.messages, QStringList{"Error ! Please contact the authors.\nKeyDown, ImgDrag = Nil !"});
        QVERIFY(!k.w.DrapCopyCheck);
        QVERIFY(!k.flash.seen);
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(k.seams.beeps, 0);
    }

    // A menu left with Escape keeps the keys for the menu bar; a press on
    // the board gives them back to the window, so Return validates instead
    // of opening the menu again.
    void keysComeBackAfterAMenuLeftWithEscape()
    {
        Keys k;
        QMenuBar &bar = *k.w.menuBar();
        QAction *options = bar.actions().at(2);
        bar.setActiveAction(options);
        QTRY_VERIFY(options->menu()->isVisible());
        QTest::keyClick(options->menu(), Qt::Key_Escape);
        QTRY_VERIFY(!options->menu()->isVisible());
        QTRY_VERIFY(bar.hasFocus());

        QTest::mouseClick(&k.canvas, Qt::LeftButton, {}, QPoint(250, 5));
        QVERIFY(!bar.hasFocus());
        QTest::keyClick(k.w.windowHandle(), Qt::Key_Return);
        QVERIFY(k.flash.seen);
        QVERIFY(!options->menu()->isVisible());
        QCOMPARE(k.w.ThrNo, ThrNoReponsB);
    }

    // Ctrl+Backspace is the erase command's shortcut, which comes first:
    // the command, without a flash, erases the row; the key's own rule
    // (Backspace with a modifier held copies the previous try) never sees it.
    void ctrlBackspaceIsTheEraseCommand()
    {
        Keys k(1);
        k.seams.modifiers = Qt::ControlModifier;
        placePawn(k.w, 2, 5);
        QSignalSpy chosen(EditEffEss(), &QAction::triggered);
        QTest::keyClick(&k.w, Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(chosen.size(), 1);
        QVERIFY(!k.flash.seen);
        QVERIFY(!k.w.DrapCopyCheck);
        runSteps(k.w);
        QCOMPARE(listOf(k.w.Essai.row(1)), (QList<int>{X, -1, -1, -1, -1, X}));
        QCOMPARE(k.w.NoCoup, qint16(1));
    }
};

KOLVENDA_TEST_MAIN(TestKeys)
#include "tst_keys.moc"
