// The commands that act on the game itself: a new game from the new-game
// dialog, a new game whose secret is the current row (or, once the game is
// over, the same secret again), copying the previous try, erasing the row.
#include "board/DragCanvas.h"
#include "dialogs/WinNouvPart.h"
#include "imagery/SoundEffects.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/TextPieces.h"
#include "support/Ticks.h"

#include <QAction>

bool App::_FichierNouvellePartie_Action()
{
    if (!Menus::isEnabled(FichierNouvellePartie()))
        return true;
    WinMain &w = winMain();
    if (DiagSiPartEnCours(w.isModified()))
        return true;
    winNouvPart(w).exec();
    if (!ReponseAlerte)
        return true;
    MajMenuOptions();
    w.startRandomGame();
    return true;
}

// A row that cannot be the secret at the game's level is refused with the
// level named, before anything is offered for saving.
bool App::_FichierNouvPartEssai_Action()
{
    if (!Menus::isEnabled(FichierNouvPartEssai()))
        return true;
    WinMain &w = winMain();
    qint16 source = TireCombGarde;
    if (!w.isOver()) {
        if (!w.AffichageReponsA(false, true, false)) {
            Fncts::BeepNbT(1);
            const QString text = Localisation::Txt_CombinNonValide();
            const QAction *level = w.OptionsNiveau(w.NoNiveau);
            Fncts::MyDialogBox(Fncts::FracTexte(text, 1) + (level ? level->text() : QString())
                                   + Fncts::FracTexte(text, 2),
                               QString(), Localisation::Btn_Ok(), QString(), QString(), 0, nullptr, true);
            return true;
        }
        source = TireCombEssai;
    }
    if (DiagSiPartEnCours(w.isModified()))
        return true;
    w.Initialisation(true, source);
    w.DebCoup = w.NoCoup;
    Fncts::DrapMenu = false;
    w.CanvPlateau()->DeplacerCapotA(false, true);
    return true;
}

bool App::_EditCopiEss_Action()
{
    if (!Menus::isEnabled(EditCopiEss()))
        return true;
    Fncts::DrapMenu = false;
    winMain().CopieEssai(false);
    return true;
}

// Unlike the erase button and keys, the menu's erase does not start a new
// game once the game is over: it only refuses.
bool App::_EditEffEss_Action()
{
    if (!Menus::isEnabled(EditEffEss()))
        return true;
    WinMain &w = winMain();
    if (w.isOver()) {
        playEffect(Sounds::Pouet);
        return true;
    }
    Fncts::DrapMenu = false;
    w.EffEssEnCoursA();
    return true;
}
