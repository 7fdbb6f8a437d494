// The generated picture files: every name at 1x and 2x with its size, and
// the transparency the program relies on.
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "imagery/PictureNames.h"
#include "support/Seams.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

namespace {

const QStringList &allNames()
{
    static const QStringList names = [] {
        QStringList list;
#define KOLVENDA_NAME(name) list << QStringLiteral(#name);
        KOLVENDA_PICTURES(KOLVENDA_NAME)
#undef KOLVENDA_NAME
        return list;
    }();
    return names;
}

QString fileOf(const QString &name, int scale)
{
    return Seams::resourceFolder() + QLatin1Char('/') + name + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
}

// The filter of each row of a PNG file (0 to 4), or nothing when its
// image data cannot be read.
QList<int> rowFilters(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    quint32 width = 0;
    quint32 height = 0;
    int channels = 0;
    QByteArray data;
    for (qsizetype at = 8; at + 12 <= bytes.size();) {
        const quint32 size = qFromBigEndian<quint32>(bytes.constData() + at);
        const QByteArray type = bytes.mid(at + 4, 4);
        const QByteArray body = bytes.mid(at + 8, size);
        if (type == "IHDR" && body.size() == 13) {
            width = qFromBigEndian<quint32>(body.constData());
            height = qFromBigEndian<quint32>(body.constData() + 4);
            channels = body.at(9) == 6 ? 4 : body.at(9) == 2 ? 3 : 0;
        } else if (type == "IDAT") {
            data += body;
        }
        at += 12 + qsizetype(size);
    }
    const quint32 rowBytes = 1 + width * quint32(channels);
    QByteArray sized(4, '\0');
    qToBigEndian(rowBytes * height, sized.data());
    const QByteArray rows = qUncompress(sized + data);
    if (channels == 0 || rows.size() != qsizetype(rowBytes * height))
        return {};
    QList<int> filters;
    for (quint32 y = 0; y < height; ++y)
        filters << int(rows.at(qsizetype(y * rowBytes)));
    return filters;
}

QImage load(const QString &name, int scale)
{
    return QImage(fileOf(name, scale)).convertToFormat(QImage::Format_ARGB32);
}

QStringList lettered(const QString &prefix)
{
    QStringList names;
    for (char c = 'A'; c <= 'L'; ++c)
        names << prefix + QLatin1Char(c);
    return names;
}

QStringList skins(const QString &prefix)
{
    QStringList names;
    for (const char *skin : {"Gris", "Bleu", "Jaune", "Vert", "Rouge", "Violet"})
        names << prefix + QLatin1String(skin);
    return names;
}

// Size in points of each family, from the board's geometry.
QSize expectedSize(const QString &name)
{
    const QList<QPair<QString, QSize>> prefixes = {
        {QStringLiteral("Fond"), {266, 456}},        {QStringLiteral("Capot"), {165, 60}},
        {QStringLiteral("Pion"), {22, 22}},          {QStringLiteral("Fiche"), {10, 10}},
        {QStringLiteral("TrouPion"), {22, 22}},      {QStringLiteral("TrouFiche"), {10, 10}},
        {QStringLiteral("DropZone4"), {96, 24}},     {QStringLiteral("DropZone6"), {140, 24}},
        {QStringLiteral("DropZoneCheck"), {168, 44}}, {QStringLiteral("CheckMark"), {10, 10}},
        {QStringLiteral("Bouton"), {44, 30}},        {QStringLiteral("Img"), {24, 24}},
        {QStringLiteral("MultiCoul"), {16, 16}},     {QStringLiteral("IconApp_128"), {128, 128}},
        {QStringLiteral("Ombrik_Logo_"), {148, 22}},
    };
    for (const auto &[prefix, size] : prefixes)
        if (name.startsWith(prefix))
            return size;
    return {};
}

// A row for each skin's board at each scale: columns "name" and "scale".
void addBoardRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    for (const QString &name : skins(QStringLiteral("Fond")))
        for (int scale : {1, 2})
            QTest::addRow("%s@%dx", qPrintable(name), scale) << name << scale;
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// Mean luma (Rec. 709 weights on the stored values, 0 to 1) of a peg
// place centred on `centre` of `board`, with `layers` laid on it in turn as
// the board lays them: what the eye takes in of that place at a glance.
double placeLuma(const QImage &board, QPoint centre, int scale, const QList<QImage> &layers)
{
    const int side = 10 * scale;
    QImage place = board.copy((centre.x() - 5) * scale, (centre.y() - 5) * scale, side, side)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&place);
    for (const QImage &layer : layers)
        painter.drawImage(0, 0, layer);
    painter.end();
    double sum = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QColor c = place.pixelColor(x, y);
            sum += 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
        }
    return sum / (side * side);
}

} // namespace

class TestPictureFiles : public QObject
{
    Q_OBJECT
private slots:
    void everyNameAtBothScales_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : allNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyNameAtBothScales()
    {
        QFETCH(QString, name);
        const QSize points = expectedSize(name);
        QVERIFY2(points.isValid(), "a size for every name");
        const QImage one = load(name, 1);
        const QImage two = load(name, 2);
        QVERIFY2(!one.isNull(), qPrintable(fileOf(name, 1)));
        QVERIFY2(!two.isNull(), qPrintable(fileOf(name, 2)));
        QCOMPARE(one.size(), points);
        QCOMPARE(two.size(), points * 2);
    }

    void backdropsAreOpaque_data()
    {
        addBoardRows();
    }
    void backdropsAreOpaque()
    {
        QFETCH(QString, name);
        QFETCH(int, scale);
        const QImage image = load(name, scale);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (alphaAt(image, x, y) != 255)
                    QFAIL(qPrintable(QStringLiteral("transparent at %1,%2").arg(x).arg(y)));
    }

    // The hole-centre hit test needs an opaque centre; the mask test needs
    // clear corners so that points there fall through to what lies below.
    void opaqueCentreClearCorners_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("clearCorners");
        for (const QString &name : lettered(QStringLiteral("PionCoul_")) + lettered(QStringLiteral("PionToons_"))
                 + skins(QStringLiteral("Capot")) + QStringList{QStringLiteral("FicheN"), QStringLiteral("FicheB"),
                                                               QStringLiteral("ImgTriche"), QStringLiteral("ImgCombV"),
                                                               QStringLiteral("MultiCoul")})
            QTest::newRow(qPrintable(name)) << name << true;
        for (const QString &name : {QStringLiteral("BoutonOk"), QStringLiteral("BoutonOkOn"),
                                    QStringLiteral("BoutonEff"), QStringLiteral("BoutonEffOn")})
            QTest::newRow(qPrintable(name)) << name << false;
    }
    void opaqueCentreClearCorners()
    {
        QFETCH(QString, name);
        QFETCH(bool, clearCorners);
        for (int scale : {1, 2}) {
            const QImage image = load(name, scale);
            const int cx = image.width() / 2;
            const int cy = image.height() / 2;
            for (int dy = -scale; dy < scale; ++dy)
                for (int dx = -scale; dx < scale; ++dx)
                    QCOMPARE(alphaAt(image, cx + dx, cy + dy), 255);
            if (!clearCorners)
                continue;
            const int r = image.width() - 1;
            const int b = image.height() - 1;
            QCOMPARE(alphaAt(image, 0, 0), 0);
            QCOMPARE(alphaAt(image, r, 0), 0);
            QCOMPARE(alphaAt(image, 0, b), 0);
            QCOMPARE(alphaAt(image, r, b), 0);
        }
    }

    // Shadows stay faint enough never to be hit (alpha 127 and more is a hit),
    // and letters and symbols stay on the pawn body they are laid on.
    void inkStaysOnTheBody_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("radius"); // points from the centre
        QTest::addColumn<int>("limit");     // alpha allowed beyond it
        for (const QString &name : lettered(QStringLiteral("PionCoul_")))
            QTest::newRow(qPrintable(name)) << name << 10.2 << 126;
        for (const QString &name : {QStringLiteral("FicheN"), QStringLiteral("FicheB")})
            QTest::newRow(qPrintable(name)) << name << 4.4 << 126;
        for (const QString &name : lettered(QStringLiteral("PionLettr_")) + lettered(QStringLiteral("PionSymb_")))
            QTest::newRow(qPrintable(name)) << name << 9.7 << 24;
    }
    void inkStaysOnTheBody()
    {
        QFETCH(QString, name);
        QFETCH(double, radius);
        QFETCH(int, limit);
        for (int scale : {1, 2}) {
            const QImage image = load(name, scale);
            const double c = image.width() / 2.0;
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / scale;
                    const int a = alphaAt(image, x, y);
                    inked += a > 0;
                    if (d > radius && a > limit)
                        QFAIL(qPrintable(QStringLiteral("alpha %1 at %2,%3 (%4x)").arg(a).arg(x).arg(y).arg(scale)));
                }
            QVERIFY(inked > 0);
        }
    }

    // Nothing is cut off at the edges of the pictures that stand free on
    // the board: only a faint shadow may reach the outermost pixels.
    void nothingCutAtTheEdges_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : lettered(QStringLiteral("PionCoul_")) + lettered(QStringLiteral("PionToons_"))
                 + lettered(QStringLiteral("PionLettr_")) + lettered(QStringLiteral("PionSymb_"))
                 + QStringList{QStringLiteral("FicheN"), QStringLiteral("FicheB"), QStringLiteral("TrouPion"),
                               QStringLiteral("TrouFiche"), QStringLiteral("CheckMark"), QStringLiteral("ImgTriche"),
                               QStringLiteral("ImgCombV"), QStringLiteral("MultiCoul"), QStringLiteral("IconApp_128"),
                               QStringLiteral("Ombrik_Logo_Lm"), QStringLiteral("Ombrik_Logo_Dm")})
            QTest::newRow(qPrintable(name)) << name;
    }
    void nothingCutAtTheEdges()
    {
        QFETCH(QString, name);
        for (int scale : {1, 2}) {
            const QImage image = load(name, scale);
            const int r = image.width() - 1;
            const int b = image.height() - 1;
            for (int x = 0; x <= r; ++x)
                for (int y : {0, b})
                    QVERIFY2(alphaAt(image, x, y) <= 40, qPrintable(QStringLiteral("%1,%2 at %3x").arg(x).arg(y).arg(scale)));
            for (int y = 0; y <= b; ++y)
                for (int x : {0, r})
                    QVERIFY2(alphaAt(image, x, y) <= 40, qPrintable(QStringLiteral("%1,%2 at %3x").arg(x).arg(y).arg(scale)));
        }
    }

    // The answer to a row is what the game is about: over each skin's board,
    // at every peg place of the first row in both layouts, the black peg and
    // the white peg each stand well apart in lightness from the empty place,
    // and from each other.
    void pegsReadAtAGlance_data()
    {
        addBoardRows();
    }
    void pegsReadAtAGlance()
    {
        QFETCH(QString, name);
        QFETCH(int, scale);
        const QImage backdrop = load(name, scale);
        const QImage hole = load(QStringLiteral("TrouFiche"), scale);
        const QImage black = load(QStringLiteral("FicheN"), scale);
        const QImage white = load(QStringLiteral("FicheB"), scale);
        for (bool easy : {false, true})
            for (int s = 0; s < 6; ++s) {
                const QPoint centre(Board::PegX(s, easy), Board::PegY(s, 0));
                const double empty = placeLuma(backdrop, centre, scale, {hole});
                const double blackPeg = placeLuma(backdrop, centre, scale, {hole, black});
                const double whitePeg = placeLuma(backdrop, centre, scale, {hole, white});
                const QString where = QStringLiteral("slot %1%2: empty %3, black %4, white %5")
                                          .arg(s)
                                          .arg(easy ? QStringLiteral(" (easy)") : QString())
                                          .arg(empty, 0, 'f', 3)
                                          .arg(blackPeg, 0, 'f', 3)
                                          .arg(whitePeg, 0, 'f', 3);
                QVERIFY2(std::abs(blackPeg - empty) >= 0.15, qPrintable(where));
                QVERIFY2(std::abs(whitePeg - empty) >= 0.15, qPrintable(where));
                QVERIFY2(std::abs(whitePeg - blackPeg) >= 0.35, qPrintable(where));
            }
    }

    void checkStripBaseIsClear()
    {
        for (int scale : {1, 2}) {
            const QImage image = load(QStringLiteral("DropZoneCheck"), scale);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QCOMPARE(alphaAt(image, x, y), 0);
        }
    }

    // The drop zone lies under the holes and must let them show.
    void dropZonesAreSeeThrough()
    {
        for (const QString &name : {QStringLiteral("DropZone4"), QStringLiteral("DropZone6")})
            for (int scale : {1, 2}) {
                const QImage image = load(name, scale);
                int maxAlpha = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        maxAlpha = qMax(maxAlpha, alphaAt(image, x, y));
                QVERIFY2(maxAlpha > 20 && maxAlpha < 200, qPrintable(name));
            }
    }

    // The cover's text colour is the mean of a 64-pixel square in the middle
    // of one representation, sampled on an 8-pixel grid: that square must be
    // flat.
    void coverMiddleIsFlat_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : skins(QStringLiteral("Capot")))
            QTest::newRow(qPrintable(name)) << name;
    }
    void coverMiddleIsFlat()
    {
        QFETCH(QString, name);
        for (int scale : {1, 2}) {
            const QImage image = load(name, scale);
            const int x0 = image.width() / 2 - 32;
            const int y0 = image.height() / 2 - 32;
            QList<QColor> samples;
            for (int i = 4; i <= 60; i += 8)
                for (int j = 4; j <= 60; j += 8)
                    samples << image.pixelColor(qBound(0, x0 + i, image.width() - 1),
                                                qBound(0, y0 + j, image.height() - 1));
            double r = 0, g = 0, b = 0;
            for (const QColor &c : samples) {
                r += c.red();
                g += c.green();
                b += c.blue();
            }
            r /= samples.size();
            g /= samples.size();
            b /= samples.size();
            for (const QColor &c : samples) {
                QCOMPARE(c.alpha(), 255);
                QVERIFY2(std::abs(c.red() - r) < 10 && std::abs(c.green() - g) < 10 && std::abs(c.blue() - b) < 10,
                         qPrintable(QStringLiteral("%1 vs mean %2,%3,%4").arg(c.name()).arg(r).arg(g).arg(b)));
            }
        }
    }

    void logosFollowTheAppearance()
    {
        const auto inkLightness = [](const QImage &image) {
            double sum = 0;
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (alphaAt(image, x, y) == 255) {
                        sum += image.pixelColor(x, y).lightness();
                        ++n;
                    }
            return n ? sum / n : -1.0;
        };
        for (int scale : {1, 2}) {
            const QImage light = load(QStringLiteral("Ombrik_Logo_Lm"), scale);
            const QImage dark = load(QStringLiteral("Ombrik_Logo_Dm"), scale);
            QCOMPARE(alphaAt(light, 0, 0), 0);
            QCOMPARE(alphaAt(dark, 0, 0), 0);
            QVERIFY(inkLightness(light) >= 0 && inkLightness(light) < 80);
            QVERIFY(inkLightness(dark) > 180);
        }
    }

    // Every row is stored with the Sub filter, the quickest to undo: with
    // the filters libpng chooses (Paeth, mostly, on the boards' grain) the
    // skin's background alone took three times as long to read at start.
    void rowsAreQuickToRead()
    {
        for (const QString &name : allNames())
            for (int scale : {1, 2}) {
                const QList<int> filters = rowFilters(fileOf(name, scale));
                QVERIFY2(!filters.isEmpty(), qPrintable(fileOf(name, scale)));
                QVERIFY2(filters.count(1) == filters.size(), qPrintable(fileOf(name, scale)));
            }
    }

    // The generator draws the same files every time, and a contact sheet on
    // request.
    void generatorIsDeterministic()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString sheet = dir.filePath(QStringLiteral("sheet.png"));
        QProcess generator;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        generator.setProcessEnvironment(env);
        generator.start(QCoreApplication::applicationDirPath() + QStringLiteral("/make_pictures"),
                        {dir.filePath(QStringLiteral("out")), QStringLiteral("--contact-sheet"), sheet});
        QVERIFY(generator.waitForFinished(100000));
        QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
        QCOMPARE(generator.exitCode(), 0);
        const auto digest = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                                  : QByteArray();
        };
        const QDir out(dir.filePath(QStringLiteral("out")));
        QCOMPARE(out.entryList(QDir::Files).size(), 2 * allNames().size());
        for (const QString &name : allNames())
            for (int scale : {1, 2}) {
                const QString file = QFileInfo(fileOf(name, scale)).fileName();
                QVERIFY2(!digest(out.filePath(file)).isEmpty() && digest(out.filePath(file)) == digest(fileOf(name, scale)),
                         qPrintable(file));
            }
        const QImage contact(sheet);
        QVERIFY(contact.width() > 2 * 532 && contact.height() > 912);
    }
};

KOLVENDA_TEST_MAIN(TestPictureFiles)
#include "tst_picture_files.moc"
