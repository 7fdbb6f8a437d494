/*
 * Gives the handlers a lookup function for each menu item they use, and moves the check mark
 * within a set. Nothing is cached here, so each call searches the menu bar again.
 */
#include "MenuItems.h"
#include "Menubar1.h"

#include <QAction>

// The function's own name becomes the text searched for, so it must match the object name given in
// Menubar1.cpp letter for letter. A misspelt one still compiles and returns null.
#define KOLVENDA_ITEM(name) \
    QAction *name() { return Menus::item(QStringLiteral(#name)); }
#define KOLVENDA_SET_ITEM(name) \
    QAction *name(qint64 index) { return Menus::item(QStringLiteral(#name), index); }

KOLVENDA_ITEM(FichierNouvellePartie)
KOLVENDA_ITEM(FichierNouvPartEssai)
KOLVENDA_ITEM(FichierNouvPartPpap)
KOLVENDA_ITEM(FichierOuvrirPartie)
KOLVENDA_ITEM(FichierEnregistrerPartie)
KOLVENDA_ITEM(FichierCombPressPap)
KOLVENDA_ITEM(EditEffEss)
KOLVENDA_ITEM(EditCopiEss)
KOLVENDA_ITEM(ApplePrefs)
KOLVENDA_ITEM(OptionPlateau)
KOLVENDA_SET_ITEM(OptionsPlateau)
KOLVENDA_ITEM(OptionNbCouleurs)
KOLVENDA_SET_ITEM(OptionsNbC)
KOLVENDA_ITEM(OptionNiveau)
KOLVENDA_SET_ITEM(OptionsNiveau)
KOLVENDA_ITEM(OptionsFacile)
KOLVENDA_ITEM(OptionsSfx)
KOLVENDA_ITEM(OptionSkin)
KOLVENDA_SET_ITEM(OptionsSkin)
KOLVENDA_ITEM(OptionPawn)
KOLVENDA_SET_ITEM(OptionsPawn)
KOLVENDA_ITEM(OptionsControle)
KOLVENDA_ITEM(OptionsVoirComb)
KOLVENDA_ITEM(AideAide)
KOLVENDA_ITEM(AppleApropos)
KOLVENDA_ITEM(AppleVMaJ)

namespace Menus {

void checkOnly(QAction *(*set)(qint64), qint64 count, qint64 chosen)
{
    // An index without a member is passed over.
    for (qint64 i = 0; i < count; ++i)
        if (QAction *member = set(i))
            member->setChecked(i == chosen);
}

} // namespace Menus
