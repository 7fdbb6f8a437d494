#include "shell/WinMain.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"
#include "support/WindowBlocking.h"

#include <QLayout>

WinMain::WinMain()
    : mUpdateCheck(QCoreApplication::applicationVersion())
{
    // The menu bar lies inside the window, above the board, which keeps its
    // own size: the window is fixed at the board's size and the bar's.
    setMenuBar(&menubar1());
    setWindowTitle(QStringLiteral("Kolvenda"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    mCanvPlateau = new DragCanvas(this);
    mCanvPlateau->setHost(this);
    setCentralWidget(mCanvPlateau);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Start-up places the control window against this one while it is still
    // hidden, and a hidden window keeps Qt's default size until its layout runs.
    layout()->activate();
    // A press on the board gives the keys back to the window: a menu left
    // with Escape would otherwise keep them, and Return would open it again.
    setFocusPolicy(Qt::ClickFocus);

    mTimerQuit.setTimerType(Qt::PreciseTimer);
    mTimerQuit.setSingleShot(true);
    mTimerQuit.setInterval(10);
    connect(&mTimerQuit, &QTimer::timeout, this, &WinMain::TimerQuit_Action);
    // The steps pace sounds and animations: Qt's coarse timer may fire 5 % off.
    mTimerDoEv.setTimerType(Qt::PreciseTimer);
    mTimerDoEv.setSingleShot(true);
    mTimerDoEv.setInterval(1);
    connect(&mTimerDoEv, &QTimer::timeout, this, &WinMain::TimerDoEv_Action);

    CanvPlateau_Opening(*mCanvPlateau);
    LabBlockUI_Opening(LabBlockUI(0));
    app().AddWindow(this);
}

void WinMain::Event_Activated()
{
    Fncts::CmLabBlockUI(2, this, nullptr, nullptr);
}

bool WinMain::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activated();
    else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        Event_Moved();
    return QMainWindow::event(event);
}

QAction *WinMain::OptionsNiveau(qint64 index) const
{
    return ::OptionsNiveau(index);
}

WinMain &winMain()
{
    static WinMain *window = new WinMain;
    return *window;
}
