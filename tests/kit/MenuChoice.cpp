#include "MenuChoice.h"
#include "BoardPlay.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "support/Globals.h"

#include <QAction>
#include <QTest>

namespace {

// The reserve pawn a busy press holds: the last colour, out of the way of
// the rows the tests fill.
QPoint pressedPawn(const BoardPlay &play)
{
    return reserveOf(play.w.NbCouleurs - 1, play.w.NbCouleurs);
}

// The value the marked member of a set stands for, or -1.
int markedValue(QAction *(*set)(qint64), int count, int first, int step)
{
    for (qint64 i = 0; i < count; ++i)
        if (set(i)->isChecked())
            return first + step * int(i);
    return -1;
}

} // namespace

void showProgram()
{
    app().bindMenuHandlers();
    WinMain &w = winMain();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
    Fncts::AinitProg = true;
}

void settleProgram()
{
    Fncts::DrapMenu = true;
    winMain().TimerDoEv()->stop();
}

QString boardSettingsOf(const WinMain &w)
{
    return QStringLiteral("%1 %2 %3 %4").arg(w.NbTrous).arg(w.NbCouleurs).arg(w.NoNiveau).arg(int(w.ModeFacile));
}

QString boardSettingsMarked()
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(markedValue(OptionsPlateau, 2, 4, 2))
        .arg(markedValue(OptionsNbC, 4, 6, 2))
        .arg(markedValue(OptionsNiveau, 3, 0, 1))
        .arg(int(OptionsFacile()->isChecked()));
}

void choose(QAction *item, Via via)
{
    QVERIFY(item);
    if (via == Via::Menu) {
        item->trigger();
        return;
    }
    QVERIFY2(!item->shortcut().isEmpty(), qPrintable(item->objectName()));
    // Typed where a player types: in the active main window.
    WinMain &w = winMain();
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
    const QKeyCombination key = item->shortcut()[0];
    QTest::keyClick(&w, key.key(), key.keyboardModifiers());
}

void makeBusy(BoardPlay &play, Busy busy)
{
    if (busy == Busy::Locked)
        Fncts::DrapMenu = false;
    if (busy == Busy::Pressing) {
        play.press(pressedPawn(play));
        QVERIFY(app().OpEnCours);
    }
    play.seams.sounds.clear();
    play.seams.beeps = 0;
}

void endBusy(BoardPlay &play, Busy busy)
{
    if (busy == Busy::Locked)
        Fncts::DrapMenu = true;
    if (busy == Busy::Pressing)
        play.release(pressedPawn(play));
}
