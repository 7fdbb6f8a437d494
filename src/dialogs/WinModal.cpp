/*
 * Runs a colour dialog inside the modal loop of a small host window. GetColor() places the host,
 * stores the request in members and starts a one-shot timer before it blocks in exec(). The timer
 * fires within that loop, where TimerCol_Action() shows the picker, stores the answer and closes
 * the host; GetColor() then returns the answer.
 */
#include "WinModal.h"
#include "Placement.h"

#include <QColorDialog>

WinModal::WinModal()
    : ModalDialog(Kind::Plain)
{
    Layout();
    CreateControls();
}

void WinModal::Layout()
{
    setWindowTitle(QString());
    setFixedSize(8, 8);
}

void WinModal::CreateControls()
{
    addLabBlockUI();
    mTimerCol.setObjectName(QStringLiteral("TimerCol"));
    mTimerCol.setInterval(10);
    mTimerCol.setSingleShot(true);
    connect(&mTimerCol, &QTimer::timeout, this, &WinModal::TimerCol_Action);
}

QString WinModal::GetColor(const QColor &colour, const QString &prompt, bool alpha, qint16 left, qint16 top,
                           qint16 width, qint16 height)
{
    const QRect place = Placement::colourHost(QRect(left, top, width, height), Placement::firstDisplay());
    // The fixed size from Layout() has to be replaced first, or setGeometry() would be held to 8
    // by 8.
    setFixedSize(place.size());
    setGeometry(place);
    TpColG = colour;
    if (alpha && TpColG.alpha() != 255)
        TpColG.setAlpha(255);
    TpTxtPromptG = prompt;
    TpDrapAlphaG = alpha;
    mTimerCol.start();
    exec();
    return TpHexCol;
}

void WinModal::TimerCol_Action()
{
    // Qt's own dialog, as on every desktop: its cancel gives an invalid
    // colour, never the last colour tried.
    QColorDialog::ColorDialogOptions options = QColorDialog::DontUseNativeDialog;
    if (TpDrapAlphaG)
        options |= QColorDialog::ShowAlphaChannel;
    const QColor chosen = QColorDialog::getColor(TpColG, this, TpTxtPromptG, options);
    if (chosen.isValid()) {
        TpColG = chosen;
        // Alpha comes first: opaque red gives "#ffff0000".
        TpHexCol = TpColG.name(QColor::HexArgb);
    } else {
        TpHexCol.clear();
    }
    FermeFentr();
}

WinModal &winModal()
{
    static QPointer<WinModal> open;
    return openDialog(open, [] { return new WinModal; });
}
