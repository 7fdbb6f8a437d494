// Values kept with the game: the colour permutation and the main window's place.
#include "board/BoardGeometry.h"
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
    // move the window by the frame's size at every launch.
    WinMain &w = winMain();
    const QPoint place = GameValues::placeWindow(QPoint(left, top), QSize(Board::Width, Board::Height), display);
    w.setGeometry(QRect(place, w.size()));
}
