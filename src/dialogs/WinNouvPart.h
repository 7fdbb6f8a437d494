#pragma once
// The new-game dialog: board size, colour count, level and easy mode of the
// next game. It shows the running game's settings; "Nouvelle partie" writes
// its choices into the game state and answers True in ReponseAlerte,
// "Annuler" writes nothing and answers False.
#include "ModalDialog.h"

class DialogHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class WinNouvPart : public ModalDialog
{
    Q_OBJECT
public:
    explicit WinNouvPart(DialogHost &host);

    QComboBox *PopupTypPlateau() const { return mPopupTypPlateau; }
    QComboBox *PopupNbCouleurs() const { return mPopupNbCouleurs; }
    QComboBox *PopupNiveau() const { return mPopupNiveau; }
    QPushButton *BoutonOui() const { return mBoutonOui; }
    QPushButton *BoutonNon() const { return mBoutonNon; }
    QLabel *StaticText1() const { return mStaticText1; }
    QLabel *StaticText2() const { return mStaticText2; }
    QLabel *StaticText3() const { return mStaticText3; }
    QCheckBox *ChBoxFacile() const { return mChBoxFacile; }

    void BoutonOui_Pressed();
    void BoutonNon_Pressed();

    // Escape presses "Annuler".
    void reject() override;

protected:
    void placeWindow() override;
    void setUpWindow() override;

private:
    void Layout();
    void CreateControls();
    // Shows the game's settings; a value no row stands for beeps and
    // selects no row.
    void MajPopupMenu();

    DialogHost &mHost;
    QComboBox *mPopupTypPlateau = nullptr;
    QComboBox *mPopupNbCouleurs = nullptr;
    QComboBox *mPopupNiveau = nullptr;
    QPushButton *mBoutonOui = nullptr;
    QPushButton *mBoutonNon = nullptr;
    QLabel *mStaticText1 = nullptr;
    QLabel *mStaticText2 = nullptr;
    QLabel *mStaticText3 = nullptr;
    QCheckBox *mChBoxFacile = nullptr;
};

// The open new-game dialog, or a new one; the caller shows it modally.
WinNouvPart &winNouvPart(DialogHost &host);
