#pragma once
// Pictures made in code for board tests: plain colours with a known alpha.
#include "support/Picture.h"

#include <QColor>
#include <functional>

// A picture of `points` size filled with one colour at 1x; with a valid
// `colour2x`, also a 2x representation in that colour.
PictureRef plainPicture(QSize points, const QColor &colour, const QColor &colour2x = QColor());

// A 1x picture whose pixel (x, y) has the colour `at` gives.
PictureRef patternPicture(QSize points, const std::function<QColor(int x, int y)> &at);
