// The binding of the menu items to their handlers, by name.
#include "shell/App.h"
#include "shell/menus/Menubar1.h"
#include "support/Ticks.h"

#include <QAction>
#include <QMenu>
#include <variant>

namespace {

using PlainHandler = bool (App::*)();
using SetHandler = bool (App::*)(qint64);

struct Binding
{
    const char *item;
    std::variant<PlainHandler, SetHandler> handler;
};

const Binding Bindings[] = {
    {"AideAide", &App::_AideAide_Action},
    {"AppleApropos", &App::_AppleApropos_Action},
    {"ApplePrefs", &App::_ApplePrefs_Action},
    {"AppleVMaJ", &App::_AppleVMaJ_Action},
    {"EditCopiEss", &App::_EditCopiEss_Action},
    {"EditEffEss", &App::_EditEffEss_Action},
    {"FichierEnregistrerPartie", &App::_FichierEnregistrerPartie_Action},
    {"FichierNouvellePartie", &App::_FichierNouvellePartie_Action},
    {"FichierNouvPartEssai", &App::_FichierNouvPartEssai_Action},
    {"FichierOuvrirPartie", &App::_FichierOuvrirPartie_Action},
    {"OptionsControle", &App::_OptionsControle_Action},
    {"OptionsNbC", &App::_OptionsNbC_Action},
    {"OptionsNiveau", &App::_OptionsNiveau_Action},
    {"OptionsPawn", &App::_OptionsPawn_Action},
    {"OptionsPlateau", &App::_OptionsPlateau_Action},
    {"OptionsSfx", &App::_OptionsSfx_Action},
    {"OptionsSkin", &App::_OptionsSkin_Action},
    {"OptionsVoirComb", &App::_OptionsVoirComb_Action},
    {"FichierNouvPartPpap", &App::_FichierNouvPartPpap_Action},
    {"FichierCombPressPap", &App::_FichierCombPressPap_Action},
    {"OptionsFacile", &App::_OptionsFacile_Action},
};

} // namespace

void App::bindMenuHandlers()
{
    // A shortcut acts without showing a menu: the commands follow the idle
    // lock as soon as it changes, and again before a menu shows.
    Fncts::DrapMenu.onChange = [this](bool) { Event_MenuBarSelected(); };
    for (QMenu *menu : menubar1().findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        connect(menu, &QMenu::aboutToShow, this, &App::Event_MenuBarSelected);
    Event_MenuBarSelected();

    for (const Binding &binding : Bindings) {
        for (QAction *action : menubar1().findChildren<QAction *>(QString::fromLatin1(binding.item))) {
            connect(action, &QAction::triggered, this, [this, action, handler = binding.handler](bool checked) {
                // A check mark is the handler's to set: choosing an item
                // leaves it as it was.
                if (action->isCheckable())
                    action->setChecked(!checked);
                // Only a shortcut reaches a command while the board handles
                // a press (the mouse is held there): it is a key like any
                // other then, refused with one beep, so that no command
                // rebuilds the board under the pawn being dragged.
                if (OpEnCours) {
                    Fncts::BeepNbT(1);
                    return;
                }
                if (const auto *plain = std::get_if<PlainHandler>(&handler))
                    (this->*(*plain))();
                else
                    (this->*std::get<SetHandler>(handler))(action->data().toLongLong());
            });
        }
    }
}
