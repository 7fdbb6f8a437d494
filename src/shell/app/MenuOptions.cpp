// The menu bar in step with the program: every command follows the idle
// lock, the option check marks follow the game and the settings, and the
// board's backdrop follows the skin.
#include "board/DragCanvas.h"
#include "dialogs/WinControle.h"
#include "game/BoardSettings.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "support/MsgBox.h"
#include "support/Ticks.h"

#include <QAction>
#include <array>

namespace {

using Getter = PictureRef (*)();
// The board's backdrop of each skin.
constexpr std::array<Getter, 6> Fonds = {Pictures::FondGris, Pictures::FondBleu,  Pictures::FondJaune,
                                         Pictures::FondVert, Pictures::FondRouge, Pictures::FondViolet};

void setEnabled(QAction *item, bool enabled)
{
    if (item)
        item->setEnabled(enabled);
}

void setChecked(QAction *item, bool checked)
{
    if (item)
        item->setChecked(checked);
}

} // namespace

void App::Event_MenuBarSelected()
{
    const bool e = Fncts::DrapMenu;
    for (QAction *item : {FichierNouvellePartie(), FichierNouvPartEssai(), FichierNouvPartPpap(), FichierOuvrirPartie(),
                          FichierEnregistrerPartie(), FichierCombPressPap(), EditEffEss(), EditCopiEss(), ApplePrefs()})
        setEnabled(item, e);
    setEnabled(OptionPlateau(), e);
    for (qint64 i = 0; i < qint64(HoleCounts.size()); ++i)
        setEnabled(OptionsPlateau(i), e);
    setEnabled(OptionNbCouleurs(), e);
    for (qint64 i = 0; i < qint64(ColourCounts.size()); ++i)
        setEnabled(OptionsNbC(i), e);
    setEnabled(OptionNiveau(), e);
    for (qint64 i = 0; i < qint64(Levels.size()); ++i)
        setEnabled(OptionsNiveau(i), e);
    setEnabled(OptionsFacile(), e);
    setEnabled(OptionsSfx(), e);
    setEnabled(OptionSkin(), e);
    for (qint64 i = 0; i < qint64(Fonds.size()); ++i)
        setEnabled(OptionsSkin(i), e);
    setEnabled(OptionPawn(), e);
    for (qint64 i = PwnCoul; i <= PwnToons; ++i)
        setEnabled(OptionsPawn(i), e);
    for (QAction *item : {OptionsControle(), OptionsVoirComb(), AideAide(), AppleApropos(), AppleVMaJ()})
        setEnabled(item, e);
}

void App::MajMenuOptions()
{
    WinMain &w = winMain();
    // A board setting outside its values is named to the developer, then
    // repaired.
    bringIntoRange(w, Repair::OptionsMenu, [](const char *name, qint16 found) {
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("MajMenuOptions, ") + QLatin1String(name)
                                          + QStringLiteral(" = ") + QString::number(found)));
    });
    Menus::checkOnly(OptionsPlateau, HoleCounts.size(), indexIn(HoleCounts, w.NbTrous));
    Menus::checkOnly(OptionsNbC, ColourCounts.size(), indexIn(ColourCounts, w.NbCouleurs));
    Menus::checkOnly(OptionsNiveau, Levels.size(), indexIn(Levels, w.NoNiveau));
    setChecked(OptionsFacile(), w.ModeFacile);
    setChecked(OptionsSfx(), Sfx);
    ChargerSkin();
    Menus::checkOnly(OptionsPawn, PwnToons + 1, w.NoTypPawn);

    // After start-up the control window's check mark tells whether it is
    // shown: it is opened or closed to match the setting.
    if (Fncts::AinitProg) {
        const bool shown = OptionsControle() && OptionsControle()->isChecked();
        if (WinCtrlOpen && !shown)
            winControle();
        else if (!WinCtrlOpen && shown)
            winControle().close();
    }
}

void App::ChargerSkin()
{
    const qint8 skin = winMain().NoSkin;
    if (skin >= 0 && skin < qint8(Fonds.size())) {
        winMain().CanvPlateau()->setBackdropFrom(Fonds[skin]);
    } else {
        Fncts::BeepNbT(1);
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("ChargerSkin, Which Skin ?\nNoSkin = ") + QString::number(skin)
                                          + QStringLiteral("\nDerFonds = ") + QString::number(Fonds.size() - 1)));
    }
    Menus::checkOnly(OptionsSkin, Fonds.size(), skin);
}
