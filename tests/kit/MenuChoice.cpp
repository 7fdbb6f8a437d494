#include "MenuChoice.h"
#include "BoardPlay.h"
#include "shell/App.h"
#include "shell/WinMain.h"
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
