#include "ContactSheet.h"
#include "Paint.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int SheetWidth = 3300;
constexpr int Gap = 16;
constexpr int LabelHeight = 16;
const QColor Paper(58, 60, 66);
const QColor Label(220, 222, 228);

void checkerboard(QPainter &p, const QRect &area)
{
    p.fillRect(area, QColor(200, 200, 204));
    for (int y = area.top(); y < area.bottom(); y += 6)
        for (int x = area.left() + ((y - area.top()) / 6 % 2) * 6; x < area.right(); x += 12)
            p.fillRect(QRect(x, y, 6, 6).intersected(area), QColor(168, 168, 174));
}

void label(QPainter &p, const QString &text, QPointF baseline, double size)
{
    p.fillPath(Paint::textPath(text, size).translated(baseline), Label);
}

// Lays tiles out in rows; returns the height used.
int tiles(QPainter *p, int top, const std::vector<Art> &arts, const QMap<QString, Rendered> &pictures, bool twice)
{
    int x = Gap;
    int y = top;
    int rowHeight = 0;
    for (const Art &art : arts) {
        const QImage &image = twice ? pictures[art.name].two : pictures[art.name].one;
        const int w = std::max(image.width(), 90);
        if (x + w > SheetWidth - Gap) {
            x = Gap;
            y += rowHeight + LabelHeight + Gap;
            rowHeight = 0;
        }
        if (p) {
            const QRect area(x, y, image.width(), image.height());
            checkerboard(*p, area);
            p->drawImage(area.topLeft(), image);
            label(*p, art.name, QPointF(x, y + image.height() + 12), 10);
        }
        x += w + Gap;
        rowHeight = std::max(rowHeight, image.height());
    }
    return y + rowHeight + LabelHeight + Gap - top;
}

// One sprite placed by its centre, as the board places them.
void sprite(QPainter &p, const QMap<QString, Rendered> &pictures, const QString &name, int scale, QPointF centre)
{
    const Rendered &r = pictures[name];
    const QImage &image = scale == 2 ? r.two : r.one;
    const QSize points = r.one.size();
    const QPointF topLeft(centre.x() - std::trunc(points.width() / 2), centre.y() - std::trunc(points.height() / 2));
    p.drawImage(QRectF(topLeft, QSizeF(points)), image);
}

const char *const SkinNames[] = {"Gris", "Bleu", "Jaune", "Vert", "Rouge", "Violet"};

// A board of one skin in the middle of a game, drawn with the pictures
// only (the program writes its own text on the cover).
QImage board(const QMap<QString, Rendered> &pictures, int skin, int scale)
{
    QImage image(QSize(266, 456) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    const auto at = [&](const QString &name, double x, double y) { sprite(p, pictures, name, scale, {x, y}); };
    const auto letter = [](int c) { return QString(QChar(u'A' + c)); };
    const bool six = skin % 2 == 1;
    const int first = six ? 0 : 1;
    const int last = six ? 5 : 4;
    const int current = 5;
    const bool lifted = skin >= 3;

    at(QLatin1String("Fond") + QLatin1String(SkinNames[skin]), 133, 228);
    at(six ? QStringLiteral("DropZone6") : QStringLiteral("DropZone4"), 115, 435 - 24 * current);
    at(QStringLiteral("BoutonEff"), 232, 390);
    at(QStringLiteral("BoutonOk"), 232, 426);
    for (int i = first; i <= last; ++i)
        at(QStringLiteral("TrouPion"), 60 + 22 * i, 30);
    for (int t = 0; t < 16; ++t) {
        for (int c = six ? 0 : 1; c <= 2; ++c) {
            at(QStringLiteral("TrouFiche"), 15 + 10 * c, 430 - 24 * t);
            at(QStringLiteral("TrouFiche"), 15 + 10 * c, 440 - 24 * t);
        }
        for (int i = first; i <= last; ++i)
            at(QStringLiteral("TrouPion"), 60 + 22 * i, 435 - 24 * t);
    }
    // Rows played with each pawn set in turn, and their pegs.
    const char *const sets[] = {"PionCoul_", "PionLettr_", "PionSymb_", "PionToons_", "PionCoul_"};
    for (int t = 0; t <= current; ++t) {
        const char *set = sets[(t + skin) % 5];
        for (int i = first; i <= last; ++i) {
            if (t == current && i == last)
                continue;
            const int colour = (t * 5 + i * 7 + skin) % 12;
            const QPointF hole(60 + 22 * i, 435 - 24 * t);
            if (QLatin1String(set) == QLatin1String("PionLettr_") || QLatin1String(set) == QLatin1String("PionSymb_")) {
                at(QLatin1String("PionCoul_") + letter(colour), hole.x(), hole.y());
            }
            at(QLatin1String(set) + letter(colour), hole.x(), hole.y());
        }
        if (t == current)
            continue;
        for (int n = 0; n < (six ? 6 : 4) - (t % 3); ++n) {
            const int slot = (six ? 0 : 2) + n;
            const bool black = (n + t) % 3 == 0;
            at(black ? QStringLiteral("FicheN") : QStringLiteral("FicheB"), 15 + 10 * (slot / 2),
               (slot % 2 ? 440 : 430) - 24 * t);
        }
    }
    // The check strip of the current row with two marks.
    at(QStringLiteral("DropZoneCheck"), 115, 435 - 24 * current);
    for (int i : {first, first + 2})
        at(QStringLiteral("CheckMark"), 31 + 24 + 22 * i + 5, 435 - 24 * current - 22 + 22 + 5);
    // The reserve.
    for (int c = 0; c < 12; ++c)
        at(QLatin1String(skin % 4 == 3 ? "PionToons_" : "PionCoul_") + letter(c), c % 2 ? 243 : 219,
           28 + 27 * (c / 2) + (c % 2) * 13);
    if (skin % 4 == 1 || skin % 4 == 2)
        for (int c = 0; c < 12; ++c)
            at(QLatin1String(skin % 4 == 1 ? "PionLettr_" : "PionSymb_") + letter(c), c % 2 ? 243 : 219,
               28 + 27 * (c / 2) + (c % 2) * 13);
    // The secret, and the cover on it or lifted.
    for (int i = first; i <= last; ++i)
        at(QLatin1String("PionCoul_") + letter((i * 3 + skin) % 12), 60 + 22 * i, 30);
    at(QLatin1String("Capot") + QLatin1String(SkinNames[skin]), 114, lifted ? -10 : 30);
    if (skin == 0)
        at(QStringLiteral("ImgTriche"), 20, 30);
    if (skin == 1)
        at(QStringLiteral("ImgCombV"), 16, 16);
    p.end();
    return image;
}

} // namespace

QImage contactSheet(const std::vector<Art> &arts, const QMap<QString, Rendered> &pictures)
{
    const int titles = 40;
    const int oneHeight = tiles(nullptr, 0, arts, pictures, false);
    const int twoHeight = tiles(nullptr, 0, arts, pictures, true);
    const int boardsHeight = 456 + 912 + 3 * Gap + LabelHeight;
    QImage sheet(SheetWidth, 3 * titles + oneHeight + twoHeight + boardsHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Paper);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    int y = 0;
    label(p, QStringLiteral("1x"), QPointF(Gap, y + 28), 22);
    y += titles;
    y += tiles(&p, y, arts, pictures, false);
    label(p, QStringLiteral("2x"), QPointF(Gap, y + 28), 22);
    y += titles;
    y += tiles(&p, y, arts, pictures, true);
    label(p, QStringLiteral("Boards, 1x then 2x"), QPointF(Gap, y + 28), 22);
    y += titles;
    for (int skin = 0; skin < 6; ++skin) {
        p.drawImage(Gap + skin * (266 + Gap), y, board(pictures, skin, 1));
        p.drawImage(Gap + skin * (532 + Gap), y + 456 + Gap, board(pictures, skin, 2));
    }
    p.end();
    return sheet;
}
