// The documents the file manager or a later launch hands over: held until
// start-up has finished, then opened, or refused while the program is busy.
#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/WinMain.h"
#include "support/FileItems.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/Ticks.h"

void App::EvOpDoc(const QFileInfo &item)
{
    // The document handed over and not yet handled.
    static QFileInfo MemCetElt;
    if (!Fncts::IsNone_f(item))
        MemCetElt = Fncts::GetItemMoT_f(item, false);
    if (!Fncts::AinitProg || Fncts::IsNone_f(MemCetElt))
        return;

    const QFileInfo document = std::exchange(MemCetElt, QFileInfo());
    if (!Fncts::DrapMenu) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(Localisation::Txt_OpEnCours(), QString(), Localisation::Btn_Ok(), QString(), QString(), 0,
                           nullptr, true);
        return;
    }
    // Extensions are compared ignoring case, as the program's other
    // comparisons of names do.
    if (Fncts::Extension_f(document, true).compare(FileTypes::MonApp().extension, Qt::CaseInsensitive) != 0) {
        Fncts::BeepNbT(1);
        return;
    }
    if (DiagSiPartEnCours(winMain().NoCoup != winMain().DebCoup))
        return;
    winMain().OuvrPartieFich(document);
}
