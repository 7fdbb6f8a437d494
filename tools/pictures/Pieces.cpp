// The small pieces of the board: pegs, holes, the current row's highlight
// and check mark, the two buttons and the two badges.
#include "Families.h"
#include "Paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

using namespace Paint;

namespace Families {

namespace {

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath rounded(const QRectF &r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPen line(const QColor &colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The lower-right edge of a recess of `radius`, catching the light.
void litLip(QPainter &p, QPointF centre, double radius, const QColor &colour, double width)
{
    const QRectF around(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath lip;
    lip.arcMoveTo(around, -10);
    lip.arcTo(around, -10, -150);
    p.strokePath(lip, line(colour, width));
}

// A hole pressed into the board: a dark floor, the shadow of the upper-left
// wall, the lit lower-right lip. Drawn half transparent so that each skin's
// colour shows through.
void hole(QPainter &p, QPointF centre, double radius, double depth)
{
    const QPainterPath shape = circle(centre, radius);
    QRadialGradient floor(centre + QPointF(radius * 0.25, radius * 0.3), radius * 1.1);
    floor.setColorAt(0, QColor(0, 0, 0, 95));
    floor.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillPath(shape, floor);
    innerShade(p, shape, QPointF(depth * 0.8, depth), depth * 0.8, QColor(0, 0, 0, 150));
    innerShade(p, shape, QPointF(-depth * 0.35, -depth * 0.45), depth * 0.35, QColor(255, 255, 255, 60));
    // Outside: the upper-left edge in shade, the lower-right edge catching light.
    litLip(p, centre, radius + 0.4, QColor(255, 255, 255, 80), depth * 0.35);
    QPainterPath rim;
    rim.arcMoveTo(QRectF(centre.x() - radius - 0.3, centre.y() - radius - 0.3, 2 * radius + 0.6, 2 * radius + 0.6), 80);
    rim.arcTo(QRectF(centre.x() - radius - 0.3, centre.y() - radius - 0.3, 2 * radius + 0.6, 2 * radius + 0.6), 80, 110);
    p.strokePath(rim, line(QColor(0, 0, 0, 50), depth * 0.3));
}

// A round badge: a glossy disc with a white ring.
void badge(QPainter &p, const QColor &colour)
{
    const QPointF centre(12, 12);
    softShadow(p, circle(centre, 10.3), QPointF(0.4, 0.6), 0.5, QColor(0, 0, 0, 100));
    Gloss gloss;
    gloss.specular = 0.45;
    gloss.shininess = 40;
    drawSphere(p, centre, 10.4, colour, gloss);
    p.strokePath(circle(centre, 9.0), QPen(QColor(255, 255, 255, 230), 1.1));
    p.strokePath(circle(centre, 10.1), QPen(shade(colour, -0.55), 0.6));
}

} // namespace

// The answer is what the game is about, and each peg place is small: the
// pegs fill most of it and stand out from any skin, the black one much
// darker than the board, the white one much lighter, while the empty place
// stays close to the board's own tone.
void peg(QPainter &p, bool black)
{
    const QPointF centre(5, 5);
    const double radius = 4.0;
    // The black peg's shadow deepens it; the white one's stays light, or it
    // would grey the place it brightens.
    softShadow(p, circle(centre, radius), QPointF(0.25, 0.35), 0.3, QColor(0, 0, 0, black ? 125 : 60));
    if (black) {
        // Little broad light: on so dark a body any of it reads as grey.
        drawSphere(p, centre, radius, QColor(0x16, 0x16, 0x1a),
                   {.ambient = 0.15, .diffuse = 0.4, .specular = 0.5, .shininess = 160, .sheen = 0.015, .bounce = 0.05});
        // A thin light rim: the raised edge catching the light, which sets
        // the black peg off from the darker skins.
        p.strokePath(circle(centre, radius - 0.25), QPen(QColor(215, 220, 230, 60), 0.3));
    } else {
        drawSphere(p, centre, radius, QColor(0xfa, 0xf8, 0xf2),
                   {.ambient = 0.7, .specular = 0.9, .shininess = 60, .rimDarkening = 0.2});
        // A fine dark outline so that it keeps its edge on the lighter skins.
        p.strokePath(circle(centre, radius - 0.2), QPen(QColor(40, 36, 44, 90), 0.4));
    }
}

void pawnHole(QPainter &p)
{
    hole(p, QPointF(11, 11), 7.5, 1.7);
}

// A shallow dimple in the board's own tone: only the shade of its upper-left
// wall and its lit lower-right lip say that a peg may go there, so that an
// empty place is never taken for a black peg.
void pegHole(QPainter &p)
{
    const QPointF centre(5, 5);
    const double radius = 2.4;
    const QPainterPath shape = circle(centre, radius);
    innerShade(p, shape, QPointF(0.6, 0.7), 0.5, QColor(0, 0, 0, 100));
    innerShade(p, shape, QPointF(-0.4, -0.5), 0.4, QColor(255, 255, 255, 110));
    litLip(p, centre, radius + 0.3, QColor(255, 255, 255, 110), 0.5);
}

void dropZone(QPainter &p, QSizeF size)
{
    const QRectF band(2.5, 2.5, size.width() - 5, size.height() - 5);
    const QPainterPath shape = rounded(band, band.height() / 2);
    softShadow(p, shape, QPointF(0, 0), 1.6, QColor(255, 248, 220, 70));
    QLinearGradient light(band.topLeft(), band.bottomLeft());
    light.setColorAt(0, QColor(255, 252, 235, 80));
    light.setColorAt(1, QColor(255, 252, 235, 36));
    p.fillPath(shape, light);
    p.strokePath(rounded(band.adjusted(0.5, 0.5, -0.5, -0.5), band.height() / 2 - 0.5),
                 QPen(QColor(255, 252, 235, 120), 1.0));
}

void checkMark(QPainter &p)
{
    QPainterPath tick;
    tick.moveTo(2.6, 5.2);
    tick.lineTo(4.3, 7.0);
    tick.lineTo(7.4, 3.0);
    p.strokePath(tick, line(QColor(20, 40, 18), 3.4));
    p.strokePath(tick, line(QColor(214, 255, 170), 1.7));
}

void button(QPainter &p, bool ok, bool pressed)
{
    const QColor colour = ok ? QColor(0x3d, 0x9c, 0x4a) : QColor(0xc7, 0x44, 0x3a);
    const QColor body = pressed ? shade(colour, -0.25) : colour;
    const QRectF frame(1, 1, 42, 28);
    const QPainterPath shape = rounded(frame, 7);
    if (!pressed)
        softShadow(p, shape, QPointF(0.5, 0.8), 0.7, QColor(0, 0, 0, 110));
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    fill.setColorAt(0, shade(body, 0.16));
    fill.setColorAt(0.5, body);
    fill.setColorAt(1, shade(body, -0.12));
    p.fillPath(shape, fill);
    if (pressed) {
        innerShade(p, shape, QPointF(1.2, 1.5), 1.2, QColor(0, 0, 0, 140));
        innerShade(p, shape, QPointF(-0.6, -0.8), 0.5, QColor(255, 255, 255, 50));
    } else {
        innerShade(p, shape, QPointF(1.0, 1.2), 0.6, QColor(255, 255, 255, 130));
        innerShade(p, shape, QPointF(-1.0, -1.3), 0.8, QColor(0, 0, 0, 110));
    }
    p.strokePath(rounded(frame.adjusted(-0.5, -0.5, 0.5, 0.5), 7.5), QPen(QColor(0, 0, 0, 120), 1.0));

    // The sign, one point lower when pressed.
    const QPointF centre(22, pressed ? 16 : 15);
    QPainterPath sign;
    if (ok) {
        sign = centredText(QStringLiteral("OK"), 14, centre);
    } else {
        // A back-arrow key with a cross in it.
        QPainterPath key;
        key.moveTo(centre + QPointF(-9.5, 0));
        key.lineTo(centre + QPointF(-4.5, -6));
        key.lineTo(centre + QPointF(9.5, -6));
        key.lineTo(centre + QPointF(9.5, 6));
        key.lineTo(centre + QPointF(-4.5, 6));
        key.closeSubpath();
        QPainterPath cross;
        cross.moveTo(centre + QPointF(-0.5, -3));
        cross.lineTo(centre + QPointF(5.5, 3));
        cross.moveTo(centre + QPointF(5.5, -3));
        cross.lineTo(centre + QPointF(-0.5, 3));
        QPainterPathStroker thick;
        thick.setWidth(2.2);
        thick.setCapStyle(Qt::RoundCap);
        sign = key.subtracted(thick.createStroke(cross));
    }
    softShadow(p, sign, QPointF(0.5, 0.8), 0.5, QColor(0, 0, 0, 120));
    p.fillPath(sign, QColor(255, 255, 255, pressed ? 225 : 245));
}

void cheatBadge(QPainter &p)
{
    badge(p, QColor(0xc8, 0x2f, 0x2f));
    // A peeking eye under a lowered lid.
    QPainterPath almond;
    almond.moveTo(5.2, 12.6);
    almond.quadTo(12, 5.8, 18.8, 12.6);
    almond.quadTo(12, 18.2, 5.2, 12.6);
    almond.closeSubpath();
    p.fillPath(almond, Qt::white);
    p.save();
    p.setClipPath(almond);
    p.fillPath(circle(QPointF(13.4, 13.0), 3.1), QColor(40, 90, 160));
    p.fillPath(circle(QPointF(13.4, 13.0), 1.5), QColor(15, 15, 22));
    p.fillPath(circle(QPointF(12.5, 12.1), 0.7), Qt::white);
    // The lid, half down.
    QPainterPath lid;
    lid.addRect(QRectF(4, 4, 16, 6.0));
    lid.moveTo(4, 10);
    lid.quadTo(12, 12.2, 20, 10);
    lid.lineTo(20, 4);
    p.fillPath(lid, QColor(0xa0, 0x22, 0x24));
    p.restore();
    p.strokePath(almond, line(QColor(50, 10, 12), 0.8));
    QPainterPath lidLine;
    lidLine.moveTo(6.0, 10.4);
    lidLine.quadTo(12, 12.6, 18.0, 10.4);
    p.strokePath(lidLine, line(QColor(50, 10, 12), 0.9));
}

void chosenBadge(QPainter &p)
{
    badge(p, QColor(0x1f, 0x8a, 0x8f));
    // A pencil, slanting up to the right.
    QPainterPath pencil;
    pencil.moveTo(0, -1.7);
    pencil.lineTo(8.0, -1.7);
    pencil.lineTo(8.0, 1.7);
    pencil.lineTo(0, 1.7);
    pencil.lineTo(-3.4, 0);
    pencil.closeSubpath();
    QTransform place;
    place.translate(9.0, 15.0);
    place.rotate(-45);
    place.translate(-1.0, 0);
    const QPainterPath body = place.map(pencil);
    softShadow(p, body, QPointF(0.5, 0.7), 0.5, QColor(0, 0, 0, 110));
    p.fillPath(body, Qt::white);
    QPainterPath band;
    band.addRect(QRectF(5.4, -1.7, 0.9, 3.4));
    p.fillPath(place.map(band), QColor(0x1f, 0x8a, 0x8f));
    QPainterPath lead;
    lead.moveTo(-3.4, 0);
    lead.lineTo(-1.9, -0.75);
    lead.lineTo(-1.9, 0.75);
    lead.closeSubpath();
    p.fillPath(place.map(lead), QColor(30, 30, 36));
    p.strokePath(body, QPen(QColor(10, 60, 64), 0.5));
}

} // namespace Families
