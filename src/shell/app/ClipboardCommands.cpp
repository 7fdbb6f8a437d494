// The combination handed to another player through the clipboard: the copy
// and the paste commands.
#include "imagery/SoundResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"
#include "storage/ClipboardRecord.h"
#include "support/Conversions.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/SoundPlayer.h"
#include "support/TextPieces.h"
#include "support/Ticks.h"

#include <QAction>

// Returns true on every path, a disabled item or a refused row included, so the result does not
// tell whether anything was copied.
bool App::_FichierCombPressPap_Action()
{
    if (!Menus::isEnabled(FichierCombPressPap()))
        return true;
    WinMain &w = winMain();
    const QAction *levelItem = w.OptionsNiveau(w.NoNiveau);
    // Stays empty when the level has no menu item; the copy and the refusal then go on without a
    // name.
    const QString levelName = levelItem ? levelItem->text() : QString();

    Row values;
    // A finished game gives its secret; one still in play gives the row at NoCoup, and only if the
    // level accepts it.
    if (w.isOver()) {
        values = w.Combinaison;
    } else if (w.AffichageReponsA(false, true, false)) {
        values = w.Essai.row(w.NoCoup);
    } else {
        // The try cannot be the secret at this level: nothing is copied.
        Fncts::BeepNbT(1);
        const QString text = Localisation::Txt_CombinNonValide();
        Fncts::MyDialogBox(Fncts::FracTexte(text, 1) + levelName + Fncts::FracTexte(text, 2), QString(),
                           Localisation::Btn_Ok(), QString(), QString(), 0, nullptr, true);
        return true;
    }
    Fncts::PressPapTxt(ClipboardRecord::clipboardText(ClipboardRecord::combinationOf(w, values), levelName));
    if (Sfx)
        Fncts::PlayT(Sounds::Diapo(), true);
    return true;
}

bool App::_FichierNouvPartPpap_Action()
{
    // The order matters: a disabled command must not bring up the save prompt. Cancelling that
    // prompt, or a save that fails, yields true and keeps the current game.
    if (Menus::isEnabled(FichierNouvPartPpap()) && !DiagSiPartEnCours(winMain().isModified()))
        winMain().OuvrPartiePpap();
    return true;
}
