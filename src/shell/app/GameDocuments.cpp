// Saving and opening game documents, and the prompt that offers to save a
// modified game before anything replaces it.
#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"
#include "storage/FileReplacement.h"
#include "support/FileDialogs.h"
#include "support/FileItems.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/Ticks.h"

namespace {

// The answers of the save prompt, by button.
enum PromptAnswer : qint16 { Enregistrer = 1, Annuler = 2, NePasEnregistrer = 3 };

QString documentFilter()
{
    return FileTypes::DialogFilter(FileTypes::MonApp());
}

} // namespace

bool App::saveGameAs()
{
    const QFileInfo item = Fncts::MyDialogSave(FichPartie, Localisation::Txt_SelectDossSauv(), documentFilter(),
                                               QStringLiteral("Kolvenda Gm") + FileTypes::MonApp().extension,
                                               nullptr, true);
    if (Fncts::IsNone_f(item))
        return false;
    // A file there is replaced whole by the writer. Anything else (a folder,
    // a device, a fifo, or a link to one of these) is the player's own or the
    // system's, and never deleted or written through to make room for a game.
    if (!FileReplacement::canReplace(item.absoluteFilePath())) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(Localisation::Txt_Rempl_Imposs(), QString(), Localisation::Btn_Ok(), QString(), QString(),
                           1, nullptr, true);
        return false;
    }
    if (!PrefsEcrire(item, false))
        return false;
    FichPartie = Fncts::GetItemMoT_f(item, false);
    WinMain &w = winMain();
    w.DebCoup = w.NoCoup;
    return true;
}

bool App::_FichierEnregistrerPartie_Action()
{
    if (Menus::isEnabled(FichierEnregistrerPartie()))
        saveGameAs();
    return true;
}

bool App::_FichierOuvrirPartie_Action()
{
    if (!Menus::isEnabled(FichierOuvrirPartie()) || DiagSiPartEnCours(winMain().isModified()))
        return true;
    const QFileInfo document =
        Fncts::MyDialogLoad(FichPartie, Localisation::Txt_SelectFichier(), documentFilter(), nullptr, true);
    if (!Fncts::IsNone_f(document))
        winMain().OuvrPartieFich(document);
    return true;
}

bool App::DiagSiPartEnCours(bool modified)
{
    if (!modified)
        return false;
    Fncts::BeepNbT(1);
    const qint16 answer = Fncts::MyDialogBox(Localisation::Txt_EnrPartieEnCours(), QString(),
                                             Localisation::Btn_Enreg(), Localisation::Btn_Annuler(),
                                             Localisation::Btn_NePasEnreg(), 0, nullptr, true);
    switch (answer) {
    case Enregistrer:
        return !saveGameAs();
    case NePasEnregistrer:
        return false;
    default:
        // "Annuler", or the prompt closed without a choice: the game stays.
        return true;
    }
}
