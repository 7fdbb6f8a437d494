/*
 * Works out window positions by plain arithmetic on rectangles; only firstDisplay and
 * putOverMainWindow touch real screens or widgets. controlWindow first picks a candidate corner,
 * then brings it within the display, then updates the caller's ControlMemory, which the next
 * following call reads back.
 */
#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Placement {

QSize firstDisplay()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

QPoint overMainWindow(const QRect &mainWindow, int dialogWidth, int displayWidth)
{
    double left = mainWindow.left() + (mainWindow.width() - dialogWidth) / 2.0;
    if (left < 0)
        left = 0;
    if (left > displayWidth - dialogWidth)
        left = displayWidth - dialogWidth;
    // The half point is cut off: a main window at 100, 800 wide, puts a 401-wide dialog at 299.5,
    // so 299.
    return QPoint(int(left), mainWindow.top() + 30);
}

void putOverMainWindow(QWidget &dialog, const QWidget &mainWindow)
{
    const QPoint topLeft = overMainWindow(mainWindow.geometry(), dialog.width(), firstDisplay().width());
    dialog.setGeometry(QRect(topLeft, dialog.size()));
}

std::optional<QPoint> controlWindow(ControlMemory &memory, bool follow, bool toDefault, const QRect &mainWindow,
                                    const QRect &control, const QSize &display)
{
    qint16 left;
    qint16 top;
    bool record;
    bool move;
    if (follow) {
        record = false;
        move = true;
        left = qint16(mainWindow.left() + memory.DecalageL);
        top = qint16(mainWindow.top() + memory.DecalageT);
        // With 800 recorded and the main window at 100, a control window at 600 is past 500, so
        // widening to 900 shifts it 100 further right.
        if (control.left() > mainWindow.left() + memory.MemWMw / 2.0)
            left = qint16(left + mainWindow.width() - memory.MemWMw);
        if (control.top() > mainWindow.top() + memory.MemWMh / 2.0)
            top = qint16(top + mainWindow.height() - memory.MemWMh);
    } else if (toDefault) {
        record = true;
        move = true;
        left = qint16(mainWindow.left() + mainWindow.width() + 20);
        // On a 1440-wide display, a main window at 400, 800 wide, gives 1220; a 250-wide control
        // window would need 1490, so it goes to 130.
        if (display.width() < left + control.width() + 20)
            left = qint16(mainWindow.left() - control.width() - 20);
        top = qint16(mainWindow.top() + 60);
    } else {
        record = true;
        move = false;
        left = qint16(control.left());
        top = qint16(control.top());
    }

    // A correction sets both flags even when following, so the offset is then taken from the
    // corrected place.
    if (left < 0) {
        left = 0;
        record = move = true;
    } else if (left + control.width() > display.width()) {
        left = qint16(display.width() - control.width());
        record = move = true;
    }
    // A top of 67 becomes 60, while 68 stays.
    if (top < 68) {
        top = 60;
        record = move = true;
    } else if (top + control.height() > display.height()) {
        top = qint16(display.height() - control.height());
        record = move = true;
    }

    if (record) {
        memory.DecalageL = qint16(left - mainWindow.left());
        memory.DecalageT = qint16(top - mainWindow.top());
        memory.MemWMw = qint16(mainWindow.width());
        memory.MemWMh = qint16(mainWindow.height());
    }
    if (!move)
        return std::nullopt;
    return QPoint(left, top);
}

QRect colourHost(const QRect &wanted, const QSize &display)
{
    const int width = qMin(wanted.width(), display.width());
    const int height = qMin(wanted.height(), display.height());
    const int left = qMin(qMax(0, wanted.left()), display.width() - width);
    // The lower bound wins: a height of 780 on an 800-high display gives a top of 20, not 60.
    const int top = qMin(qMax(60, wanted.top()), display.height() - height);
    return QRect(left, top, width, height);
}

} // namespace Placement
