#include "Catalogue.h"
#include "Families.h"
#include "imagery/PictureNames.h"

#include <QPainter>
#include <map>

using namespace Families;

namespace {

const char *const SkinNames[SkinCount] = {"Gris", "Bleu", "Jaune", "Vert", "Rouge", "Violet"};

QString lettered(const char *prefix, int colour)
{
    return QLatin1String(prefix) + QChar(u'A' + colour);
}

std::map<QString, Art> drawings()
{
    std::map<QString, Art> all;
    const auto add = [&all](const QString &name, QSize points, std::function<void(QPainter &)> draw) {
        all[name] = Art{name, points, std::move(draw)};
    };
    for (int s = 0; s < SkinCount; ++s) {
        add(QLatin1String("Fond") + QLatin1String(SkinNames[s]), {266, 456}, [s](QPainter &p) { backdrop(p, s); });
        add(QLatin1String("Capot") + QLatin1String(SkinNames[s]), {165, 60}, [s](QPainter &p) { cover(p, s); });
    }
    for (int c = 0; c < ColourCount; ++c) {
        add(lettered("PionCoul_", c), {22, 22}, [c](QPainter &p) { colourPawn(p, c); });
        add(lettered("PionLettr_", c), {22, 22}, [c](QPainter &p) { letter(p, c); });
        add(lettered("PionSymb_", c), {22, 22}, [c](QPainter &p) { symbol(p, c); });
        add(lettered("PionToons_", c), {22, 22}, [c](QPainter &p) { cartoon(p, c); });
    }
    add(QStringLiteral("FicheN"), {10, 10}, [](QPainter &p) { peg(p, true); });
    add(QStringLiteral("FicheB"), {10, 10}, [](QPainter &p) { peg(p, false); });
    add(QStringLiteral("TrouPion"), {22, 22}, pawnHole);
    add(QStringLiteral("TrouFiche"), {10, 10}, pegHole);
    add(QStringLiteral("DropZone4"), {96, 24}, [](QPainter &p) { dropZone(p, {96, 24}); });
    add(QStringLiteral("DropZone6"), {140, 24}, [](QPainter &p) { dropZone(p, {140, 24}); });
    // The check strip's base stays clear: it lies over the current row's pawns.
    add(QStringLiteral("DropZoneCheck"), {168, 44}, [](QPainter &) {});
    add(QStringLiteral("CheckMark"), {10, 10}, checkMark);
    add(QStringLiteral("BoutonOk"), {44, 30}, [](QPainter &p) { button(p, true, false); });
    add(QStringLiteral("BoutonOkOn"), {44, 30}, [](QPainter &p) { button(p, true, true); });
    add(QStringLiteral("BoutonEff"), {44, 30}, [](QPainter &p) { button(p, false, false); });
    add(QStringLiteral("BoutonEffOn"), {44, 30}, [](QPainter &p) { button(p, false, true); });
    add(QStringLiteral("ImgTriche"), {24, 24}, cheatBadge);
    add(QStringLiteral("ImgCombV"), {24, 24}, chosenBadge);
    add(QStringLiteral("MultiCoul"), {16, 16}, multiColour);
    add(QStringLiteral("IconApp_128"), {128, 128}, appIcon);
    add(QStringLiteral("Ombrik_Logo_Lm"), {148, 22}, [](QPainter &p) { logo(p, false); });
    add(QStringLiteral("Ombrik_Logo_Dm"), {148, 22}, [](QPainter &p) { logo(p, true); });
    return all;
}

} // namespace

std::vector<Art> catalogue()
{
    const std::map<QString, Art> all = drawings();
    std::vector<Art> list;
#define KOLVENDA_LIST_PICTURE(name)                                          \
    {                                                                        \
        const auto found = all.find(QStringLiteral(#name));                  \
        if (found == all.end())                                              \
            qFatal("No drawing for the picture %s", #name);                  \
        list.push_back(found->second);                                       \
    }
    KOLVENDA_PICTURES(KOLVENDA_LIST_PICTURE)
#undef KOLVENDA_LIST_PICTURE
    return list;
}

QImage render(const Art &art, double scale)
{
    QImage image((QSizeF(art.points) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    art.draw(p);
    p.end();
    // A picture without a transparent pixel is stored without alpha: the
    // program then draws it as a plain copy instead of blending it.
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < straight.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return straight;
    }
    return straight.convertToFormat(QImage::Format_RGB32);
}
