#include "CoverPicture.h"
#include "Compositing.h"
#include "PictureResources.h"
#include "game/GameState.h"
#include "support/Localisation.h"
#include "support/MsgBox.h"
#include "support/Ticks.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <cmath>

namespace {

using Getter = PictureRef (*)();

constexpr std::array<Getter, 6> Covers = {Pictures::CapotGris, Pictures::CapotBleu,  Pictures::CapotJaune,
                                          Pictures::CapotVert, Pictures::CapotRouge, Pictures::CapotViolet};
constexpr qint8 DerFonds = SknViolet;

// The text is drawn three times larger than the cover's points and shrunk
// when laid on it, so it stays smooth at every scale.
constexpr int TextWidth = 495;
constexpr int TextHeight = 180;
constexpr int TextPpi = 216;
constexpr int WrapWidth = 420;

// Stands in for a cover that cannot be opened: opaque, so the secret under
// it never shows.
PictureRef plainSlab()
{
    const QSize points(165, 60);
    auto slab = std::make_shared<Picture>(points);
    for (int scale : {1, 2}) {
        QImage image(points * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x5f, 0x63, 0x6b));
        slab->addRepresentation(image);
    }
    return slab;
}

PictureRef coverOf(qint8 skin)
{
    if (skin < 0 || skin > DerFonds) {
        Fncts::BeepNbT(1);
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("ChargerSkin, Which Skin ?\nNoSkin = ") + QString::number(skin)
                                          + QStringLiteral("\nDerFonds = ") + QString::number(DerFonds)));
        skin = 0;
    }
    PictureRef cover = Covers[skin]();
    if (!cover)
        cover = Pictures::CapotGris();
    if (!cover || cover->isEmpty())
        cover = plainSlab();
    return cover;
}

// One line, shortened with an ellipsis when wider than the wrap width.
void drawLine(QPainter &painter, const QFontMetricsF &metrics, const QString &text, qint16 x, int baseline)
{
    painter.drawText(QPointF(x, baseline), metrics.elidedText(text, Qt::ElideRight, WrapWidth));
}

// Sets the system font on the painter at a size in pixels of the text
// picture (a size in points would grow with its resolution); its metrics.
QFontMetricsF useSystemFont(QPainter &painter, int pixels, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(false);
    painter.setFont(font);
    return QFontMetricsF(font, painter.device());
}

// The picture the text is drawn on, or measured against: its resolution
// sets the fonts' scale.
QImage textCanvas(QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int dotsPerMeter = qRound(TextPpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// The caption's width on the text picture, reported when it is too wide.
qint16 captionWidth(const QString &caption)
{
    QImage canvas = textCanvas(QSize(1, 1));
    QPainter painter(&canvas);
    const auto width = qint16(std::trunc(useSystemFont(painter, 30, false).horizontalAdvance(caption)));
    if (width > WrapWidth)
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("CreerCapot, The text '") + caption
                                          + QStringLiteral("' is too long !")));
    return width;
}

// `width` is the caption's, measured (and reported) by captionWidth.
PictureRef textPicture(const QString &caption, qint16 width, const QColor &colour)
{
    QImage image = textCanvas(QSize(TextWidth, TextHeight));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(colour);

    const QFontMetricsF nameMetrics = useSystemFont(painter, 48, true);
    const QString product = QStringLiteral("Kolvenda");
    drawLine(painter, nameMetrics, product, qint16(std::trunc((TextWidth - nameMetrics.horizontalAdvance(product)) / 2)),
             90);

    const QFontMetricsF levelMetrics = useSystemFont(painter, 30, false);
    // A caption too wide is drawn shortened to the wrap width: centred on
    // that width, or it would start far left of the picture and not show.
    drawLine(painter, levelMetrics, caption, qint16(std::trunc((TextWidth - qMin<int>(width, WrapWidth)) / 2.0)), 129);
    painter.end();
    return std::make_shared<Picture>(std::vector<QImage>{image});
}

} // namespace

namespace Pictures {

QString LevelCaption(const QString &levelName, bool easy)
{
    if (levelName.isEmpty() || !easy)
        return levelName;
    return levelName + QStringLiteral(" - ") + Localisation::Menu_OptFacile();
}

PictureRef CoverPicture(qint8 skin, const QString &caption, qint8 scale)
{
    const PictureRef cover = coverOf(skin);
    // The representation of the screen's scale, sampled around its own middle.
    const QImage &sampled = Fncts::GetPctDeSetImg(*cover, qint8(scale - 1));
    const QColor colour = MeanColour(sampled, qint16(sampled.width()), qint16(sampled.height()), -30);
    const qint16 width = captionWidth(caption);
    // The text, a large picture, is drawn only for a representation being
    // made, and let go after: a screen of one density never needs the other.
    return Composite(
        cover, [caption, width, colour] { return textPicture(caption, width, colour); }, 0, 0, TextWidth / 3,
        TextHeight / 3, 0, 0, TextWidth, TextHeight);
}

QColor MeanColour(const QImage &surface, qint16 width, qint16 height, qint16 delta)
{
    const auto x0 = qint16(std::trunc(width / 2.0 - 32));
    const auto y0 = qint16(std::trunc(height / 2.0 - 32));
    qint16 red = 0;
    qint16 green = 0;
    qint16 blue = 0;
    if (!surface.isNull()) {
        for (int i = 4; i <= 60; i += 8)
            for (int j = 4; j <= 60; j += 8) {
                // Reads beyond the picture take its nearest edge.
                const QRgb pixel = qUnpremultiply(surface.pixel(qBound(0, x0 + i, surface.width() - 1),
                                                                qBound(0, y0 + j, surface.height() - 1)));
                red = qint16(red + qRed(pixel));
                green = qint16(green + qGreen(pixel));
                blue = qint16(blue + qBlue(pixel));
            }
    }
    const auto component = [delta](qint16 sum) { return int(std::trunc(qBound(0.0, sum / 64.0 + delta, 255.0))); };
    return QColor(component(red), component(green), component(blue));
}

} // namespace Pictures
