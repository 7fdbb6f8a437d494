// The menu commands whose work comes with their own Parts (options and
// game). Until then each handler keeps the contract of every handler: it
// reads its own item's enabled state, does nothing more, and reports the
// command handled.
#include "shell/App.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"

namespace {

bool contractOnly(const QAction *item)
{
    Menus::isEnabled(item);
    return true;
}

} // namespace

bool App::_EditCopiEss_Action() { return contractOnly(EditCopiEss()); }
bool App::_EditEffEss_Action() { return contractOnly(EditEffEss()); }
bool App::_FichierNouvellePartie_Action() { return contractOnly(FichierNouvellePartie()); }
bool App::_FichierNouvPartEssai_Action() { return contractOnly(FichierNouvPartEssai()); }
bool App::_OptionsControle_Action() { return contractOnly(OptionsControle()); }
bool App::_OptionsNbC_Action(qint64 index) { return contractOnly(OptionsNbC(index)); }
bool App::_OptionsNiveau_Action(qint64 index) { return contractOnly(OptionsNiveau(index)); }
bool App::_OptionsPawn_Action(qint64 index) { return contractOnly(OptionsPawn(index)); }
bool App::_OptionsPlateau_Action(qint64 index) { return contractOnly(OptionsPlateau(index)); }
bool App::_OptionsSfx_Action() { return contractOnly(OptionsSfx()); }
bool App::_OptionsSkin_Action(qint64 index) { return contractOnly(OptionsSkin(index)); }
bool App::_OptionsVoirComb_Action() { return contractOnly(OptionsVoirComb()); }
bool App::_OptionsFacile_Action() { return contractOnly(OptionsFacile()); }
