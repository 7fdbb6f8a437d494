// Seeded random play against the real main window: presses, drags,
// releases, double-clicks, lost focus, keys, menu commands, update answers
// and handed-over documents, in any order, dialogs answered at random.
// After each sequence settles, nothing the player started is left under
// way: no board press, the idle lock open, the row as the board shows it,
// and no developer message.
#include "BoardPlay.h"
#include "GameBoard.h"
#include "MenuChoice.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "StepRunner.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "UrlRecorder.h"
#include "about/VersionRequest.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "dialogs/WinControle.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "support/Globals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString versionFile = QStringLiteral("https://kolvenda.org/Ombrik/NtVers/Kolvenda_V.txt");
// updateAnswer feeds this body and the next straight to the update check, so those answers need no
// server. They share one layout and differ in the version on the third line, 1.7.0 against 1.8.0,
// and in the notes after the dashes.
const QByteArray sameFile = "Release Notes\nhttps://kolvenda.org/download\nv.1.7.0\n-- Now";
const QByteArray newerFile = "Release Notes\nhttps://kolvenda.org/download\nv.1.8.0\n-- First -- Second\n";

// Seeds that once failed, kept as cases.
const QList<quint32> keptSeeds{};
// Each seed becomes a test row of its own, so 40 seeds of 40 steps make 1600 steps, besides the
// settling after each row.
constexpr quint32 seedCount = 40;
constexpr int stepsPerSequence = 40;

// Answers every modal dialog as a hurried player does: a button at random,
// a file dialog cancelled.
class DialogPlayer : public QObject
{
public:
    // The generator is separate from the one in Player though both start from the same seed, so
    // the number of dialogs answered does not shift the rolls that choose the steps.
    explicit DialogPlayer(quint32 seed)
        : mRandom(seed)
    {
        connect(&mTimer, &QTimer::timeout, this, &DialogPlayer::look);
        // A modal dialog runs an event loop of its own, in which this timer still fires. Without
        // it, a step that opens such a dialog would never return.
        mTimer.start(5);
    }
    int answered = 0;

private:
    void look()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        ++answered;
        // Tested before the general case because a file dialog has push buttons too. Rejecting it
        // leaves no file chosen, so random play writes nowhere by way of a dialog.
        if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            files->reject();
            return;
        }
        QList<QAbstractButton *> buttons;
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            buttons = box->buttons();
        } else {
            // Hidden or disabled buttons are left out: a click on a disabled one does nothing and
            // would leave the dialog open.
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->isVisible() && button->isEnabled())
                    buttons << button;
        }
        // A dialog without a usable button is rejected, or it would hold up the step that opened
        // it. A modal widget that is no QDialog is left alone and looked at again at the next
        // tick.
        if (buttons.isEmpty()) {
            if (auto *d = qobject_cast<QDialog *>(dialog))
                d->reject();
            return;
        }
        buttons.at(int(mRandom.bounded(quint32(buttons.size()))))->click();
    }

    QRandomGenerator mRandom;
    QTimer mTimer;
};

// One sequence of play.
class Player
{
public:
    Player(BoardPlay &play, quint32 seed, const QString &savedGame, const QString &notes)
        : mPlay(play), mRandom(seed), mSavedGame(savedGame), mNotes(notes)
    {
    }

    QStringList log;

    // The thresholds are cumulative percentages: a roll of 33 drags, 34 releases, and 89 to 99
    // wait, so 11 steps in 100 are pauses. Changing one threshold alters what the existing seeds
    // play.
    void step()
    {
        const quint32 roll = mRandom.bounded(100u);
        if (roll < 16)
            press();
        else if (roll < 34)
            drag();
        else if (roll < 46)
            release();
        else if (roll < 52)
            click();
        else if (roll < 58)
            doubleClick();
        else if (roll < 64)
            loseMouse();
        else if (roll < 70)
            key();
        else if (roll < 78)
            command();
        else if (roll < 84)
            updateAnswer();
        else if (roll < 89)
            document();
        else
            wait();
    }

    // The player lets go of the mouse and waits until the program is idle,
    // its animations run at once.
    void settle()
    {
        // The exchange clears mHeld while the argument is being worked out, so the button already
        // counts as let go when the release is handled.
        if (mHeld != Qt::NoButton)
            mPlay.release(mLast, std::exchange(mHeld, Qt::NoButton));
        // One idle look is not enough, since queued events may start something new. Four in a row
        // are needed: idle, idle, busy, idle counts 1, 2, 0, 1. The limit of 500 rounds, at least
        // 20 ms each, ends the loop after some 10 seconds if the program stays busy, and the
        // checks in randomPlay then judge that state.
        int calm = 0;
        for (int round = 0; round < 500 && calm < 4; ++round) {
            runSteps(mPlay.w);
            // The wait runs the event loop, which lets DialogPlayer answer a dialog still open and
            // lets timers and pending events through.
            QTest::qWait(20);
            const bool idle = Fncts::DrapMenu && !app().OpEnCours && !QApplication::activeModalWidget()
                && !mPlay.w.TimerDoEv()->isActive() && !mPlay.w.updateCheck().checkRunning();
            calm = idle ? calm + 1 : 0;
        }
    }

private:
    // Gives 0 to n - 1, so an offset such as pick(7) - 3 runs from -3 to 3.
    int pick(int n) { return int(mRandom.bounded(quint32(n))); }
    QString at(QPoint p) const { return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()); }

    // Somewhere worth pressing: a pawn, a hole of the current row, a button,
    // the cover, a badge, the reserve, or anywhere.
    QPoint point()
    {
        const DragCanvas &canvas = mPlay.canvas;
        // Cases 0 to 6 aim at something; 7 takes any point of the board, and so does case 0 when
        // no pawn is found.
        switch (pick(8)) {
        case 0: {
            QList<QPoint> pawns;
            // Pictures with a negative id are no pawns and are passed over. The few pixels added
            // below keep the press from landing on the exact same spot of a pawn each time.
            for (const DragPicRef &pic : canvas.mPics)
                if (pic->id >= 0)
                    pawns << QPoint(int(pic->x), int(pic->y));
            if (!pawns.isEmpty())
                return pawns.at(pick(int(pawns.size()))) + QPoint(pick(7) - 3, pick(7) - 3);
            break;
        }
        case 1:
            return hole(pick(PositionCount), mPlay.w.NoCoup);
        case 2:
            return Board::BoutonOkPos;
        case 3:
            return Board::BoutonEffPos;
        case 4:
            return Board::CapotRest + QPoint(pick(21) - 10, pick(11) - 5);
        case 5:
            return Board::TrichePos;
        case 6:
            return QPoint(Board::ReserveBox.left() + pick(Board::ReserveBox.width()),
                          Board::ReserveBox.top() + pick(Board::ReserveBox.height()));
        default:
            break;
        }
        return QPoint(pick(Board::Width), pick(Board::Height));
    }

    // Eight picks in twelve hold no key, and each of the four combinations has one in twelve.
    Qt::KeyboardModifiers modifiers()
    {
        switch (pick(12)) {
        case 0: return Qt::ShiftModifier;
        case 1: return Qt::AltModifier;
        case 2: return Qt::ControlModifier;
        case 3: return Qt::AltModifier | Qt::ControlModifier;
        default: return Qt::NoModifier;
        }
    }

    void press()
    {
        const Qt::MouseButton button = pick(6) == 0 ? Qt::RightButton : Qt::LeftButton;
        mLast = point();
        // The keys held are set in the seam for the length of the press and cleared after it, so
        // that they do not leak into later steps.
        mPlay.seams.modifiers = modifiers();
        log << QStringLiteral("press %1 %2 keys %3")
                   .arg(button == Qt::LeftButton ? "left" : "right", at(mLast))
                   .arg(int(mPlay.seams.modifiers));
        mPlay.press(mLast, button);
        mPlay.seams.modifiers = Qt::NoModifier;
        mHeld = button;
    }

    void drag()
    {
        // With no button held there is nothing to drag, so the step becomes a press, which a later
        // drag can then move.
        if (mHeld == Qt::NoButton) {
            press();
            return;
        }
        const QPoint to = point();
        log << QStringLiteral("drag to %1").arg(at(to));
        // The move comes in thirds, as a real mouse sends several: from (10,10) to (40,70) it
        // passes (20,30) and (30,50). mLast must keep the starting point until the loop ends, as
        // each stop is reckoned from it.
        for (int n = 1; n <= 3; ++n)
            mPlay.moveTo(mLast + (to - mLast) * n / 3);
        mLast = to;
    }

    void release()
    {
        if (mHeld == Qt::NoButton) {
            wait();
            return;
        }
        log << QStringLiteral("release %1").arg(at(mLast));
        mPlay.release(mLast, std::exchange(mHeld, Qt::NoButton));
    }

    void click()
    {
        // A click brings its own press and release, so a button still held is let go first; the
        // log then shows both steps.
        if (mHeld != Qt::NoButton)
            release();
        mLast = point();
        mPlay.seams.modifiers = modifiers();
        log << QStringLiteral("click %1 keys %2").arg(at(mLast)).arg(int(mPlay.seams.modifiers));
        mPlay.click(mLast);
        mPlay.seams.modifiers = Qt::NoModifier;
    }

    void doubleClick()
    {
        if (mHeld != Qt::NoButton)
            release();
        mLast = point();
        log << QStringLiteral("double-click %1").arg(at(mLast));
        mPlay.doubleClick(mLast);
    }

    // The window loses the mouse: another window is activated, the window
    // is hidden, or the grab is broken; the button may still be held.
    void loseMouse()
    {
        WinMain &w = mPlay.w;
        // None of the three cases touches mHeld: as with a real mouse, the button may still be
        // down, and a later step can drag or release it after the board has lost the mouse.
        switch (pick(3)) {
        case 0: {
            log << QStringLiteral("focus lost");
            QWidget other;
            other.resize(80, 40);
            other.show();
            other.activateWindow();
            QTest::qWait(5);
            break;
        }
        case 1: {
            log << QStringLiteral("window hidden and shown again");
            w.hide();
            w.show();
            break;
        }
        default: {
            log << QStringLiteral("grab broken");
            QEvent ungrab(QEvent::UngrabMouse);
            QCoreApplication::sendEvent(&mPlay.canvas, &ungrab);
            break;
        }
        }
        // Later keys and shortcuts need the main window to be the active one again.
        w.activateWindow();
    }

    void key()
    {
        static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Delete,
                                       Qt::Key_A,      Qt::Key_Escape, Qt::Key_Shift};
        const Qt::Key k = keys[pick(int(std::size(keys)))];
        const Qt::KeyboardModifiers keysHeld = pick(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
        log << QStringLiteral("key %1 keys %2").arg(int(k)).arg(int(keysHeld));
        // The seam and the key event carry the same modifier, so code asking either of them gets
        // one answer.
        mPlay.seams.modifiers = keysHeld;
        QTest::keyClick(&mPlay.w, k, keysHeld);
        mPlay.seams.modifiers = Qt::NoModifier;
    }

    void command()
    {
        // The table holds functions, not actions, so the menu item is fetched at the moment it is
        // picked.
        static QAction *(*const items[])() = {EditEffEss,       EditCopiEss,           OptionsSfx,
                                               OptionsControle, OptionsVoirComb,       FichierNouvellePartie,
                                               FichierNouvPartEssai, AppleVMaJ, AideAide};
        QAction *item = items[pick(int(std::size(items)))]();
        // The second draw is made only for an item that has a shortcut, so giving an item a
        // shortcut or removing it changes the rest of a seed's sequence.
        const bool shortcut = !item->shortcut().isEmpty() && pick(2) == 0;
        log << QStringLiteral("command %1 by %2").arg(item->objectName(), shortcut ? "shortcut" : "menu");
        if (shortcut) {
            const QKeyCombination key = item->shortcut()[0];
            QTest::keyClick(&mPlay.w, key.key(), key.keyboardModifiers());
        } else {
            // Triggering a disabled action does nothing, so a command closed to the player at that
            // moment stays closed here.
            item->trigger();
        }
    }

    void updateAnswer()
    {
        UpdateCheck &check = mPlay.w.updateCheck();
        // Half the time the flag keeps its value from earlier steps; otherwise it is drawn anew.
        // cleanup sets it back to true for the next row.
        if (pick(2) == 0)
            Fncts::AlertVerAjour = pick(2) == 0;
        switch (pick(3)) {
        case 0:
            log << QStringLiteral("update answer: same version");
            check.URLCnctVerMaJ_ContentReceived(QUrl(versionFile), 200, sameFile);
            break;
        case 1:
            log << QStringLiteral("update answer: another version");
            check.URLCnctVerMaJ_ContentReceived(QUrl(versionFile), 200, newerFile);
            break;
        default:
            log << QStringLiteral("update answer: error");
            check.URLCnctVerMaJ_Error(1, QStringLiteral("Connection refused"));
            break;
        }
    }

    void document()
    {
        // Two times in three the saved game is handed over, otherwise a plain text file that is no
        // saved game.
        const bool game = pick(3) != 0;
        log << QStringLiteral("document handed over: %1").arg(game ? "saved game" : "notes");
        app().Event_DocumentOpened(QFileInfo(game ? mSavedGame : mNotes));
    }

    void wait()
    {
        const int ms = pick(60);
        log << QStringLiteral("wait %1 ms").arg(ms);
        QTest::qWait(ms);
    }

    BoardPlay &mPlay;
    QRandomGenerator mRandom;
    QString mSavedGame;
    QString mNotes;
    // NoButton means that no press is under way. press sets it; release and settle take it back.
    Qt::MouseButton mHeld = Qt::NoButton;
    // Where the mouse was last: the start of the next drag and the place of the next release.
    QPoint mLast;
};

} // namespace

class TestInterleavings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(mHome.isValid());
        // The variables have to be set before showProgram, so that the program looks for its
        // settings, data and documents in the temporary folder and not in the player's own.
        qputenv("HOME", mHome.path().toUtf8());
        qputenv("XDG_DATA_HOME", mHome.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", mHome.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", mHome.filePath(QStringLiteral("documents")).toUtf8());
        useSilentSounds();
        // A manual check asked from the menu meets a closed port at once.
        const QUrl refused(QStringLiteral("https://127.0.0.1:%1/Kolvenda_V.txt").arg(closedPort()));
        // The address is captured by value because the function outlives initTestCase.
        Seams::versionFileSource = [refused] { return VersionFileSource{refused, 2000}; };
        showProgram();
        // The saved game keeps where its reserve pawns stand: set up without
        // jitter, so that a seed plays the same sequence on every run.
        SeamRecorder noJitter;
        noJitter.randomAnswers.assign(100, 0);
        WinMain &w = startGame({PosHorsJeu, 3, 2, 1, 0, PosHorsJeu}, 4, 6, NivNormal, true);
        // Row 0 is played and the current row becomes 1, so the saved game is one in progress,
        // with a try behind it and an empty row to fill.
        w.Essai.setRow(0, rowOf({PosHorsJeu, 0, 0, 1, 1, PosHorsJeu}));
        w.NoCoup = 1;
        QVERIFY(app().PrefsEcrire(QFileInfo(savedGame()), false));
        makeFile(notes(), "a note");
    }

    // Runs after a failed row too, where a check returned early. All rows share one program, so an
    // open window, a step under way or a changed flag would otherwise spoil the next seed.
    void cleanup()
    {
        if (WinControle *control = openWinControle())
            control->closeRequest(false);
        settleProgram();
        app().OpEnCours = false;
        Fncts::AlertVerAjour = true;
    }

    void randomPlay_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : keptSeeds)
            QTest::newRow(qPrintable(QStringLiteral("kept seed %1").arg(seed))) << seed;
        // The seed is part of the row's name, so a failing sequence can be run again alone by that
        // name.
        for (quint32 seed = 1; seed <= seedCount; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void randomPlay()
    {
        QFETCH(quint32, seed);
        UrlRecorder pages;
        // Must exist before the first step, since any step may open a dialog.
        DialogPlayer dialogs(seed);
        BoardPlay play;
        play.w.activateWindow();
        Player player(play, seed, savedGame(), notes());
        for (int n = 0; n < stepsPerSequence; ++n)
            player.step();
        player.settle();

        // The whole log goes into each failure message, so that the steps leading there can be
        // read in order.
        const QString steps = player.log.join(QStringLiteral("\n  "));
        QVERIFY2(!app().OpEnCours, qPrintable(steps));
        QVERIFY2(Fncts::DrapMenu, qPrintable(steps));
        // Compares the row the game holds with the one read back from the board's pictures; on
        // failure both are printed.
        QVERIFY2(rowShown(play.w) == play.row(),
                 qPrintable(QStringLiteral("row %1, shown %2\n  %3")
                                .arg(QStringList(rowList(play.row())).join(u' '),
                                     QStringList(rowList(rowShown(play.w))).join(u' '), steps)));
        QVERIFY2(strayPawns(play.canvas).isEmpty(),
                 qPrintable(strayPawns(play.canvas).join(u' ') + QStringLiteral("\n  ") + steps));
        QVERIFY2(play.seams.messages.isEmpty(),
                 qPrintable(play.seams.messages.join(u'\n') + QStringLiteral("\n  ") + steps));
    }

private:
    static QStringList rowList(const QList<int> &row)
    {
        QStringList texts;
        for (int v : row)
            texts << QString::number(v);
        return texts;
    }
    QString savedGame() const { return mHome.filePath(QStringLiteral("saved.kolvenda")); }
    QString notes() const { return mHome.filePath(QStringLiteral("notes.txt")); }

    QTemporaryDir mHome;
};

KOLVENDA_TEST_MAIN(TestInterleavings)
#include "tst_interleavings.moc"
