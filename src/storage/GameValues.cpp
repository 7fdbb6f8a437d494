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

QPoint placeWindow(QPoint stored, QSize window, QSize display)
{
    if (stored.x() < 0 || stored.y() < LowestTop || stored.x() + window.width() > display.width()
        || stored.y() + window.height() > display.height()) {
        // Integer division truncates toward zero, as the centring asks.
        return {(display.width() - window.width()) / 2, (display.height() - window.height()) / 2};
    }
    return stored;
}

} // namespace GameValues
