// The documents the file manager or a later launch hands over: held until
// start-up has finished, then opened once nothing the player started is
// under way.
#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/WinMain.h"
#include "support/FileItems.h"
#include "support/QuietMoments.h"
#include "support/Ticks.h"

#include <utility>

namespace {

void openHandedOver(App &app, const QFileInfo &document, const HandOverReceipt &receipt)
{
    // The program has begun to quit since the document came: its later
    // launch opens it, once this copy has written its game and ended.
    if (receipt.refused())
        return;
    // Whatever comes of it (the save prompt, a refusal, the game opened),
    // the player sees it over the board, even after minimising it again.
    winMain().bringBackOnScreen();
    // Extensions are compared ignoring case, as the program's other
    // comparisons of names do.
    if (Fncts::Extension_f(document, true).compare(FileTypes::MonApp().extension, Qt::CaseInsensitive) != 0) {
        Fncts::BeepNbT(1);
        return;
    }
    // Saving the game first may take long on a slow disk: the program may
    // have begun to quit meanwhile.
    if (app.DiagSiPartEnCours(winMain().NoCoup != winMain().DebCoup) || receipt.refused())
        return;
    winMain().OuvrPartieFich(document);
}

} // namespace

void App::EvOpDoc(const QFileInfo &item, const HandOverReceipt &receipt)
{
    // The document handed over and not yet handled. One that a later one
    // replaces has been dealt with: its receipt goes with it.
    static QFileInfo MemCetElt;
    if (!Fncts::IsNone_f(item)) {
        MemCetElt = Fncts::GetItemMoT_f(item, false);
        mHeldDocumentReceipt = receipt;
    }
    if (!Fncts::AinitProg || Fncts::IsNone_f(MemCetElt))
        return;

    // Opening replaces the game: the document waits for the sequence or
    // the board press under way to end, and is opened from the event loop.
    // Its receipt goes once it has been dealt with.
    const QFileInfo document = std::exchange(MemCetElt, QFileInfo());
    Fncts::whenQuiet(this, [this, document, held = std::exchange(mHeldDocumentReceipt, {})] {
        openHandedOver(*this, document, held);
    });
}
