#pragma once
// The menu items by name, and by index for the members of a set: each call
// looks its item up in the menu bar.
#include <QtGlobal>

class QAction;

QAction *FichierNouvellePartie();
QAction *FichierNouvPartEssai();
QAction *FichierNouvPartPpap();
QAction *FichierOuvrirPartie();
QAction *FichierEnregistrerPartie();
QAction *FichierCombPressPap();
QAction *EditEffEss();
QAction *EditCopiEss();
QAction *ApplePrefs();
QAction *OptionPlateau();
QAction *OptionsPlateau(qint64 index);
QAction *OptionNbCouleurs();
QAction *OptionsNbC(qint64 index);
QAction *OptionNiveau();
QAction *OptionsNiveau(qint64 index);
QAction *OptionsFacile();
QAction *OptionsSfx();
QAction *OptionSkin();
QAction *OptionsSkin(qint64 index);
QAction *OptionPawn();
QAction *OptionsPawn(qint64 index);
QAction *OptionsControle();
QAction *OptionsVoirComb();
QAction *AideAide();
QAction *AppleApropos();
QAction *AppleVMaJ();

namespace Menus {

// Members 0..count-1 of a set: the check mark on the member `chosen` alone
// (none when it is outside the set).
void checkOnly(QAction *(*set)(qint64), qint64 count, qint64 chosen);

} // namespace Menus
