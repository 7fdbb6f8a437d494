// The commands of the Options menu: the board settings, each of which starts
// a new random game; the pawn set and the skin, which only change the look of
// the running game; the sounds; the control window; giving up the game to see
// its secret. A check mark is the handler's to set, from the state it leaves,
// on every way out.
#include "board/DragCanvas.h"
#include "dialogs/WinControle.h"
#include "game/BoardSettings.h"
#include "imagery/SoundEffects.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/MsgBox.h"
#include "support/Ticks.h"

#include <QAction>

namespace {

// Board size, colour count and level: the member of `set` at `index` chooses
// values[index] for `setting`, and a new random game starts under it, after
// the offer to save a modified game. The current value chosen again starts a
// new game all the same.
template <std::size_t N>
void chooseBoardSetting(QAction *(*set)(qint64), const std::array<qint16, N> &values, qint16 &setting, qint64 index)
{
    if (!Menus::isEnabled(set(index)))
        return;
    WinMain &w = winMain();
    const bool abandoned = app().DiagSiPartEnCours(w.isModified());
    if (!abandoned) {
        if (index >= 0 && index < qint64(N))
            setting = values[index];
        else
            Fncts::BeepNbT(1);
    }
    Menus::checkOnly(set, N, indexIn(values, setting));
    if (!abandoned)
        w.startRandomGame();
}

} // namespace

bool App::_OptionsPlateau_Action(qint64 index)
{
    chooseBoardSetting(::OptionsPlateau, HoleCounts, winMain().NbTrous, index);
    return true;
}

bool App::_OptionsNbC_Action(qint64 index)
{
    chooseBoardSetting(::OptionsNbC, ColourCounts, winMain().NbCouleurs, index);
    return true;
}

bool App::_OptionsNiveau_Action(qint64 index)
{
    chooseBoardSetting(::OptionsNiveau, Levels, winMain().NoNiveau, index);
    return true;
}

bool App::_OptionsFacile_Action()
{
    if (!Menus::isEnabled(OptionsFacile()))
        return true;
    WinMain &w = winMain();
    const bool abandoned = DiagSiPartEnCours(w.isModified());
    if (!abandoned)
        w.ModeFacile = !w.ModeFacile;
    OptionsFacile()->setChecked(w.ModeFacile);
    if (!abandoned)
        w.startRandomGame();
    return true;
}

// The running game is laid out again with the new pawns, where they were.
bool App::_OptionsPawn_Action(qint64 index)
{
    if (!Menus::isEnabled(OptionsPawn(index)))
        return true;
    WinMain &w = winMain();
    if (index == w.NoTypPawn)
        return true;
    playEffect(Sounds::Zoum);
    w.NoTypPawn = qint8(index);
    Menus::checkOnly(::OptionsPawn, PwnToons + 1, w.NoTypPawn);
    w.Initialisation(false, TireCombRedessin);
    return true;
}

// The backdrop and the cover's colour change; the cover stays where it is.
bool App::_OptionsSkin_Action(qint64 index)
{
    if (!Menus::isEnabled(OptionsSkin(index)))
        return true;
    WinMain &w = winMain();
    if (index == w.NoSkin)
        return true;
    playEffect(Sounds::Zoum);
    w.NoSkin = qint8(index);
    ChargerSkin();
    DragCanvas &canvas = *w.CanvPlateau();
    const qint16 n = canvas.PicIDNo(IdPicCapot);
    if (n == -1)
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("OptionsSkin, ImgDragNo = ") + QString::number(n)));
    else
        canvas.mPics[n]->image = w.CreerCapot();
    canvas.RafraichBuffer(true);
    return true;
}

bool App::_OptionsSfx_Action()
{
    if (!Menus::isEnabled(OptionsSfx()))
        return true;
    Sfx = !Sfx;
    OptionsSfx()->setChecked(Sfx);
    return true;
}

// The flag changes before the window is touched: the game draws its previews
// into the window only while the flag is set, so an opening window finds it
// set and a closing one is no longer drawn into. The window's opening and
// closing set the check mark; a close the window refused leaves it open, and
// the flag and the mark say so.
bool App::_OptionsControle_Action()
{
    if (!Menus::isEnabled(OptionsControle()))
        return true;
    const bool wasOpen = WinCtrlOpen;
    WinCtrlOpen = !wasOpen;
    if (!wasOpen)
        winControle();
    else if (WinControle *window = openWinControle())
        window->close();
    WinCtrlOpen = openWinControle() != nullptr;
    winMain().checkOptionsControle(WinCtrlOpen);
    return true;
}

// Giving up: the current row is scored as a last try, the game is lost and
// the cover lifts off the secret. A finished game has nothing to give up.
bool App::_OptionsVoirComb_Action()
{
    if (!Menus::isEnabled(OptionsVoirComb()))
        return true;
    WinMain &w = winMain();
    if (w.isOver()) {
        playEffect(Sounds::Pouet);
        return true;
    }
    Fncts::BeepNbT(1);
    const qint16 answer = Fncts::MyDialogBox(Localisation::Txt_AbPartieEnCours(), QString(),
                                             Localisation::Menu_OptVoirComb(), Localisation::Btn_Annuler(), QString(),
                                             0, nullptr, true);
    if (answer == 1) {
        Fncts::DrapMenu = false;
        w.AffichageReponsA(true, false, true);
    }
    return true;
}
