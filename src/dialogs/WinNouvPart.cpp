/*
 * Lets the player choose the settings of a new game through three popups and a check box. Each
 * popup pairs a table of row texts with a table of values in the same order, so a row number is
 * all that links what is shown to what is stored. MajPopupMenu() turns the game's values into rows
 * when the window is set up, and the confirming button turns the rows back into values. Both
 * buttons leave their answer in the application settings before they close the window.
 */
#include "WinNouvPart.h"
#include "DialogHost.h"
#include "NewControl.h"
#include "Placement.h"
#include "game/BoardSettings.h"
#include "support/AppSettings.h"
#include "support/Localisation.h"
#include "support/Ticks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using Text = QString (*)();

// Row i must name the value HoleCounts[i], and likewise in the two tables below. The size comes
// from the value table: a text too many does not compile, but a missing one becomes a null
// function that newPopup() would call.
constexpr std::array<Text, HoleCounts.size()> HoleRows{Localisation::Menu_OptPlat4trous,
                                                       Localisation::Menu_OptPlat6trous};
constexpr std::array<Text, ColourCounts.size()> ColourRows{Localisation::Menu_OptionsNbC6, Localisation::Menu_OptionsNbC8,
                                                           Localisation::Menu_OptionsNbC10,
                                                           Localisation::Menu_OptionsNbC12};
// The tables hold functions, not strings, so the texts are fetched each time a dialog is built.
constexpr std::array<Text, Levels.size()> LevelRows{Localisation::Menu_OptNivDebutant, Localisation::Menu_OptNivNormal,
                                        Localisation::Menu_OptNivExpert};

template <std::size_t N>
QComboBox *newPopup(QWidget *window, const char *name, int left, int top, int width,
                    const std::array<Text, N> &rows)
{
    auto *popup = newControl<QComboBox>(window, name, left, top, width, 20);
    for (const Text text : rows)
        popup->addItem(text());
    popup->setCurrentIndex(0);
    return popup;
}

QLabel *newCaption(QWidget *window, const char *name, int top, int width, const QString &text)
{
    auto *label = newControl<QLabel>(window, name, 20, top, width, 20);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// One beep before a popup is left without a row.
void selectRow(QComboBox *popup, int row)
{
    // A negative row means the value is not in the table; passed on to the popup, it clears the
    // selection.
    if (row < 0)
        Fncts::BeepNbT(1);
    popup->setCurrentIndex(row);
}

// The value of a popup's row; with no row, one beep and the value stays.
template <std::size_t N>
void readRow(const QComboBox *popup, const std::array<qint16, N> &values, qint16 &value)
{
    // The counterpart of selectRow(): a setting that had no row to show is kept as it was when the
    // player confirms without choosing one.
    const int row = popup->currentIndex();
    if (row < 0)
        Fncts::BeepNbT(1);
    else
        value = values[row];
}

} // namespace

WinNouvPart::WinNouvPart(DialogHost &host)
    : ModalDialog(Kind::Movable)
    , mHost(host)
{
    Layout();
    CreateControls();
}

void WinNouvPart::Layout()
{
    setWindowTitle(Localisation::Btn_NouvPart());
    // Leaves a margin of 20 past the buttons: 110 + 130 + 20 across and 148 + 20 + 20 down.
    setFixedSize(260, 188);
}

void WinNouvPart::CreateControls()
{
    mPopupTypPlateau = newPopup(this, "PopupTypPlateau", 120, 14, 120, HoleRows);
    mPopupNbCouleurs = newPopup(this, "PopupNbCouleurs", 180, 46, 60, ColourRows);
    mPopupNiveau = newPopup(this, "PopupNiveau", 120, 78, 120, LevelRows);

    // Return presses the confirming button wherever the focus is.
    mBoutonOui = newControl<QPushButton>(this, "BoutonOui", 110, 148, 130, 20);
    mBoutonOui->setText(Localisation::Btn_NouvPart());
    mBoutonOui->setAutoDefault(false);
    mBoutonOui->setDefault(true);
    connect(mBoutonOui, &QPushButton::clicked, this, &WinNouvPart::BoutonOui_Pressed);

    mBoutonNon = newControl<QPushButton>(this, "BoutonNon", 20, 148, 78, 20);
    mBoutonNon->setText(Localisation::Btn_Annuler());
    // Push buttons in a dialog are auto-default, so this one would otherwise take Return while it
    // has the focus.
    mBoutonNon->setAutoDefault(false);
    connect(mBoutonNon, &QPushButton::clicked, this, &WinNouvPart::BoutonNon_Pressed);

    mStaticText1 = newCaption(this, "StaticText1", 13, 92, Localisation::StText_Plateau());
    mStaticText2 = newCaption(this, "StaticText2", 45, 152, Localisation::StText_NbPions());
    mStaticText3 = newCaption(this, "StaticText3", 77, 92, Localisation::StText_Niveau());
    addLabBlockUI();

    mChBoxFacile = newControl<QCheckBox>(this, "ChBoxFacile", 20, 110, 220, 20);
    mChBoxFacile->setText(Localisation::Menu_OptFacile());
}

void WinNouvPart::placeWindow()
{
    Placement::putOverMainWindow(*this, mHost.mainWindow());
}

void WinNouvPart::setUpWindow()
{
    MajPopupMenu();
}

void WinNouvPart::MajPopupMenu()
{
    const GameState &game = mHost.game();
    selectRow(mPopupTypPlateau, indexIn(HoleCounts, game.NbTrous));
    selectRow(mPopupNbCouleurs, indexIn(ColourCounts, game.NbCouleurs));
    selectRow(mPopupNiveau, indexIn(Levels, game.NoNiveau));
    mChBoxFacile->setChecked(game.ModeFacile);
}

void WinNouvPart::BoutonOui_Pressed()
{
    // A reference, so the choices go straight into the game's own state; nothing here puts the
    // former values back.
    GameState &game = mHost.game();
    readRow(mPopupTypPlateau, HoleCounts, game.NbTrous);
    readRow(mPopupNbCouleurs, ColourCounts, game.NbCouleurs);
    readRow(mPopupNiveau, Levels, game.NoNiveau);
    game.ModeFacile = mChBoxFacile->isChecked();
    appSettings().ReponseAlerte = true;
    FermeFentr();
}

void WinNouvPart::BoutonNon_Pressed()
{
    appSettings().ReponseAlerte = false;
    FermeFentr();
}

void WinNouvPart::reject()
{
    // Going through the button's click sets ReponseAlerte to False on Escape too; closing directly
    // would leave an earlier True standing.
    mBoutonNon->click();
}

WinNouvPart &winNouvPart(DialogHost &host)
{
    // The pointer does not own the dialog and turns null by itself when the dialog is deleted.
    static QPointer<WinNouvPart> open;
    return openDialog(open, [&host] { return new WinNouvPart(host); });
}
