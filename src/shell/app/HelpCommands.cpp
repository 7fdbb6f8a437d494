// The commands of the Help menu: the help box, the About window and the
// check for updates.
#include "about/AboutLinks.h"
#include "about/BuildInformation.h"
#include "about/WinInfos.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"
#include "support/Conversions.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/TextPieces.h"

#include <QDesktopServices>

namespace {

enum HelpAnswer : qint16 { ReadAbout = 1, Close = 2, Faq = 3 };

// The program has no help pages: the box sends the player to the About
// window or to the maker's questions and answers, and tells how this copy
// was built.
QString helpMessage()
{
    const QString pieces = Localisation::Txt_AideNonDispo();
    const auto piece = [&pieces](qint16 n) { return Fncts::FracTexte(pieces, n); };
    return piece(1) + QStringLiteral("Kolvenda") + piece(2) + Localisation::Menu_AppleApropos() + piece(3)
        + Fncts::TypeCompil(piece(4)) + piece(5) + buildStamp() + piece(6);
}

} // namespace

bool App::_AideAide_Action()
{
    if (!Menus::isEnabled(AideAide()))
        return true;
    const qint16 answer = Fncts::MyDialogBox(helpMessage(), QString(), Localisation::Btn_LireAbout(),
                                             Localisation::Btn_Fermer(), Localisation::Btn_FAQ(), 0, nullptr, true);
    if (answer == ReadAbout)
        winInfos().exec();
    else if (answer == Faq)
        QDesktopServices::openUrl(AboutLinks::faqPage());
    return true;
}

bool App::_AppleApropos_Action()
{
    if (!Menus::isEnabled(AppleApropos()))
        return true;
    winInfos().exec();
    return true;
}

bool App::_AppleVMaJ_Action()
{
    if (!Menus::isEnabled(AppleVMaJ()))
        return true;
    // Every outcome of a check the player asked for is reported, once the
    // program is idle. Asked while a check runs, nothing more is sent: that
    // check's answer is the one handled.
    winMain().updateCheck().sendManual();
    return true;
}
