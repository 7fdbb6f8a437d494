#include "WinControle.h"
#include "Canvas.h"
#include "DialogHost.h"
#include "NewControl.h"
#include "Placement.h"
#include "support/AppSettings.h"
#include "support/Globals.h"
#include "support/Localisation.h"
#include "support/QuietMoments.h"
#include "support/Seams.h"
#include "support/Ticks.h"
#include "support/WindowBlocking.h"
#include "support/WindowList.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <utility>

namespace {

// The one control window while it is open.
QPointer<WinControle> &openWindow()
{
    static QPointer<WinControle> window;
    return window;
}

// Where the control window stands against the main window, kept from one
// control window to the next.
Placement::ControlMemory &placementMemory()
{
    static Placement::ControlMemory memory;
    return memory;
}

constexpr int MovesSettleMs = 250;

} // namespace

WinControle::WinControle(DialogHost &host)
    : QWidget(&host.mainWindow(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , mHost(host)
{
    Layout();
    CreateControls();
    mMovesSettled.setSingleShot(true);
    mMovesSettled.setInterval(MovesSettleMs);
    connect(&mMovesSettled, &QTimer::timeout, this, &WinControle::movesSettled);
    Fncts::AddWindow(this);
}

void WinControle::Layout()
{
    setWindowTitle(Localisation::Titre_WinControle());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(212, 78);
    setAutoFillBackground(true);
    setBackgroundColor(QColor(0xD6, 0xD6, 0xD6));
}

void WinControle::CreateControls()
{
    // Not marked opaque: Qt leaves an opaque child out of its window's
    // repaint, and the game refreshes the window, not the canvas.
    mCanvControle = newControl<Canvas>(this, "CanvControle", 0, 26, 212, 22);
    mCanvControle->Paint = [this](QPainter &painter) { CanvControle_Paint(painter); };
    mLabBlockUI.emplace(this);
}

void WinControle::setBackgroundColor(const QColor &colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
}

void WinControle::CanvControle_Paint(QPainter &painter)
{
    painter.drawImage(QRectF(mCanvControle->rect()), BufferWCtrl, QRectF(BufferWCtrl.rect()));
}

void WinControle::Event_Opening()
{
    RePosFenetr(false, true);
    const AppSettings &settings = appSettings();
    setBackgroundColor(settings.CoulFondFctrl);

    const int scale = settings.EcrFdpi;
    BufferWCtrl = QImage(mCanvControle->size() * scale, QImage::Format_ARGB32_Premultiplied);
    // With its ratio set the picture is drawn in points: a painter on it
    // needs no scaling of its own.
    BufferWCtrl.setDevicePixelRatio(scale);
    const int dotsPerMetre = qRound(72 * scale / 0.0254);
    BufferWCtrl.setDotsPerMeterX(dotsPerMetre);
    BufferWCtrl.setDotsPerMeterY(dotsPerMetre);
    // A new image holds whatever memory it was given.
    BufferWCtrl.fill(settings.CoulFondFctrl);

    mHost.checkOptionsControle(true);
    mHost.AffichageReponsA(false, !mHost.game().isOver(), false);
    mHost.JoueurTriche(false);
}

bool WinControle::Event_CancelClosing(bool quitting)
{
    AppSettings &settings = appSettings();
    if (quitting) {
        if (!settings.DrapOkQuit) {
            // The main window's quit sequence writes the preferences with
            // this window still open, then quits again.
            mHost.armQuitTimer();
            return true;
        }
    } else if (!Fncts::DrapMenu) {
        Fncts::BeepNbT(1);
        return true;
    }
    settings.WinCtrlOpen = false;
    mHost.checkOptionsControle(false);
    Fncts::WAcrashWinClose(this);
    return false;
}

bool WinControle::closeRequest(bool quitting)
{
    mQuitting = quitting;
    const bool closed = close();
    mQuitting = false;
    return closed;
}

void WinControle::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClosing(mQuitting)) {
        event->ignore();
        return;
    }
    event->accept();
    // Gone for good: the next opening makes a new window.
    openWindow().clear();
}

void WinControle::moveEvent(QMoveEvent *event)
{
    Event_Moved();
    QWidget::moveEvent(event);
}

void WinControle::Event_Moved()
{
    if (!Fncts::AinitProg)
        return;
    // Alt+drag is how many window managers move a window: the keys held
    // while the control window follows the main window say nothing of a
    // drop of its own.
    if (geometry().topLeft() == mPlacedAt)
        return;
    mAltAtLastMove = Seams::keyboardModifiers().testFlag(Qt::AltModifier);
    mMovesSettled.start();
}

void WinControle::movesSettled()
{
    if (std::exchange(mPlacementHeld, true))
        return;
    Fncts::whenQuiet(this, [this] {
        mPlacementHeld = false;
        placeWhereDropped();
    });
}

void WinControle::placeWhereDropped()
{
    RePosFenetr(false, mAltAtLastMove);
}

void WinControle::RePosFenetr(bool Suivre, bool Placer)
{
    const std::optional<QPoint> topLeft = Placement::controlWindow(
        placementMemory(), Suivre, Placer, mHost.mainWindow().geometry(), geometry(), Placement::firstDisplay());
    if (topLeft) {
        mPlacedAt = *topLeft;
        setGeometry(QRect(*topLeft, size()));
    }
}

void WinControle::Event_Activated()
{
    Fncts::CmLabBlockUI(2, this, nullptr, nullptr);
}

bool WinControle::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activated();
    return QWidget::event(event);
}

WinControle &winControle(DialogHost &host)
{
    QPointer<WinControle> &window = openWindow();
    if (!window) {
        // Known before its opening, which draws the preview into it.
        window = new WinControle(host);
        window->LabBlockUI_Opening(window->LabBlockUI(0));
        window->Event_Opening();
        window->show();
    }
    return *window;
}

WinControle *openWinControle()
{
    return openWindow();
}
