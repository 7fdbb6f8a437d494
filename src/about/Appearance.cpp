/*
 * Compares two lightness values of the palette; equal ones count as light.
 */
#include "Appearance.h"

#include <QPalette>

bool isDarkAppearance(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}
