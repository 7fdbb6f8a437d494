#include "dialogs/WinControle.h"
#include "shell/WinMain.h"

#include <QPointer>

WinControle &winControle()
{
    static QPointer<WinControle> window;
    if (!window) {
        window = new WinControle(&winMain());
        window->show();
    }
    return *window;
}
