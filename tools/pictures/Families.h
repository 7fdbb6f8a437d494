#pragma once
// One drawing function per family of pictures, in points. The painter is
// scaled to the density being drawn and antialiased.
#include <QColor>
#include <QSizeF>

class QPainter;

namespace Families {

constexpr int SkinCount = 6;   // grey, blue, yellow, green, red, violet
constexpr int ColourCount = 12; // pawn colours A..L

// Palettes.
QColor skinColour(int skin);
QColor coverColour(int skin);
QColor pawnColour(int colour);

// Boards.cpp
void backdrop(QPainter &p, int skin);
void cover(QPainter &p, int skin);

// Pawns.cpp
void colourPawn(QPainter &p, int colour);
void letter(QPainter &p, int colour);
void symbol(QPainter &p, int colour);
void cartoon(QPainter &p, int colour);
void multiColour(QPainter &p);

// Pieces.cpp
void peg(QPainter &p, bool black);
void pawnHole(QPainter &p);
void pegHole(QPainter &p);
void dropZone(QPainter &p, QSizeF size);
void checkMark(QPainter &p);
void button(QPainter &p, bool ok, bool pressed);
void cheatBadge(QPainter &p);
void chosenBadge(QPainter &p);

// Marks.cpp
void appIcon(QPainter &p);
void logo(QPainter &p, bool darkAppearance);

} // namespace Families
