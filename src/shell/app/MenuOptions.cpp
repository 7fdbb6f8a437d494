// The option check marks and the board's backdrop, in line with the game.
#include "board/DragCanvas.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"

void App::Event_MenuBarSelected()
{
}

void App::MajMenuOptions()
{
    ChargerSkin();
}

void App::ChargerSkin()
{
    using Getter = PictureRef (*)();
    static constexpr Getter Fonds[] = {Pictures::FondGris, Pictures::FondBleu, Pictures::FondJaune,
                                       Pictures::FondVert, Pictures::FondRouge, Pictures::FondViolet};
    const qint8 skin = winMain().NoSkin;
    if (skin >= 0 && skin < qint8(std::size(Fonds)))
        winMain().CanvPlateau()->setBackdrop(Fonds[skin]());
}
