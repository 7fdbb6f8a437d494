// The six boards and their covers.
#include "Families.h"
#include "Paint.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace Paint;

namespace Families {

namespace {

constexpr double BoardW = 266;
constexpr double BoardH = 456;

QPainterPath rounded(const QRectF &r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Satin plastic: a faint grain along the board, a few soft clouds and the
// light falling off from the top-left corner.
void boardSurface(QPainter &p, const QColor &colour, quint32 seed)
{
    const Linear base = toLinear(colour);
    drawPixels(p, 1, [&](QPointF at, Linear &c) {
        const double grain = fractalNoise(at.x() * 0.04, at.y() * 1.1, seed, 3) - 0.5;
        const double cloud = fractalNoise(at.x() * 0.015, at.y() * 0.015, seed + 7, 3) - 0.5;
        const double fine = noise(at.x() * 1.7, at.y() * 1.7, seed + 13) - 0.5;
        const double light = 0.06 * (0.5 - (at.x() / BoardW * 0.4 + at.y() / BoardH * 0.6));
        const double k = 1.0 + 0.045 * grain + 0.06 * cloud + 0.025 * fine + light;
        c = {base.r * k, base.g * k, base.b * k};
        return true;
    });
}

// A faint number engraved beside each row: dark cut, light lower edge.
void rowNumbers(QPainter &p)
{
    for (int t = 0; t < 16; ++t) {
        const QPainterPath digits = centredText(QString::number(t + 1), 7.0, QPointF(190, 435 - 24 * t));
        p.fillPath(digits.translated(0.4, 0.5), QColor(255, 255, 255, 40));
        p.fillPath(digits, QColor(0, 0, 0, 70));
    }
}

// Soft grooves between the rows of a field.
void rowGrooves(QPainter &p, double left, double right)
{
    for (int t = 0; t < 15; ++t) {
        const double y = 435 - 24 * t - 12;
        p.fillRect(QRectF(left, y - 0.5, right - left, 0.5), QColor(0, 0, 0, 28));
        p.fillRect(QRectF(left, y, right - left, 0.5), QColor(255, 255, 255, 22));
    }
}

} // namespace

QColor skinColour(int skin)
{
    static const QColor colours[SkinCount] = {
        QColor(0x8b, 0x90, 0x98), // grey
        QColor(0x57, 0x7a, 0xa0), // blue
        QColor(0xbb, 0x9c, 0x50), // yellow
        QColor(0x5e, 0x8b, 0x62), // green
        QColor(0xa8, 0x5b, 0x50), // red
        QColor(0x7c, 0x67, 0x97), // violet
    };
    return colours[skin];
}

QColor coverColour(int skin)
{
    return shade(skinColour(skin), -0.45);
}

void backdrop(QPainter &p, int skin)
{
    const QColor colour = skinColour(skin);
    boardSurface(p, colour, 1000u + quint32(skin));

    // Bevelled frame: the board's edge catches the light on the top left.
    bevel(p, rounded(QRectF(0, 0, BoardW, BoardH), 0), 2.5);

    // Secret row well, under the cover.
    recess(p, rounded(QRectF(31, 9, 168, 42), 11), 2.2);
    // Peg field and play field, one shallow bay each, with a groove per row.
    recess(p, rounded(QRectF(5, 61, 39, 387), 7), 1.2);
    recess(p, rounded(QRectF(46, 61, 138, 387), 9), 1.2);
    rowGrooves(p, 8, 41);
    rowGrooves(p, 50, 180);
    rowNumbers(p);
    // Reserve tray.
    recess(p, rounded(QRectF(200, 6, 61, 352), 12), 2.6);
    // Bay of the two buttons.
    recess(p, rounded(QRectF(205, 369, 54, 80), 9), 1.6);
}

void cover(QPainter &p, int skin)
{
    const QColor colour = coverColour(skin);
    const QRectF slab(0, 0, 165, 60);
    const QPainterPath shape = rounded(slab, 9);
    p.fillPath(shape, colour);
    // The middle stays one flat satin colour (the text colour is taken from
    // it); only the rim is shaded.
    const Linear base = toLinear(colour);
    p.save();
    p.setClipPath(shape);
    drawPixels(p, 1, [&](QPointF at, Linear &c) {
        const double k = 1.0 + 0.02 * (fractalNoise(at.x() * 0.05, at.y() * 0.8, 77u + quint32(skin), 2) - 0.5);
        c = {base.r * k, base.g * k, base.b * k};
        return true;
    });
    p.restore();
    // Grip grooves at both ends, clear of the middle.
    for (double x : {9.0, 13.0, 152.0, 156.0}) {
        p.fillRect(QRectF(x, 16, 0.8, 28), QColor(0, 0, 0, 70));
        p.fillRect(QRectF(x + 0.8, 16, 0.6, 28), QColor(255, 255, 255, 45));
    }
    // The bevel stays thin along the top and bottom edges, so that the
    // sampled square (nearly the full height) sees only the flat middle.
    innerShade(p, shape, QPointF(1.4, 0.7), 0.4, QColor(255, 255, 255, 120));
    innerShade(p, shape, QPointF(-1.4, -0.7), 0.4, QColor(0, 0, 0, 120));
    p.strokePath(rounded(slab.adjusted(0.5, 0.5, -0.5, -0.5), 8.5), QPen(QColor(0, 0, 0, 90), 1.0));
}

} // namespace Families
