#include "Paint.h"

#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace Paint {

namespace {

double decode(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double encode(double c)
{
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

Vec3 normalised(Vec3 v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

double dot(const Vec3 &a, const Vec3 &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The painter's device size in pixels.
QSize deviceSize(const QPainter &painter)
{
    return QSize(painter.device()->width(), painter.device()->height());
}

// Pixels of the device that a shape, moved and blurred, can touch.
QRect reach(const QPainter &painter, const QPainterPath &shape, double marginPoints)
{
    const qreal margin = marginPoints * scaleOf(painter) + 2;
    const QRectF box = painter.worldTransform().mapRect(shape.boundingRect()).adjusted(-margin, -margin, margin, margin);
    return box.toAlignedRect().intersected(QRect(QPoint(0, 0), deviceSize(painter)));
}

// Coverage of a shape (0..255) over one area of the device.
QImage coverage(const QPainter &painter, const QPainterPath &shape, const QRect &area)
{
    QImage mask(area.size(), QImage::Format_Alpha8);
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-area.topLeft());
    p.setTransform(painter.worldTransform(), true);
    p.fillPath(shape, Qt::black);
    return mask;
}

// One box blur along the rows, then one along the columns, each keeping a
// running sum.
void boxBlur(QImage &mask, int radius)
{
    const int w = mask.width();
    const int h = mask.height();
    const qsizetype stride = mask.bytesPerLine();
    uchar *bits = mask.bits();
    const int span = 2 * radius + 1;
    std::vector<int> line(w);
    for (int y = 0; y < h; ++y) {
        uchar *row = bits + y * stride;
        std::copy(row, row + w, line.begin());
        int sum = 0;
        for (int k = -radius; k <= radius; ++k)
            sum += line[std::clamp(k, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            row[x] = uchar(sum / span);
            sum += line[std::min(x + radius + 1, w - 1)] - line[std::max(x - radius, 0)];
        }
    }
    const QImage source = mask.copy();
    const uchar *src = source.constBits();
    std::vector<int> sums(w, 0);
    for (int k = -radius; k <= radius; ++k) {
        const uchar *row = src + std::clamp(k, 0, h - 1) * stride;
        for (int x = 0; x < w; ++x)
            sums[x] += row[x];
    }
    for (int y = 0; y < h; ++y) {
        uchar *out = bits + y * stride;
        const uchar *leaving = src + std::max(y - radius, 0) * stride;
        const uchar *entering = src + std::min(y + radius + 1, h - 1) * stride;
        for (int x = 0; x < w; ++x) {
            out[x] = uchar(sums[x] / span);
            sums[x] += entering[x] - leaving[x];
        }
    }
}

int blurRadius(double blurPoints, qreal scale)
{
    return int(std::lround(blurPoints * scale * 0.6));
}

// Three box passes come close to a Gaussian of about `blur` points.
void blur(QImage &mask, double blurPoints, qreal scale)
{
    const int radius = blurRadius(blurPoints, scale);
    if (radius < 1)
        return;
    for (int pass = 0; pass < 3; ++pass)
        boxBlur(mask, radius);
}

// Draws a mask in one colour, straight onto the device's pixels at `at`.
void drawMask(QPainter &painter, const QImage &mask, QPoint at, const QColor &colour)
{
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    const int r = colour.red();
    const int g = colour.green();
    const int b = colour.blue();
    const int a = colour.alpha();
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *m = mask.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(tinted.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            out[x] = qPremultiply(qRgba(r, g, b, (m[x] * a + 127) / 255));
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(at, tinted);
    painter.restore();
}

} // namespace

Vec3 lightDirection()
{
    return normalised({-0.55, -0.75, 1.0});
}

Linear toLinear(const QColor &colour)
{
    return {decode(colour.redF()), decode(colour.greenF()), decode(colour.blueF())};
}

QColor fromLinear(const Linear &colour, double alpha)
{
    return QColor::fromRgbF(float(encode(colour.r)), float(encode(colour.g)), float(encode(colour.b)),
                            float(std::clamp(alpha, 0.0, 1.0)));
}

QColor shade(const QColor &colour, double amount)
{
    const Linear c = toLinear(colour);
    const auto move = [amount](double v) { return amount >= 0 ? v + (1 - v) * amount : v * (1 + amount); };
    return fromLinear({move(c.r), move(c.g), move(c.b)}, colour.alphaF());
}

qreal scaleOf(const QPainter &painter)
{
    return painter.worldTransform().m11();
}

void drawPixels(QPainter &painter, int samples, const PixelFunction &pixel)
{
    const QSize size = deviceSize(painter);
    const QTransform toPoints = painter.worldTransform().inverted();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const double n = double(samples) * samples;
    for (int py = 0; py < size.height(); ++py) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < size.width(); ++px) {
            Linear sum;
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const QPointF at = toPoints.map(QPointF(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples));
                    Linear c;
                    if (!pixel(at, c))
                        continue;
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                    ++covered;
                }
            if (covered == 0) {
                out[px] = 0;
                continue;
            }
            const QColor c = fromLinear({sum.r / covered, sum.g / covered, sum.b / covered}, covered / n);
            out[px] = qPremultiply(c.rgba());
        }
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(0, 0, image);
    painter.restore();
}

bool sphereColour(QPointF point, QPointF centre, double radius, const Linear &base, const Gloss &gloss, Linear &out)
{
    const double dx = (point.x() - centre.x()) / radius;
    const double dy = (point.y() - centre.y()) / radius;
    const double d2 = dx * dx + dy * dy;
    if (d2 > 1.0)
        return false;
    const Vec3 n{dx, dy, std::sqrt(1.0 - d2)};
    const Vec3 light = lightDirection();
    const double diffuse = std::max(0.0, dot(n, light));
    const Vec3 half = normalised({light.x, light.y, light.z + 1.0});
    const double nh = std::max(0.0, dot(n, half));
    const double spot = gloss.specular * std::pow(nh, gloss.shininess);
    const double sheen = gloss.sheen * std::pow(nh, 6.0);
    const Vec3 fromBoard = normalised({0.6, 0.8, -0.15});
    const double bounce = gloss.bounce * std::pow(std::max(0.0, dot(n, fromBoard)), 2.0);
    const double rim = 1.0 - gloss.rimDarkening * std::pow(1.0 - n.z, 2.5);
    const double k = (gloss.ambient + gloss.diffuse * diffuse + bounce) * rim;
    out.r = base.r * k + spot + sheen;
    out.g = base.g * k + spot + sheen;
    out.b = base.b * k + spot + sheen;
    return true;
}

void drawSphere(QPainter &painter, QPointF centre, double radius, const QColor &base, const Gloss &gloss)
{
    const Linear b = toLinear(base);
    drawPixels(painter, 4, [&](QPointF at, Linear &c) { return sphereColour(at, centre, radius, b, gloss, c); });
}

void softShadow(QPainter &painter, const QPainterPath &shape, QPointF offset, double blurPoints, const QColor &colour)
{
    const QPainterPath moved = shape.translated(offset);
    const QRect area = reach(painter, moved, blurPoints * 2);
    if (area.isEmpty())
        return;
    QImage mask = coverage(painter, moved, area);
    blur(mask, blurPoints, scaleOf(painter));
    drawMask(painter, mask, area.topLeft(), colour);
}

void innerShade(QPainter &painter, const QPainterPath &shape, QPointF offset, double blurPoints, const QColor &colour)
{
    const QRect area = reach(painter, shape, 0);
    if (area.isEmpty())
        return;
    // The outside is worked out over a wider area, so the blur sees what lies
    // beyond the shape's edge.
    const int margin = 3 * blurRadius(blurPoints, scaleOf(painter)) + 1;
    const QRect wide = area.adjusted(-margin, -margin, margin, margin);
    QImage outside = coverage(painter, shape.translated(offset), wide);
    for (int y = 0; y < outside.height(); ++y) {
        uchar *o = outside.scanLine(y);
        for (int x = 0; x < outside.width(); ++x)
            o[x] = uchar(255 - o[x]);
    }
    blur(outside, blurPoints, scaleOf(painter));
    QImage inside = coverage(painter, shape, area);
    for (int y = 0; y < inside.height(); ++y) {
        uchar *in = inside.scanLine(y);
        const uchar *o = outside.constScanLine(y + margin) + margin;
        for (int x = 0; x < inside.width(); ++x)
            in[x] = uchar((o[x] * in[x] + 127) / 255);
    }
    drawMask(painter, inside, area.topLeft(), colour);
}

void recess(QPainter &painter, const QPainterPath &shape, double depth)
{
    painter.fillPath(shape, QColor(0, 0, 0, 22));
    innerShade(painter, shape, QPointF(depth, depth * 1.2), depth * 1.1, QColor(0, 0, 0, 120));
    innerShade(painter, shape, QPointF(-depth * 0.5, -depth * 0.6), depth * 0.5, QColor(255, 255, 255, 70));
}

void bevel(QPainter &painter, const QPainterPath &shape, double height)
{
    innerShade(painter, shape, QPointF(height * 0.7, height * 0.8), height * 0.6, QColor(255, 255, 255, 90));
    innerShade(painter, shape, QPointF(-height * 0.7, -height * 0.8), height * 0.6, QColor(0, 0, 0, 80));
}

double noise(double x, double y, quint32 seed)
{
    const auto hash = [seed](qint64 ix, qint64 iy) {
        quint32 h = quint32(ix) * 0x8da6b343u ^ quint32(iy) * 0xd8163841u ^ seed * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return (h & 0xffffff) / double(0xffffff);
    };
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = qint64(fx);
    const auto iy = qint64(fy);
    const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = hash(ix, iy) + (hash(ix + 1, iy) - hash(ix, iy)) * tx;
    const double bottom = hash(ix, iy + 1) + (hash(ix + 1, iy + 1) - hash(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double fractalNoise(double x, double y, quint32 seed, int octaves)
{
    double sum = 0, amplitude = 1, total = 0, frequency = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * noise(x * frequency, y * frequency, seed + quint32(o) * 101u);
        total += amplitude;
        amplitude *= 0.5;
        frequency *= 2.0;
    }
    return sum / total;
}

QPainterPath textPath(const QString &text, double pixelSize)
{
    const QRawFont font(QStringLiteral(KOLVENDA_FONT_FILE), pixelSize);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QPainterPath path;
    QPointF pen;
    for (int i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    return path;
}

QPainterPath centred(const QPainterPath &path, QPointF centre)
{
    return path.translated(centre - path.boundingRect().center());
}

QPainterPath centredText(const QString &text, double pixelSize, QPointF centre)
{
    return centred(textPath(text, pixelSize), centre);
}

void drawSign(QPainter &painter, const QPainterPath &sign, double outline)
{
    const QColor ink(34, 30, 38);
    softShadow(painter, sign, QPointF(0.5, 0.7), 0.6, QColor(0, 0, 0, 110));
    QPen pen(ink, outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(sign, pen);
    QLinearGradient fill(sign.boundingRect().topLeft(), sign.boundingRect().bottomRight());
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(226, 228, 234));
    painter.fillPath(sign, fill);
}

} // namespace Paint
