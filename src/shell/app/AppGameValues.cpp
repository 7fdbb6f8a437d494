// Values kept with the game: the colour permutation and the main window's place.
#include "shell/App.h"
#include "shell/WinMain.h"
#include "storage/GameValues.h"

#include <QScreen>

bool App::VerifCouleurs(bool check)
{
    return GameValues::checkColours(winMain().CoulPions, check);
}

void App::ReplaceWM(qint16 left, qint16 top)
{
    const QScreen *first = primaryScreen();
    const QSize display = first ? first->geometry().size() : QSize();
    // The place of the window's own area, as the writer takes it: before the
    // window is first shown its frame is unknown, and a frame origin would
    // move the window by the frame's size at every launch. The window is
    // checked whole: its own area is the board and the menu bar above it
    // (its layout has run since it was made), and the frame is what the
    // window manager added the last time it was shown (none before, without
    // a window manager or offscreen).
    WinMain &w = winMain();
    const QRect own = w.geometry();
    const QRect frame = w.frameGeometry();
    const QMargins margins(own.left() - frame.left(), own.top() - frame.top(), frame.right() - own.right(),
                           frame.bottom() - own.bottom());
    const QPoint place = GameValues::placeWindow(QPoint(left, top), own.size(), margins, display);
    w.setGeometry(QRect(place, own.size()));
}
