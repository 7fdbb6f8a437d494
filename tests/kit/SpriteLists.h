#pragma once
// Sprite lists for board tests, told by their ids.
#include <QList>

class DragCanvas;

// Appends one small red sprite per id, all at (30, 30).
void addSprites(DragCanvas &canvas, const QList<int> &ids);

// The ids of the canvas's sprites, bottom first.
QList<int> spriteIds(const DragCanvas &canvas);
