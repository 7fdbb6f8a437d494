#pragma once
// The preferences dialog: the daily update check, the sound volume, the body
// colour of the letter and of the symbol pawns, and the control window's
// background. It applies nothing while it is open: Ok writes the settings
// (sounds first, then the pawn colours with at most one redraw of the
// board, then the control window's colour), Annuler drops them.
#include "ModalDialog.h"

#include <QColor>

class Canvas;
class DialogHost;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class SegmentedButton;

class WinPrefs : public ModalDialog
{
    Q_OBJECT
public:
    explicit WinPrefs(DialogHost &host);

    QPushButton *PushButtOk() const { return mPushButtOk; }
    QPushButton *PushButtAnnuler() const { return mPushButtAnnuler; }
    QCheckBox *CheckBoxAutoUpdt() const { return mCheckBoxAutoUpdt; }
    QSlider *SliderVol() const { return mSliderVol; }
    QLabel *StaticTextVol() const { return mStaticTextVol; }
    SegmentedButton *SegButtLettr() const { return mSegButtLettr; }
    QLabel *LabCoulLettr() const { return mLabCoulLettr; }
    SegmentedButton *SegButtSymb() const { return mSegButtSymb; }
    QLabel *LabCoulLettr1() const { return mLabCoulLettr1; }
    QPushButton *PushButtSelColFdFctrl() const { return mPushButtSelColFdFctrl; }
    QLabel *LabColFdFctrl() const { return mLabColFdFctrl; }
    Canvas *CanvSelColFdFctrl() const { return mCanvSelColFdFctrl; }

    void PushButtOk_Pressed();
    void PushButtAnnuler_Pressed();
    // The slider's tooltip tells its value.
    void SliderVol_ValueChanged();
    // Alt held: back to the default colour; otherwise the colour picker,
    // laid over the swatch.
    void PushButtSelColFdFctrl_Pressed();
    void CanvSelColFdFctrl_Paint(QPainter &painter);

    // Escape presses "Annuler".
    void reject() override;

protected:
    void placeWindow() override;
    // Loads the settings into the controls.
    void setUpWindow() override;

private:
    void Layout();
    void CreateControls();

    DialogHost &mHost;
    // The control window's colour as edited here.
    QColor TpCoulFondFctrl;
    QPushButton *mPushButtOk = nullptr;
    QPushButton *mPushButtAnnuler = nullptr;
    QCheckBox *mCheckBoxAutoUpdt = nullptr;
    QSlider *mSliderVol = nullptr;
    QLabel *mStaticTextVol = nullptr;
    SegmentedButton *mSegButtLettr = nullptr;
    QLabel *mLabCoulLettr = nullptr;
    SegmentedButton *mSegButtSymb = nullptr;
    QLabel *mLabCoulLettr1 = nullptr;
    QPushButton *mPushButtSelColFdFctrl = nullptr;
    QLabel *mLabColFdFctrl = nullptr;
    Canvas *mCanvSelColFdFctrl = nullptr;
};

// The open preferences dialog, or a new one; the caller shows it modally.
WinPrefs &winPrefs(DialogHost &host);
