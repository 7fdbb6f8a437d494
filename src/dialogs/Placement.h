#pragma once
// Where the secondary windows go, in points, in global screen coordinates of
// the windows' content areas. The bounds are those of the first display
// (the main one), whatever display the windows are on.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace Placement {

// The full size of the first display.
QSize firstDisplay();

// A dialog over the main window: 30 points below its top, centred on it,
// then brought within the display's width (the left bound first, so a
// dialog wider than the display ends at a negative left).
QPoint overMainWindow(const QRect &mainWindow, int dialogWidth, int displayWidth);
// Puts a dialog there, over the main window, on the first display.
void putOverMainWindow(QWidget &dialog, const QWidget &mainWindow);

// Where the control window stands against the main window: its offset and
// the main window's size when they were last recorded. Shared by every
// placement for the program's life.
struct ControlMemory
{
    qint16 DecalageL = 0;
    qint16 DecalageT = 0;
    qint16 MemWMw = 0;
    qint16 MemWMh = 0;
};

// The control window's placement. `follow`: the main window has moved or
// changed size, the control window keeps its offset (from the far edge when
// it stands on the main window's right or lower half). Else `toDefault`: 20
// points right of the main window (left of it when the display is too
// narrow), 60 points below its top. Else the player has left it at
// `control`. The result is kept on the display, with a top of at least 68
// (60 when brought down), and the offset recorded unless following. Answers
// the new top-left corner, or nothing when the window stays where it is.
std::optional<QPoint> controlWindow(ControlMemory &memory, bool follow, bool toDefault, const QRect &mainWindow,
                                    const QRect &control, const QSize &display);

// The rectangle the colour-picker host covers: at most the display's size,
// on the display, with a top of at least 60.
QRect colourHost(const QRect &wanted, const QSize &display);

} // namespace Placement
