/*
 * Repairs values read from outside before they are used: a colour order that is no permutation
 * becomes 0..11, and a window place that breaks the display's limits is centred.
 */
#include "GameValues.h"

namespace GameValues {

bool checkColours(std::array<qint8, 12> &colours, bool check)
{
    bool result = check;
    bool usable = false;
    if (check) {
        for (qint8 c : colours) {
            if (c != 0) {
                usable = true;
                break;
            }
        }
    }
    // Twelve values within 0..11 and none twice make a permutation, so missing colours need no
    // test of their own.
    for (std::size_t i = 0; usable && i < colours.size(); ++i) {
        bool fine = colours[i] >= 0 && colours[i] <= 11;
        for (std::size_t j = i + 1; fine && j < colours.size(); ++j)
            fine = colours[j] != colours[i];
        if (!fine) {
            usable = false;
            result = false;
        }
    }
    if (!usable) {
        for (std::size_t k = 0; k < colours.size(); ++k)
            colours[k] = qint8(k);
    }
    return result;
}

QPoint placeWindow(QPoint stored, QSize window, QMargins frame, QSize display)
{
    if (stored.x() - frame.left() < 0 || stored.y() < LowestTop
        || stored.x() + window.width() + frame.right() > display.width()
        || stored.y() + window.height() + frame.bottom() > display.height()) {
        // On a 1000 x 800 display, a 600 x 500 window with a frame of 30 at the top only goes to x
        // = 200, y = (800 - 530) / 2 + 30 = 165.
        const QSize outer = window.grownBy(frame);
        // Integer division truncates toward zero, as the centring asks.
        return {(display.width() - outer.width()) / 2 + frame.left(),
                (display.height() - outer.height()) / 2 + frame.top()};
    }
    return stored;
}

} // namespace GameValues
