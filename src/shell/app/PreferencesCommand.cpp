// The Preferences command: the preferences dialog, or with Shift and Alt
// held, the program's data folder in the file manager.
#include "dialogs/WinPrefs.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"
#include "support/FileItems.h"
#include "support/Globals.h"
#include "support/Seams.h"
#include "support/Ticks.h"

#include <QDesktopServices>
#include <QUrl>

bool App::_ApplePrefs_Action()
{
    if (!Menus::isEnabled(ApplePrefs()))
        return true;
    const Qt::KeyboardModifiers folderKeys = Qt::ShiftModifier | Qt::AltModifier;
    if ((Seams::keyboardModifiers() & folderKeys) == folderKeys) {
        // The file manager that shows the folder comes to the front itself.
        if (Fncts::PasNil_Existe_Alias(Fncts::DossierPref, true))
            QDesktopServices::openUrl(QUrl::fromLocalFile(Fncts::DossierPref.absoluteFilePath()));
        else
            Fncts::BeepNbT(1);
        return true;
    }
    winPrefs(winMain()).exec();
    return true;
}
