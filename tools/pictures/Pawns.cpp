// The pawns: glossy colour spheres, the letter and symbol layers laid on
// them, the cartoon faces and the many-colour icon.
#include "Families.h"
#include "Paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cmath>

using namespace Paint;

namespace Families {

namespace {

const QPointF PawnCentre(11, 11);
constexpr double PawnRadius = 9.6;

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath ellipse(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

// Points on a circle, the first straight up.
QPainterPath regular(int corners, double outer, double inner)
{
    QPolygonF points;
    const int n = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        const double r = (inner > 0 && i % 2) ? inner : outer;
        const double a = -M_PI / 2 + 2 * M_PI * i / n;
        points << QPointF(r * std::cos(a), r * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath plus(double length, double thickness)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(QRectF(-length / 2, -thickness / 2, length, thickness));
    path.addRect(QRectF(-thickness / 2, -length / 2, thickness, length));
    return path.simplified();
}

QPainterPath heart()
{
    QPainterPath path;
    path.moveTo(0, 5.6);
    path.cubicTo(-3.2, 3.0, -6.4, 0.6, -6.4, -2.2);
    path.cubicTo(-6.4, -4.6, -4.6, -5.9, -3.1, -5.9);
    path.cubicTo(-1.6, -5.9, -0.5, -5.0, 0, -3.7);
    path.cubicTo(0.5, -5.0, 1.6, -5.9, 3.1, -5.9);
    path.cubicTo(4.6, -5.9, 6.4, -4.6, 6.4, -2.2);
    path.cubicTo(6.4, 0.6, 3.2, 3.0, 0, 5.6);
    path.closeSubpath();
    return path;
}

QPainterPath crescent()
{
    return circle(QPointF(0, 0), 6.2).subtracted(circle(QPointF(3.0, -1.9), 5.0));
}

QPainterPath drop()
{
    QPainterPath path;
    path.moveTo(0, -6.6);
    path.cubicTo(1.8, -3.6, 5.0, -0.6, 5.0, 2.2);
    path.cubicTo(5.0, 5.0, 2.7, 6.6, 0, 6.6);
    path.cubicTo(-2.7, 6.6, -5.0, 5.0, -5.0, 2.2);
    path.cubicTo(-5.0, -0.6, -1.8, -3.6, 0, -6.6);
    path.closeSubpath();
    return path;
}

QPainterPath symbolPath(int colour)
{
    switch (colour) {
    case 0: return circle(QPointF(0, 0), 5.6);
    case 1: {
        QPainterPath path;
        path.addRoundedRect(QRectF(-5.2, -5.2, 10.4, 10.4), 1.0, 1.0);
        return path;
    }
    case 2: return regular(3, 6.8, 0);
    case 3: return polygon({{0, -6.8}, {5.6, 0}, {0, 6.8}, {-5.6, 0}});
    case 4: return regular(5, 7.0, 2.9);
    case 5: return heart();
    case 6: return QTransform().rotate(45).map(plus(13.0, 3.6));
    case 7: return plus(12.4, 3.8);
    case 8: return crescent();
    case 9: return polygon({{1.6, -7.0}, {-4.4, 1.0}, {-0.4, 1.0}, {-1.8, 7.0}, {4.4, -1.4}, {0.4, -1.4}});
    case 10: return drop();
    default: return regular(6, 6.4, 0);
    }
}

void pawnShadow(QPainter &p, QPointF centre, double radius)
{
    softShadow(p, circle(centre, radius), QPointF(0.5, 0.7), 0.6, QColor(0, 0, 0, 100));
}

// A face's eye: white, dark outline, pupil looking a little down and a glint.
void eye(QPainter &p, QPointF at, double rx, double ry)
{
    const QPainterPath white = ellipse(at, rx, ry);
    p.fillPath(white, QColor(250, 250, 246));
    p.strokePath(white, QPen(QColor(25, 22, 30), 0.45));
    const double r = std::min(rx, ry) * 0.62;
    const QPointF pupil = at + QPointF(rx * 0.18, ry * 0.22);
    p.fillPath(circle(pupil, r), QColor(20, 18, 26));
    p.fillPath(circle(pupil + QPointF(-r * 0.4, -r * 0.45), r * 0.38), Qt::white);
}

QPen line(const QColor &colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

const QColor Ink(28, 22, 30);
const QColor MouthRed(120, 28, 40);

void smile(QPainter &p, QPointF centre, double halfWidth, double depth)
{
    QPainterPath mouth;
    mouth.moveTo(centre + QPointF(-halfWidth, 0));
    mouth.quadTo(centre + QPointF(0, depth * 2), centre + QPointF(halfWidth, 0));
    p.strokePath(mouth, line(Ink, 0.8));
}

void openMouth(QPainter &p, QPointF centre, double halfWidth, double depth)
{
    QPainterPath mouth;
    mouth.moveTo(centre + QPointF(-halfWidth, 0));
    mouth.quadTo(centre + QPointF(0, -0.6), centre + QPointF(halfWidth, 0));
    mouth.quadTo(centre + QPointF(0, depth * 2), centre + QPointF(-halfWidth, 0));
    mouth.closeSubpath();
    p.fillPath(mouth, MouthRed);
    p.strokePath(mouth, line(Ink, 0.55));
}

// What each cartoon has before its head is drawn (behind it) and after.
void featureBehind(QPainter &p, int colour, const QColor &body)
{
    const QPen edge = line(shade(body, -0.6), 0.6);
    switch (colour) {
    case 0: // cat ears
        for (double side : {-1.0, 1.0}) {
            const QPainterPath ear = polygon({{11 + side * 8.4, 10}, {11 + side * 7.0, 2.2}, {11 + side * 2.0, 5.4}});
            p.fillPath(ear, shade(body, -0.1));
            p.strokePath(ear, edge);
            p.fillPath(polygon({{11 + side * 7.2, 7.6}, {11 + side * 6.6, 4.0}, {11 + side * 4.2, 5.8}}),
                       QColor(240, 160, 170));
        }
        break;
    case 1: // antennae
        for (double side : {-1.0, 1.0}) {
            QPainterPath stalk;
            stalk.moveTo(11 + side * 2.6, 5.0);
            stalk.quadTo(11 + side * 3.4, 2.6, 11 + side * 5.4, 2.5);
            p.strokePath(stalk, line(shade(body, -0.55), 0.8));
            p.fillPath(circle(QPointF(11 + side * 5.6, 2.6), 1.2), QColor(250, 214, 80));
            p.strokePath(circle(QPointF(11 + side * 5.6, 2.6), 1.2), line(Ink, 0.4));
        }
        break;
    case 3: // frog: eyes on domes
        for (double side : {-1.0, 1.0}) {
            const QPainterPath dome = circle(QPointF(11 + side * 3.9, 6.0), 3.3);
            p.fillPath(dome, body);
            p.strokePath(dome, edge);
        }
        break;
    case 4: // bear ears
        for (double side : {-1.0, 1.0}) {
            const QPointF at(11 + side * 6.6, 5.0);
            p.fillPath(circle(at, 2.8), shade(body, -0.05));
            p.strokePath(circle(at, 2.8), edge);
            p.fillPath(circle(at, 1.5), shade(body, -0.45));
        }
        break;
    case 11: { // sprout
        QPainterPath stem;
        stem.moveTo(11, 4.4);
        stem.quadTo(11.2, 3.0, 10.8, 2.6);
        p.strokePath(stem, line(QColor(70, 110, 30), 0.8));
        for (double side : {-1.0, 1.0}) {
            QPainterPath leaf;
            leaf.moveTo(10.8, 2.8);
            leaf.quadTo(10.8 + side * 2.2, 0.8, 10.8 + side * 4.6, 2.0);
            leaf.quadTo(10.8 + side * 2.6, 4.0, 10.8, 2.8);
            p.fillPath(leaf, QColor(96, 170, 48));
            p.strokePath(leaf, line(QColor(50, 90, 24), 0.45));
        }
        break;
    }
    default:
        break;
    }
}

void face(QPainter &p, int colour, const QColor &body)
{
    const QColor cheek(240, 120, 130, 90);
    switch (colour) {
    case 0: // cat
        eye(p, {8.0, 11.2}, 1.9, 2.3);
        eye(p, {14.0, 11.2}, 1.9, 2.3);
        p.fillPath(polygon({{10.2, 14.4}, {11.8, 14.4}, {11, 15.3}}), QColor(240, 150, 160));
        {
            QPainterPath w;
            w.moveTo(8.9, 15.6);
            w.quadTo(9.9, 17.0, 11, 15.4);
            w.quadTo(12.1, 17.0, 13.1, 15.6);
            p.strokePath(w, line(Ink, 0.6));
        }
        break;
    case 1: // antennae, surprised
        eye(p, {8.0, 10.6}, 2.0, 2.4);
        eye(p, {14.0, 10.6}, 2.0, 2.4);
        p.fillPath(ellipse({11, 16.0}, 1.5, 1.8), MouthRed);
        p.strokePath(ellipse({11, 16.0}, 1.5, 1.8), line(Ink, 0.55));
        break;
    case 2: { // party hat, big grin
        const QPainterPath hat = polygon({{11.8, 1.6}, {6.6, 6.0}, {15.8, 5.2}});
        p.fillPath(hat, QColor(60, 120, 210));
        p.save();
        p.setClipPath(hat);
        for (int s = 0; s < 3; ++s)
            p.fillRect(QRectF(0, 2.4 + 1.4 * s, 22, 0.6), QColor(255, 255, 255, 220));
        p.restore();
        p.strokePath(hat, line(Ink, 0.45));
        p.fillPath(circle({11.8, 1.9}, 0.9), QColor(235, 70, 80));
        eye(p, {8.1, 10.8}, 1.9, 2.3);
        eye(p, {13.9, 10.8}, 1.9, 2.3);
        openMouth(p, {11, 14.6}, 3.6, 2.0);
        break;
    }
    case 3: // frog
        eye(p, {7.1, 6.2}, 1.9, 2.0);
        eye(p, {14.9, 6.2}, 1.9, 2.0);
        smile(p, {11, 13.4}, 5.4, 1.3);
        p.fillPath(circle({9.6, 11.2}, 0.35), Ink);
        p.fillPath(circle({12.4, 11.2}, 0.35), Ink);
        break;
    case 4: // bear
        eye(p, {8.0, 10.4}, 1.7, 2.0);
        eye(p, {14.0, 10.4}, 1.7, 2.0);
        p.fillPath(ellipse({11, 15.2}, 3.3, 2.5), shade(body, 0.45));
        p.fillPath(ellipse({11, 14.3}, 1.3, 0.9), Ink);
        smile(p, {11, 15.6}, 1.3, 0.6);
        break;
    case 5: // one big eye
        eye(p, {11, 10.6}, 3.3, 3.5);
        {
            QPainterPath mouth;
            mouth.moveTo(8.2, 16.0);
            mouth.quadTo(11, 17.6, 13.8, 16.0);
            p.strokePath(mouth, line(Ink, 0.8));
            p.fillPath(polygon({{10.2, 16.5}, {11.6, 16.6}, {10.9, 17.9}}), Qt::white);
        }
        break;
    case 6: // glasses
        eye(p, {8.0, 11.0}, 1.6, 1.8);
        eye(p, {14.0, 11.0}, 1.6, 1.8);
        p.strokePath(circle({8.0, 11.0}, 2.8), line(Ink, 0.75));
        p.strokePath(circle({14.0, 11.0}, 2.8), line(Ink, 0.75));
        {
            QPainterPath bridge;
            bridge.moveTo(10.6, 10.4);
            bridge.quadTo(11, 9.8, 11.4, 10.4);
            p.strokePath(bridge, line(Ink, 0.7));
        }
        smile(p, {11, 15.6}, 2.4, 0.9);
        break;
    case 7: { // fangs and frown brows, drawn light on the dark body
        const QColor light(230, 226, 236);
        eye(p, {8.0, 11.4}, 1.9, 2.2);
        eye(p, {14.0, 11.4}, 1.9, 2.2);
        p.strokePath(polygon({{5.8, 7.6}, {9.8, 8.9}}), line(light, 0.9));
        p.strokePath(polygon({{16.2, 7.6}, {12.2, 8.9}}), line(light, 0.9));
        QPainterPath mouth;
        mouth.moveTo(7.6, 15.0);
        mouth.quadTo(11, 17.8, 14.4, 15.0);
        mouth.closeSubpath();
        p.fillPath(mouth, MouthRed);
        p.fillPath(polygon({{8.9, 15.4}, {10.2, 15.7}, {9.6, 17.4}}), Qt::white);
        p.fillPath(polygon({{13.1, 15.4}, {11.8, 15.7}, {12.4, 17.4}}), Qt::white);
        p.strokePath(mouth, line(light, 0.45));
        break;
    }
    case 8: { // bow and lashes
        eye(p, {8.0, 11.0}, 1.9, 2.2);
        eye(p, {14.0, 11.0}, 1.9, 2.2);
        for (double side : {-1.0, 1.0})
            for (int l = 0; l < 2; ++l) {
                QPainterPath lash;
                const QPointF from(11 + side * (3.8 + 1.2 * l), 8.9 - 0.1 * l);
                lash.moveTo(from);
                lash.lineTo(from + QPointF(side * 0.7, -0.9));
                p.strokePath(lash, line(Ink, 0.45));
            }
        p.fillPath(ellipse({6.2, 14.6}, 1.4, 0.9), cheek);
        p.fillPath(ellipse({15.8, 14.6}, 1.4, 0.9), cheek);
        smile(p, {11, 15.4}, 1.8, 0.8);
        const QColor ribbon(200, 40, 120);
        const QPainterPath bow = polygon({{15.2, 4.6}, {12.4, 2.2}, {12.8, 6.2}})
                                     .united(polygon({{15.2, 4.6}, {18.4, 2.4}, {18.0, 6.6}}));
        p.fillPath(bow, ribbon);
        p.strokePath(bow, line(Ink, 0.4));
        p.fillPath(circle({15.2, 4.5}, 1.0), shade(ribbon, -0.3));
        break;
    }
    case 9: // tongue out
        eye(p, {8.0, 10.8}, 1.9, 2.3);
        eye(p, {14.0, 10.8}, 1.9, 2.3);
        smile(p, {11, 14.6}, 3.2, 0.9);
        {
            const QPainterPath tongue = ellipse({12.0, 16.3}, 1.5, 1.8).subtracted(
                QPainterPath([] {
                    QPainterPath r;
                    r.addRect(QRectF(9, 13, 6, 2.0));
                    return r;
                }()));
            p.fillPath(tongue, QColor(236, 96, 120));
            p.strokePath(tongue, line(Ink, 0.45));
        }
        break;
    case 10: { // moustache
        eye(p, {8.0, 10.2}, 1.8, 2.2);
        eye(p, {14.0, 10.2}, 1.8, 2.2);
        p.fillPath(ellipse({11, 13.6}, 1.4, 1.0), shade(body, -0.35));
        QPainterPath tache;
        tache.moveTo(11, 14.6);
        tache.cubicTo(9.5, 13.8, 7.0, 14.0, 5.6, 15.4);
        tache.cubicTo(7.0, 15.2, 7.6, 17.2, 11, 15.6);
        tache.cubicTo(14.4, 17.2, 15.0, 15.2, 16.4, 15.4);
        tache.cubicTo(15.0, 14.0, 12.5, 13.8, 11, 14.6);
        p.fillPath(tache, QColor(40, 24, 16));
        break;
    }
    default: // sprout and freckles
        eye(p, {8.0, 10.8}, 1.9, 2.3);
        eye(p, {14.0, 10.8}, 1.9, 2.3);
        for (const QPointF &f : {QPointF(5.8, 14.0), QPointF(6.9, 14.9), QPointF(5.6, 15.4), QPointF(16.2, 14.0),
                                 QPointF(15.1, 14.9), QPointF(16.4, 15.4)})
            p.fillPath(circle(f, 0.38), QColor(110, 80, 30));
        smile(p, {11, 15.2}, 2.2, 1.0);
        break;
    }
}

} // namespace

QColor pawnColour(int colour)
{
    static const QColor colours[ColourCount] = {
        QColor(0xcb, 0x33, 0x2d), // A red
        QColor(0x2c, 0x62, 0xc4), // B blue
        QColor(0xf2, 0xc6, 0x2a), // C yellow
        QColor(0x2d, 0x95, 0x49), // D green
        QColor(0xee, 0x7b, 0x1c), // E orange
        QColor(0x7e, 0x46, 0xb3), // F violet
        QColor(0xf2, 0xf0, 0xea), // G white
        QColor(0x2a, 0x2a, 0x30), // H black
        QColor(0xf0, 0x8f, 0xba), // I pink
        QColor(0x2c, 0xb9, 0xd0), // J cyan
        QColor(0x8d, 0x58, 0x30), // K brown
        QColor(0xa5, 0xd2, 0x3a), // L lime
    };
    return colours[colour];
}

void colourPawn(QPainter &p, int colour)
{
    pawnShadow(p, PawnCentre, PawnRadius);
    drawSphere(p, PawnCentre, PawnRadius, pawnColour(colour));
}

void letter(QPainter &p, int colour)
{
    drawSign(p, centredText(QString(QChar(u'A' + colour)), 15.5, PawnCentre), 1.15);
}

void symbol(QPainter &p, int colour)
{
    drawSign(p, centred(symbolPath(colour), PawnCentre), 1.15);
}

void cartoon(QPainter &p, int colour)
{
    const QColor body = pawnColour(colour);
    const QPointF centre(11, 11.6);
    const double radius = 8.6;
    pawnShadow(p, centre, radius);
    featureBehind(p, colour, body);
    Gloss matte;
    matte.specular = 0.35;
    matte.shininess = 30;
    drawSphere(p, centre, radius, body, matte);
    p.strokePath(circle(centre, radius - 0.3), line(shade(body, -0.6), 0.6));
    face(p, colour, body);
}

void multiColour(QPainter &p)
{
    const QPointF centre(8, 8);
    const double radius = 6.9;
    softShadow(p, circle(centre, radius), QPointF(0.4, 0.5), 0.4, QColor(0, 0, 0, 90));
    Linear colours[ColourCount];
    for (int c = 0; c < ColourCount; ++c)
        colours[c] = toLinear(pawnColour(c));
    const Gloss gloss;
    drawPixels(p, 4, [&](QPointF at, Linear &out) {
        double angle = std::atan2(at.x() - centre.x(), centre.y() - at.y());
        if (angle < 0)
            angle += 2 * M_PI;
        const int sector = std::min(ColourCount - 1, int(angle / (2 * M_PI) * ColourCount));
        return sphereColour(at, centre, radius, colours[sector], gloss, out);
    });
}

} // namespace Families
