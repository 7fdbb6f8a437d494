// The cover picture: the skin's cover with the name and the level written on
// it in a darker tone of its middle.
#include "SeamRecorder.h"
#include "TestMain.h"
#include "imagery/CoverPicture.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"

namespace {

using Getter = PictureRef (*)();
const Getter Covers[6] = {Pictures::CapotGris, Pictures::CapotBleu,  Pictures::CapotJaune,
                          Pictures::CapotVert, Pictures::CapotRouge, Pictures::CapotViolet};

QImage filled(QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The mean of the 64 sampled pixels of a representation, 30 darker.
QColor expectedTextColour(const QImage &rep)
{
    int sums[3] = {0, 0, 0};
    for (int i = 4; i <= 60; i += 8)
        for (int j = 4; j <= 60; j += 8) {
            const QColor c = rep.pixelColor(rep.width() / 2 - 32 + i, rep.height() / 2 - 32 + j);
            sums[0] += c.red();
            sums[1] += c.green();
            sums[2] += c.blue();
        }
    const auto darker = [](int sum) { return qMax(0, int(sum / 64.0 - 30)); };
    return QColor(darker(sums[0]), darker(sums[1]), darker(sums[2]));
}

bool between(int value, int a, int b)
{
    return value >= qMin(a, b) - 2 && value <= qMax(a, b) + 2;
}

struct Ink
{
    QRect box;         // in points
    int solid = 0;     // pixels of the text colour itself
};

// Compares a written cover with the cover it was written on: every changed
// pixel must lie between the cover's colour and the text colour.
Ink inkOf(const QImage &written, const QImage &cover, const QColor &text, int k)
{
    Ink ink;
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x) {
            const QColor now = written.pixelColor(x, y);
            const QColor was = cover.pixelColor(x, y);
            if (now == was)
                continue;
            if (!(between(now.red(), was.red(), text.red()) && between(now.green(), was.green(), text.green())
                  && between(now.blue(), was.blue(), text.blue()) && now.alpha() == was.alpha())) {
                qWarning() << "pixel" << x << y << now << "between" << was << "and" << text;
                return {};
            }
            ink.box |= QRect(x / k, y / k, 1, 1);
            if (qAbs(now.red() - text.red()) <= 2 && qAbs(now.green() - text.green()) <= 2
                && qAbs(now.blue() - text.blue()) <= 2)
                ++ink.solid;
        }
    return ink;
}

} // namespace

class TestCoverPicture : public QObject
{
    Q_OBJECT
private slots:
    void textColourIsTheMiddleDarkened_data()
    {
        QTest::addColumn<QColor>("middle");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("olive") << QColor(100, 150, 20) << -30 << QColor(70, 120, 0);
        QTest::newRow("black") << QColor(Qt::black) << -30 << QColor(Qt::black);
        QTest::newRow("white") << QColor(Qt::white) << -30 << QColor(225, 225, 225);
        QTest::newRow("lighter, clamped") << QColor(250, 10, 128) << 30 << QColor(255, 40, 158);
    }
    void textColourIsTheMiddleDarkened()
    {
        QFETCH(QColor, middle);
        QFETCH(int, delta);
        QFETCH(QColor, expected);
        const QColor got = WinMain::GetCouleur(filled({165, 60}, middle), 165, 60, qint16(delta));
        QCOMPARE(got, expected);
        QCOMPARE(got.alpha(), 255);
    }

    // 58 samples of 101 and 6 of 100: a mean of 100.906, less 30, is 70.
    void fractionalMeanIsTruncatedAfterTheDelta()
    {
        QImage surface = filled({165, 60}, Qt::black);
        int n = 0;
        for (int i = 4; i <= 60; i += 8)
            for (int j = 4; j <= 60; j += 8)
                surface.setPixelColor(50 + i, -2 + j, QColor(n++ < 6 ? 100 : 101, 0, 0));
        QCOMPARE(WinMain::GetCouleur(surface, 165, 60, -30), QColor(70, 0, 0));
    }

    // The square is centred on half the size given: given the pixel size of
    // a 2x representation, it is that representation's middle.
    void sampledSquareFollowsTheSizeGiven()
    {
        QImage surface = filled({330, 120}, Qt::red);
        for (int y = 28; y < 92; ++y)
            for (int x = 133; x < 197; ++x)
                surface.setPixelColor(x, y, Qt::green);
        QCOMPARE(WinMain::GetCouleur(surface, 330, 120, 0), QColor(Qt::green));
        QCOMPARE(WinMain::GetCouleur(surface, 165, 60, 0), QColor(Qt::red));
        // Reads beyond a picture too small take its edge.
        QCOMPARE(WinMain::GetCouleur(filled({10, 10}, Qt::blue), 10, 10, 0), QColor(Qt::blue));
    }

    void levelCaptions_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("easy");
        QTest::addColumn<QString>("caption");
        QTest::newRow("beginner") << QStringLiteral("Débutant") << false << QStringLiteral("Débutant");
        QTest::newRow("expert") << QStringLiteral("Expert") << false << QStringLiteral("Expert");
        QTest::newRow("expert, easy") << QStringLiteral("Expert") << true << QStringLiteral("Expert - Mode facile");
        QTest::newRow("beginner, easy") << QStringLiteral("Débutant") << true << QStringLiteral("Débutant - Mode facile");
        QTest::newRow("no level item") << QString() << true << QString();
    }
    void levelCaptions()
    {
        QFETCH(QString, level);
        QFETCH(bool, easy);
        QFETCH(QString, caption);
        QCOMPARE(Pictures::LevelCaption(level, easy), caption);
    }

    // Each skin's cover gets the two lines, centred in its top-left 165 x 60
    // points, in the text colour of the representation of the screen scale;
    // the kept cover is left as it was.
    void eachSkinWritten_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("scale");
        for (int skin = 0; skin < 6; ++skin)
            for (int scale : {1, 2})
                QTest::addRow("skin %d at %dx", skin, scale) << skin << scale;
    }
    void eachSkinWritten()
    {
        QFETCH(int, skin);
        QFETCH(int, scale);
        SeamRecorder seams;
        const PictureRef kept = Covers[skin]();
        QVERIFY(kept);
        const QImage keptBefore = kept->representation(0).copy();
        const PictureRef cover = Pictures::CoverPicture(qint8(skin), QStringLiteral("Normal"), qint8(scale));
        QVERIFY(cover && cover != kept);
        QCOMPARE(cover->size(), kept->size());
        QCOMPARE(cover->count(), kept->count());
        const QColor text = expectedTextColour(kept->representation(scale - 1));
        for (int i = 0; i < kept->count(); ++i) {
            QCOMPARE(cover->representation(i).size(), kept->representation(i).size());
            const int k = i + 1;
            const Ink ink = inkOf(cover->representation(i), kept->representation(i), text, k);
            QVERIFY(ink.box.isValid());
            QVERIFY(ink.solid > 20 * k);
            // "Kolvenda" above the baseline at 30 points, the level above 43.
            QVERIFY2(ink.box.top() < 22 && ink.box.bottom() < 47, qPrintable(QStringLiteral("%1").arg(ink.box.bottom())));
            QVERIFY(qAbs(ink.box.center().x() - 82) <= 3);
        }
        QCOMPARE(kept->representation(0), keptBefore);
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.messages.isEmpty());
    }

    void badSkinWritesTheGreyCover_data()
    {
        QTest::addColumn<int>("skin");
        QTest::newRow("6") << 6;
        QTest::newRow("-1") << -1;
    }
    void badSkinWritesTheGreyCover()
    {
        QFETCH(int, skin);
        SeamRecorder seams;
        const PictureRef cover = Pictures::CoverPicture(qint8(skin), QStringLiteral("Expert"), 1);
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(seams.messages, QStringList{QStringLiteral("Error ! Please contact the authors.\nChargerSkin, Which "
                                                            "Skin ?\nNoSkin = ")
                                             + QString::number(skin) + QStringLiteral("\nDerFonds = 5")});
        const PictureRef grey = Pictures::CoverPicture(0, QStringLiteral("Expert"), 1);
        QCOMPARE(cover->representation(0), grey->representation(0));
        QCOMPARE(cover->representation(1), grey->representation(1));
    }

    // The main window's cover reads the skin, the level, easy mode and the
    // screen scale of the game.
    void mainWindowCoverFollowsTheGame()
    {
        WinMain &w = winMain();
        const qint8 skin = w.NoSkin;
        const qint16 level = w.NoNiveau;
        const bool easy = w.ModeFacile;
        w.NoSkin = 3;
        w.NoNiveau = 2;
        for (bool on : {true, false}) {
            w.ModeFacile = on;
            const PictureRef cover = w.CreerCapot();
            const PictureRef expected = Pictures::CoverPicture(
                3, on ? QStringLiteral("Expert - Mode facile") : QStringLiteral("Expert"), app().EcrFdpi);
            QCOMPARE(cover->representation(1), expected->representation(1));
            QVERIFY(cover != w.CreerCapot());
        }
        QVERIFY(w.CreerCapot()->representation(0) != Pictures::CoverPicture(3, QStringLiteral("Normal"), 1)->representation(0));
        w.NoSkin = skin;
        w.NoNiveau = level;
        w.ModeFacile = easy;
    }

    // A caption wider than the wrap width: a developer message, no beep, and
    // the caption drawn shortened across the wrap width.
    void tooLongCaption()
    {
        SeamRecorder seams;
        const QString caption(60, QLatin1Char('W'));
        const PictureRef cover = Pictures::CoverPicture(0, caption, 1);
        QCOMPARE(seams.beeps, 0);
        QCOMPARE(seams.messages, QStringList{QStringLiteral("Error ! Please contact the authors.\nCreerCapot, The text '")
                                             + caption + QStringLiteral("' is too long !")});
        const PictureRef kept = Pictures::CapotGris();
        const QImage &rep = cover->representation(0);
        QRect levelInk;
        for (int y = 33; y < 60; ++y)
            for (int x = 0; x < rep.width(); ++x)
                if (rep.pixel(x, y) != kept->representation(0).pixel(x, y))
                    levelInk |= QRect(x, y, 1, 1);
        QVERIFY(levelInk.left() >= 12 && levelInk.left() < 20);
        QVERIFY(levelInk.right() > 130 && levelInk.right() <= 153);
    }
};

KOLVENDA_TEST_MAIN(TestCoverPicture)
#include "tst_cover_picture.moc"
