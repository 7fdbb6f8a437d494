// The sound volume, which the application holds, as the dialogs reach it.
#include "shell/App.h"
#include "shell/WinMain.h"

qint16 WinMain::DefVolSon(qint16 volume, bool set)
{
    return app().DefVolSon(volume, set);
}
