// The preferences dialog as built, before its opening loads the settings.
#include "WinPrefs.h"
#include "Canvas.h"
#include "NewControl.h"
#include "SegmentedButton.h"
#include "imagery/PawnPictures.h"
#include "imagery/PictureResources.h"
#include "support/Localisation.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

// One segment per pawn colour, then one that keeps each pawn's own.
constexpr int SegmentCount = CoulMulti + 1;

QPushButton *newButton(QWidget *window, const char *name, int left, int width, const QString &text)
{
    // The buttons made here share one row, at 237 from the top; only the left edge and the width
    // differ.
    auto *button = newControl<QPushButton>(window, name, left, 237, width, 20);
    button->setText(text);
    // Return presses the default button wherever the focus is.
    button->setAutoDefault(false);
    return button;
}

QLabel *newLabel(QWidget *window, const char *name, QRect place, const QString &text, Qt::Alignment alignment)
{
    auto *label = newControl<QLabel>(window, name, place.left(), place.top(), place.width(), place.height());
    label->setText(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

SegmentedButton *newPawnColours(QWidget *window, const char *name, int top)
{
    auto *colours = newControl<SegmentedButton>(window, name, 20, top, 320, 24, QSize(16, 16));
    // Without the picture the segments are still made, with empty icons, so their count and
    // numbers stay the same.
    const PictureRef multi = Pictures::MultiCoul();
    for (int i = 0; i < SegmentCount; ++i)
        colours->appendSegment(multi ? *multi : Picture(), QString(), 24);
    // Called after the last append, since each append undoes the fit. All segments ask for the
    // same 24, so the 320 points are shared equally, to within a point of rounding; eight segments
    // would get 40 each.
    colours->sizeToFit();
    return colours;
}

} // namespace

// The host is kept by reference and must outlive the dialog.
WinPrefs::WinPrefs(DialogHost &host)
    : ModalDialog(Kind::Movable)
    , mHost(host)
{
    Layout();
    CreateControls();
}

void WinPrefs::Layout()
{
    setWindowTitle(Localisation::WinPref_Title());
    // Leaves a margin of 20 past the Ok button: 304 + 69 + 20 across and 237 + 20 + 20 down.
    setFixedSize(393, 277);
}

void WinPrefs::CreateControls()
{
    mPushButtOk = newButton(this, "PushButtOk", 304, 69, Localisation::Btn_Ok());
    // newButton() has turned auto-default off, so this stays the default button when the focus
    // moves to the other one.
    mPushButtOk->setDefault(true);
    connect(mPushButtOk, &QPushButton::clicked, this, &WinPrefs::PushButtOk_Pressed);

    mPushButtAnnuler = newButton(this, "PushButtAnnuler", 192, 100, Localisation::Btn_Annuler());
    connect(mPushButtAnnuler, &QPushButton::clicked, this, &WinPrefs::PushButtAnnuler_Pressed);

    mCheckBoxAutoUpdt = newControl<QCheckBox>(this, "CheckBoxAutoUpdt", 20, 160, 320, 20);
    mCheckBoxAutoUpdt->setText(Localisation::Pref_ChBoxAutoUpdt());

    mSliderVol = newControl<QSlider>(this, "SliderVol", 267, 192, 106, 23);
    mSliderVol->setOrientation(Qt::Horizontal);
    mSliderVol->setRange(0, 100);
    // Set before the signal is connected below, so SliderVol_ValueChanged() does not run during
    // construction.
    mSliderVol->setValue(80);
    mSliderVol->setSingleStep(1);
    mSliderVol->setPageStep(20);
    mSliderVol->setTickPosition(QSlider::NoTicks);
    // With tracking on, the value changes are reported during a drag and not just at its end, so
    // the tooltip follows the handle.
    mSliderVol->setTracking(true);
    // A value set to the one it has reports no change: the tooltip of the
    // design value is set here.
    mSliderVol->setToolTip(QStringLiteral("80"));
    connect(mSliderVol, &QSlider::valueChanged, this, &WinPrefs::SliderVol_ValueChanged);

    addLabBlockUI();
    // Right-aligned, the text ends at 127 + 130 = 257, ten points short of the slider at 267.
    mStaticTextVol = newLabel(this, "StaticTextVol", {127, 192, 130, 20}, Localisation::StText_VolSfx(),
                              Qt::AlignRight);
    mSegButtLettr = newPawnColours(this, "SegButtLettr", 42);
    mLabCoulLettr = newLabel(this, "LabCoulLettr", {20, 20, 320, 20}, Localisation::StText_CoulLettr(),
                             Qt::AlignLeading);
    mSegButtSymb = newPawnColours(this, "SegButtSymb", 96);
    mLabCoulLettr1 = newLabel(this, "LabCoulLettr1", {20, 74, 320, 20}, Localisation::StText_CoulSymb(),
                              Qt::AlignLeading);

    // Not made by newButton(), which would put it in the bottom row; auto-default therefore has to
    // be turned off here as well.
    mPushButtSelColFdFctrl = newControl<QPushButton>(this, "PushButtSelColFdFctrl", 337, 132, 36, 20);
    mPushButtSelColFdFctrl->setToolTip(Localisation::PushButtSelColFdFctrl_HT());
    mPushButtSelColFdFctrl->setAutoDefault(false);
    connect(mPushButtSelColFdFctrl, &QPushButton::clicked, this, &WinPrefs::PushButtSelColFdFctrl_Pressed);

    mLabColFdFctrl = newLabel(this, "LabColFdFctrl", {20, 132, 313, 20}, Localisation::StTexteColFdFctrl(),
                              Qt::AlignRight);

    // Laid over the colour button's face at the opening: the button shows
    // the colour, and a click on the colour still presses the button.
    mCanvSelColFdFctrl = newControl<Canvas>(this, "CanvSelColFdFctrl", 339, 159, 34, 17);
    mCanvSelColFdFctrl->setAttribute(Qt::WA_TransparentForMouseEvents);
    mCanvSelColFdFctrl->Paint = [this](QPainter &painter) { CanvSelColFdFctrl_Paint(painter); };
}

WinPrefs &winPrefs(DialogHost &host)
{
    // Shared by all calls; the host passed in is used just when a new dialog is made, and an open
    // one keeps the host it was built with.
    static QPointer<WinPrefs> open;
    return openDialog(open, [&host] { return new WinPrefs(host); });
}
