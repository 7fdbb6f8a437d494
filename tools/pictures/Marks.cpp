// The program's icon and the credit logo of the About window.
#include "Families.h"
#include "Paint.h"

#include <QPainter>
#include <QPainterPath>

using namespace Paint;

namespace Families {

namespace {

QPainterPath rounded(const QRectF &r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Draws a family's picture of `size` points at `at`, `factor` times its size.
template<typename Draw>
void placed(QPainter &p, QPointF at, double factor, Draw draw)
{
    p.save();
    p.translate(at);
    p.scale(factor, factor);
    draw();
    p.restore();
}

} // namespace

void appIcon(QPainter &p)
{
    // A small board: the secret row with its cover lifted off one end, two
    // rows played with their pegs.
    const QRectF board(8, 8, 112, 112);
    const QPainterPath shape = rounded(board, 22);
    softShadow(p, shape, QPointF(1.0, 1.8), 1.8, QColor(0, 0, 0, 110));
    const QColor surface = skinColour(1);
    QLinearGradient fill(board.topLeft(), board.bottomRight());
    fill.setColorAt(0, shade(surface, 0.12));
    fill.setColorAt(1, shade(surface, -0.12));
    p.fillPath(shape, fill);
    bevel(p, shape, 2.2);

    recess(p, rounded(QRectF(17, 22, 94, 30), 13), 2.4);
    const int secret[4] = {1, 2, 0, 3};
    for (int i = 0; i < 4; ++i)
        placed(p, QPointF(20 + 22 * i, 26), 1.0, [&] { colourPawn(p, secret[i]); });

    recess(p, rounded(QRectF(17, 60, 94, 52), 10), 1.4);
    const int rows[2][3] = {{4, 2, 5}, {1, 0, 2}};
    for (int r = 0; r < 2; ++r) {
        const double y = 63 + 24 * r;
        for (int i = 0; i < 3; ++i)
            placed(p, QPointF(46 + 21 * i, y), 1.0, [&] { colourPawn(p, rows[r][i]); });
    }
    const bool pegs[2][4] = {{true, false, false, true}, {true, true, true, false}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 4; ++k) {
            const QPointF at(20 + 10 * (k % 2), 64 + 24 * r + 10 * (k / 2));
            if (r == 0 && k == 3)
                placed(p, at, 1.0, [&] { pegHole(p); });
            else
                placed(p, at, 1.0, [&] { peg(p, pegs[r][k]); });
        }

    // The cover, lifted and tilted off the right end of the secret.
    p.save();
    p.translate(61, 15);
    p.rotate(-11);
    p.scale(0.36, 0.36);
    softShadow(p, rounded(QRectF(0, 0, 165, 60), 9), QPointF(4, 16), 6, QColor(0, 0, 0, 120));
    cover(p, 1);
    p.restore();
}

void logo(QPainter &p, bool darkAppearance)
{
    const QColor ink = darkAppearance ? QColor(232, 232, 238) : QColor(38, 38, 46);
    // A pawn glyph: a disc with its highlight cut out, in the ink colour.
    QPainterPath mark;
    mark.addEllipse(QPointF(11, 11), 8.5, 8.5);
    QPainterPath spot;
    spot.addEllipse(QPointF(8.2, 8.0), 2.6, 2.2);
    p.fillPath(mark.subtracted(spot), ink);
    QPainterPath words = textPath(QStringLiteral("built with Qt"), 14);
    words.translate(25 - words.boundingRect().left(), 16);
    p.fillPath(words, ink);
}

} // namespace Families
