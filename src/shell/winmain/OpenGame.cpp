// Opening a game document or a combination pasted from the clipboard, and
// the end of every opening of a game.
#include "board/DragCanvas.h"
#include "imagery/SoundEffects.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "storage/ClipboardRecord.h"
#include "support/FileItems.h"
#include "support/Globals.h"
#include "support/Ticks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void WinMain::OuvrPartieFich(const QFileInfo &file)
{
    App &a = app();
    const bool read = a.PrefsLire(file, false);
    a.MajMenuOptions();
    if (read)
        a.FichPartie = Fncts::GetItemMoT_f(file, false);
    Initialisation(!read, TireCombHasard);
    OuvrPartieFin(read);
}

void WinMain::OuvrPartiePpap()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    std::optional<QString> text;
    if (data && data->hasText())
        text = data->text();
    // No message explains a failed paste: the beep, a new random game on
    // the settings it left, and the cover's shake.
    if (ClipboardRecord::importInto(text, *this)) {
        Initialisation(true, TireCombPressPap);
    } else {
        Fncts::BeepNbT(1);
        Initialisation(true, TireCombHasard);
    }
    app().MajMenuOptions();
    OuvrPartieFin(false);
}

void WinMain::OuvrPartieFin(bool read)
{
    DebCoup = NoCoup;
    Fncts::DrapMenu = false;
    if (read) {
        playEffect(Sounds::Carillon);
        ThrNo = ThrNoRepos;
        armStepTimer(1000);
    } else {
        CanvPlateau()->VibrerCapotA(true);
    }
}
