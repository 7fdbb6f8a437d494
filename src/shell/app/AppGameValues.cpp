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
    winMain().move(GameValues::placeWindow(QPoint(left, top), QSize(Board::Width, Board::Height), display));
}
