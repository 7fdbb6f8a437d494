#pragma once
// Drawing helpers shared by every family of pictures. Everything is written
// in points; the painter is already scaled to the picture's density, and the
// helpers that work pixel by pixel read that scale from the painter, so the
// 2x pictures are drawn again, never enlarged.
//
// The light comes from the top left everywhere: highlights sit up and to
// the left, shadows fall down and to the right.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <functional>

class QPainter;

namespace Paint {

// Where the light comes from, in the picture's plane plus a height (z
// towards the viewer), normalised.
struct Vec3
{
    double x, y, z;
};
Vec3 lightDirection();

// Colours in linear light, so shading and averaging behave like light.
struct Linear
{
    double r = 0, g = 0, b = 0;
};
Linear toLinear(const QColor &colour);
QColor fromLinear(const Linear &colour, double alpha = 1.0);
// `colour` with its lightness moved by `amount` (-1 black .. +1 white).
QColor shade(const QColor &colour, double amount);

// Density (pixels per point) the painter draws at.
qreal scaleOf(const QPainter &painter);

// Draws pixels computed one by one. `pixel` gets a point of the picture
// (in points) and returns false where nothing is drawn, else sets a colour
// in linear light; `samples`² points are averaged per pixel, so edges come
// out smooth at any density.
using PixelFunction = std::function<bool(QPointF point, Linear &colour)>;
void drawPixels(QPainter &painter, int samples, const PixelFunction &pixel);

// A glossy sphere (pawns, pegs, cartoon heads): lit from the top left, a
// sharp specular spot, a soft bounce on the lower right and a darker rim.
struct Gloss
{
    double ambient = 0.30;
    double diffuse = 0.80;
    double specular = 0.85;
    double shininess = 70;
    double sheen = 0.10;      // broad soft highlight
    double rimDarkening = 0.35;
    double bounce = 0.18;     // light coming back from the board
};
void drawSphere(QPainter &painter, QPointF centre, double radius, const QColor &base, const Gloss &gloss = {});
// The colour a sphere of `base` shows at `point` (linear), false outside;
// for shapes drawn over a sphere that must follow its shading.
bool sphereColour(QPointF point, QPointF centre, double radius, const Linear &base, const Gloss &gloss, Linear &out);

// Soft shadow cast by a shape: the shape moved by `offset`, blurred by
// `blur` points, in `colour`.
void softShadow(QPainter &painter, const QPainterPath &shape, QPointF offset, double blur, const QColor &colour);
// Shading inside a shape as seen in a recess: the outside of the shape,
// moved by `offset` and blurred, drawn only inside the shape. With a dark
// colour and an offset down-right it is the shadow of the upper-left wall;
// with a light colour and an offset up-left, the lit lower-right lip.
void innerShade(QPainter &painter, const QPainterPath &shape, QPointF offset, double blur, const QColor &colour);
// A recessed well, and the bevelled edge of a raised slab (drawn over the
// slab), both lit from the top left.
void recess(QPainter &painter, const QPainterPath &shape, double depth);
void bevel(QPainter &painter, const QPainterPath &shape, double height);

// Value noise in 0..1 from a fixed seed: the same everywhere, every time.
double noise(double x, double y, quint32 seed);
// Several octaves of it, also in 0..1.
double fractalNoise(double x, double y, quint32 seed, int octaves);

// Text as a path, from the one font file the art uses; the baseline starts at
// (0, 0). `pixelSize` is the em size in points.
QPainterPath textPath(const QString &text, double pixelSize);
// The same, moved so that its ink box is centred on `centre`.
QPainterPath centredText(const QString &text, double pixelSize, QPointF centre);
// A path's ink centred on a point.
QPainterPath centred(const QPainterPath &path, QPointF centre);

// The white sign with a dark outline and a small shadow that letters and
// symbols share, so they read on any pawn colour.
void drawSign(QPainter &painter, const QPainterPath &sign, double outline);

} // namespace Paint
