// The preferences dialog's work: loading the settings at its opening, the
// colour button and the swatch, and applying the settings on Ok.
#include "Canvas.h"
#include "DialogHost.h"
#include "Placement.h"
#include "ReducedPicture.h"
#include "SegmentedButton.h"
#include "WinControle.h"
#include "WinModal.h"
#include "WinPrefs.h"
#include "imagery/PawnPictures.h"
#include "imagery/SoundEffects.h"
#include "support/AppSettings.h"
#include "support/Localisation.h"
#include "support/MsgBox.h"
#include "support/Seams.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace {

const QColor DefaultBackground(0xCC, 0xCC, 0xCC);

// The coloured pawn of each colour, reduced, on the colour's segment.
void showPawnColours(SegmentedButton *colours)
{
    for (qint8 c = 0; c < CoulMulti; ++c) {
        const PictureRef pawn = Pictures::Pawn(PwnCoul, c, 0, 0);
        colours->setSegmentIcon(c, pawn ? EchellePict(*pawn) : Picture());
    }
}

// The selected segment becomes the setting; answers whether it changed.
bool readPawnColour(const SegmentedButton *colours, qint8 &setting)
{
    const qint8 selected = qint8(colours->selectedSegmentIndex());
    if (selected == setting)
        return false;
    setting = selected;
    return true;
}

} // namespace

void WinPrefs::placeWindow()
{
    Placement::putOverMainWindow(*this, mHost.mainWindow());
}

void WinPrefs::setUpWindow()
{
    const AppSettings &settings = appSettings();
    mCheckBoxAutoUpdt->setChecked(settings.AutoCheckUpdt);
    mSliderVol->setValue(mHost.DefVolSon(-1, false));
    showPawnColours(mSegButtLettr);
    showPawnColours(mSegButtSymb);
    for (SegmentedButton *colours : {mSegButtLettr, mSegButtSymb})
        colours->resize(colours->width() + 6, colours->height());
    mSegButtLettr->setSelectedSegmentIndex(settings.CoulLettr);
    mSegButtSymb->setSelectedSegmentIndex(settings.CoulSymb);
    mCanvSelColFdFctrl->setGeometry(mPushButtSelColFdFctrl->geometry().adjusted(4, 4, -4, -2));
    TpCoulFondFctrl = settings.CoulFondFctrl;
    mCanvSelColFdFctrl->update();
}

void WinPrefs::SliderVol_ValueChanged()
{
    mSliderVol->setToolTip(QString::number(mSliderVol->value()));
}

void WinPrefs::PushButtSelColFdFctrl_Pressed()
{
    if (Seams::keyboardModifiers().testFlag(Qt::AltModifier)) {
        TpCoulFondFctrl = DefaultBackground;
        mCanvSelColFdFctrl->update();
        return;
    }
    // The host covers the swatch, which the opening laid on the button.
    const QRect swatch = mCanvSelColFdFctrl->geometry().translated(geometry().topLeft());
    const QString answer = winModal().GetColor(TpCoulFondFctrl, Localisation::Txt_SelectCoul(), false,
                                               qint16(swatch.left()), qint16(swatch.top()), qint16(swatch.width()),
                                               qint16(swatch.height()));
    if (answer.isEmpty())
        return;
    QColor colour = QColor::fromString(answer);
    if (colour.alpha() != 255) {
        Fncts::MsgBox(QStringLiteral("Error ! Please contact the authors, PushButtSelColFdFctrl\n"
                                     "Can't select a color with transparency."));
        colour.setAlpha(255);
    }
    TpCoulFondFctrl = colour;
    mCanvSelColFdFctrl->update();
}

void WinPrefs::CanvSelColFdFctrl_Paint(QPainter &painter)
{
    const QRect all = mCanvSelColFdFctrl->rect();
    painter.fillRect(all, TpCoulFondFctrl);
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    painter.drawRect(all.adjusted(0, 0, -1, -1));
}

void WinPrefs::PushButtOk_Pressed()
{
    AppSettings &settings = appSettings();
    settings.AutoCheckUpdt = mCheckBoxAutoUpdt->isChecked();
    mHost.DefVolSon(qint16(mSliderVol->value()), true);

    const qint8 shown = mHost.game().NoTypPawn;
    bool redraw = false;
    if (readPawnColour(mSegButtLettr, settings.CoulLettr))
        redraw = redraw || shown == PwnLettr;
    if (readPawnColour(mSegButtSymb, settings.CoulSymb))
        redraw = redraw || shown == PwnSymb;
    if (redraw) {
        playEffect(Sounds::Zoum);
        mHost.Initialisation(false, TireCombRedessin);
    }

    if (TpCoulFondFctrl.rgba() != settings.CoulFondFctrl.rgba()) {
        settings.CoulFondFctrl = TpCoulFondFctrl;
        if (settings.WinCtrlOpen) {
            winControle(mHost).setBackgroundColor(TpCoulFondFctrl);
            mHost.AffichageReponsA(false, !mHost.game().isOver(), false);
        }
    }
    FermeFentr();
}

void WinPrefs::PushButtAnnuler_Pressed()
{
    FermeFentr();
}

void WinPrefs::reject()
{
    mPushButtAnnuler->click();
}
