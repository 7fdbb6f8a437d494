// Laying a picture over every representation of another.
#include "PlainPictures.h"
#include "TestMain.h"
#include "imagery/Compositing.h"
#include "shell/App.h"

#include <QPainter>
#include <functional>

namespace {

// The format keeps colour and alpha unmultiplied, so pixelColor gives back exactly the colour
// filled in and the tests can compare without a tolerance.
QImage filled(QSize pixels, const QColor &colour)
{
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Asks `at` for every pixel, row by row, with x and y in pixels from the top left corner, not in
// points.
QImage pattern(QSize pixels, const std::function<QColor(int x, int y)> &at)
{
    QImage image(pixels, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            image.setPixelColor(x, y, at(x, y));
    return image;
}

// A picture of `points` size holding these representations, in this order.
PictureRef picture(QSize points, const std::vector<QImage> &reps)
{
    auto p = std::make_shared<Picture>(points);
    for (const QImage &rep : reps)
        p->addRepresentation(rep);
    return p;
}

// A colour that tells the pixel it came from.
QColor coded(int x, int y)
{
    // With x = 3 and y = 1 this gives (40, 20, 200). Coordinates must stay below 25, or 10 + x *
    // 10 passes 255 and the colour is invalid; the widest pattern here is 12 pixels. The result is
    // never white, so it can't be mistaken for the base.
    return QColor(10 + x * 10, 10 + y * 10, 200);
}

QList<QImage> snapshot(const Picture &p)
{
    QList<QImage> reps;
    // QImage shares its pixels between copies, so copy() is what makes the snapshot independent of
    // the picture it is later compared with.
    for (int i = 0; i < p.count(); ++i)
        reps << p.representation(i).copy();
    return reps;
}

// Checks that rectangle `inside` of representation `rep` holds `colour` and
// everything else `other`.
void expectRect(const Picture &p, int rep, const QRect &inside, const QColor &colour, const QColor &other)
{
    // `rep` is an index and `inside` is in that representation's own pixels, so callers multiply
    // point coordinates by the density themselves.
    const QImage &image = p.representation(rep);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor want = inside.contains(x, y) ? colour : other;
            // Stops at the first wrong pixel. QFAIL returns from this helper only: the test is
            // marked as failed, but its remaining lines still run.
            if (image.pixelColor(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("rep %1 at %2,%3: %4 instead of %5")
                                     .arg(rep).arg(x).arg(y)
                                     .arg(image.pixelColor(x, y).name(QColor::HexArgb), want.name(QColor::HexArgb))));
        }
}

} // namespace

// Most tests give each density its own colour or pattern, so a representation laid on the wrong
// partner, or scaled from another one, shows up as a wrong colour.
class TestCompositing : public QObject
{
    Q_OBJECT
private slots:
    void sameCountLaysEachRepresentationOnItsPartner()
    {
        const PictureRef base = plainPicture({20, 10}, Qt::red, Qt::green);
        const PictureRef overlay = plainPicture({4, 4}, Qt::blue, Qt::yellow);
        const QList<QImage> before = snapshot(*base);
        // The four numbers after the pictures are the destination in the base, the last four the
        // source in the overlay, both in points whatever the density.
        const PictureRef result = app().MyDrawSetPicts(base, overlay, 3, 2, 4, 4, 0, 0, 4, 4);
        QVERIFY(result && result != base);
        QCOMPARE(result->size(), QSize(20, 10));
        QCOMPARE(result->count(), 2);
        QCOMPARE(result->representation(0).size(), QSize(20, 10));
        QCOMPARE(result->representation(1).size(), QSize(40, 20));
        QCOMPARE(result->representation(0).devicePixelRatio(), 1.0);
        QCOMPARE(result->representation(1).devicePixelRatio(), 2.0);
        expectRect(*result, 0, QRect(3, 2, 4, 4), Qt::blue, Qt::red);
        // The rectangle (3, 2, 4, 4) in points becomes (6, 4, 8, 8) in the representation of twice
        // the density, and it must hold yellow, the overlay's own second colour, not enlarged
        // blue.
        expectRect(*result, 1, QRect(6, 4, 8, 8), Qt::yellow, Qt::green);
        // Composing must work on a copy: the base's pixels are the same afterwards.
        QCOMPARE(snapshot(*base), before);
    }

    void resolutionOfTheBaseIsKept()
    {
        // The two representations get different resolutions, so that one value applied to the
        // whole result would be noticed.
        QImage one = filled({20, 10}, Qt::red);
        one.setDotsPerMeterX(2835);
        one.setDotsPerMeterY(2835);
        QImage two = filled({40, 20}, Qt::green);
        two.setDotsPerMeterX(5670);
        two.setDotsPerMeterY(5670);
        const PictureRef result =
            app().MyDrawSetPicts(picture({20, 10}, {one, two}), plainPicture({4, 4}, Qt::blue), 0, 0, 4, 4, 0, 0, 4, 4);
        QCOMPARE(result->representation(0).dotsPerMeterX(), 2835);
        QCOMPARE(result->representation(1).dotsPerMeterY(), 5670);
    }

    // With as many representations on both sides, overlay representation i
    // is copied pixel for pixel, whatever its own scale: a larger one is cut
    // to K times the overlay's size, a smaller one leaves the rest clear.
    void sameCountCopiesWithoutScaling_data()
    {
        // Only the overlay's second representation varies. It covers 4 points at twice the
        // density, so 8 pixels is the exact width.
        QTest::addColumn<int>("secondWidth");
        QTest::newRow("larger, cut") << 12;
        QTest::newRow("exact") << 8;
        QTest::newRow("smaller, padded") << 6;
    }
    void sameCountCopiesWithoutScaling()
    {
        QFETCH(int, secondWidth);
        const PictureRef base = plainPicture({20, 10}, Qt::white, Qt::white);
        const PictureRef overlay =
            picture({4, 4}, {filled({4, 4}, Qt::black), pattern({secondWidth, secondWidth}, coded)});
        const PictureRef result = app().MyDrawSetPicts(base, overlay, 2, 1, 4, 4, 0, 0, 4, 4);
        // The first representation is plain black and is not examined; the second carries the
        // coded pixels.
        const QImage &two = result->representation(1);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                // The destination (2, 1) in points is pixel (4, 2) here, so ox and oy are the
                // overlay pixel expected at x, y.
                const int ox = x - 4;
                const int oy = y - 2;
                // A width of 12 is cut at 8, while a width of 6 leaves the last two columns and
                // rows of the destination to the white base. At x = 11, ox is 7: coded for widths
                // 8 and 12, white for 6.
                const bool fromOverlay = ox >= 0 && oy >= 0 && ox < qMin(8, secondWidth) && oy < qMin(8, secondWidth);
                QCOMPARE(two.pixelColor(x, y), fromOverlay ? coded(ox, oy) : QColor(Qt::white));
            }
    }

    // With another count, the whole overlay is scaled to K times its size.
    void differentCountScalesTheOverlay()
    {
        // Three representations against one in the overlay, so there is no partner to copy from,
        // and the 2 by 2 pattern has to become 2, 4 and 6 pixels wide.
        const PictureRef base = picture({10, 10}, {filled({10, 10}, Qt::white), filled({20, 20}, Qt::white),
                                                   filled({30, 30}, Qt::white)});
        const PictureRef overlay = picture({2, 2}, {pattern({2, 2}, [](int x, int) {
                                               return x == 0 ? QColor(Qt::blue) : QColor(Qt::red);
                                           })});
        const PictureRef result = app().MyDrawSetPicts(base, overlay, 1, 1, 2, 2, 0, 0, 2, 2);
        QCOMPARE(result->count(), 3);
        for (int k = 1; k <= 3; ++k) {
            const QImage &rep = result->representation(k - 1);
            QCOMPARE(rep.width(), 10 * k);
            // The overlay lands on (K, K, 2K, 2K): its left column blue, its right red.
            QCOMPARE(rep.pixelColor(k, k), QColor(Qt::blue));
            // Only opposite corners are read, because enlarging may blend the two colours where
            // they meet in the middle.
            QCOMPARE(rep.pixelColor(3 * k - 1, 3 * k - 1), QColor(Qt::red));
            // This pixel and the next one checked lie just outside the overlay: for k = 3 it
            // covers 3 to 8, and columns 2 and 9 must still be white.
            QCOMPARE(rep.pixelColor(k - 1, k), QColor(Qt::white));
            QCOMPARE(rep.pixelColor(3 * k, 3 * k - 1), QColor(Qt::white));
        }
    }

    // The cover's text: a source three times its destination is shrunk by
    // averaging areas, not by picking one pixel in three.
    void largerSourceIsShrunkByAveraging()
    {
        const PictureRef base = plainPicture({10, 4}, Qt::white, Qt::white);
        // Every third column black; the right half of the text picture empty.
        const PictureRef text = picture({30, 12}, {pattern({30, 12}, [](int x, int) {
                                            // Columns 1, 4, 7, 10 and 13 are black and the gaps
                                            // between them clear, so a third of the striped part
                                            // is covered.
                                            return x < 15 && x % 3 == 1 ? QColor(Qt::black) : QColor(Qt::transparent);
                                        })});
        const PictureRef result = app().MyDrawSetPicts(base, text, 0, 0, 10, 4, 0, 0, 30, 12);
        for (int k = 1; k <= 2; ++k) {
            const QImage &rep = result->representation(k - 1);
            QCOMPARE(rep.size(), QSize(10 * k, 4 * k));
            for (int y = 0; y < 4 * k; ++y) {
                // The stripes end at column 15 of 30, which is 5 * k in the result. Checking stops
                // at 4 * k and resumes at 6 * k, so that filtering across that edge doesn't
                // matter.
                for (int x = 0; x < 4 * k; ++x) {
                    const int grey = rep.pixelColor(x, y).red();
                    // One black column in three over white averages 255 * 2 / 3 = 170, well inside
                    // the bounds. Picking single pixels would give 0 or 255 and fail.
                    QVERIFY2(grey > 130 && grey < 210, qPrintable(QStringLiteral("%1x: %2 at %3,%4").arg(k).arg(grey).arg(x).arg(y)));
                }
                for (int x = 6 * k; x < 10 * k; ++x)
                    QCOMPARE(rep.pixelColor(x, y), QColor(Qt::white));
            }
        }
    }

    void clearOverlayKeepsTheBaseExactly()
    {
        // The right half has alpha 0 but still carries colours, such as (160, 80, 90, 0) at 4, 2.
        const PictureRef base = picture({6, 6}, {pattern({6, 6}, [](int x, int y) {
                                             return QColor(40 * x, 40 * y, 90, x < 3 ? 255 : 0);
                                         })});
        const PictureRef overlay = plainPicture({6, 6}, Qt::transparent);
        const PictureRef result = app().MyDrawSetPicts(base, overlay, 0, 0, 6, 6, 0, 0, 6, 6);
        // QImage equality covers size, format and the stored colour of fully clear pixels, so a
        // result that merely looks the same is not enough.
        QCOMPARE(result->representation(0), base->representation(0));
    }

    void composingAgainKeepsBothOverlays()
    {
        const PictureRef base = plainPicture({20, 10}, Qt::white, Qt::white);
        const PictureRef mark = plainPicture({2, 2}, Qt::black, Qt::black);
        const PictureRef once = app().MyDrawSetPicts(base, mark, 1, 1, 2, 2, 0, 0, 2, 2);
        // The first result serves as the base here, so it must itself be a complete picture with
        // both densities.
        const PictureRef twice = app().MyDrawSetPicts(once, mark, 10, 5, 2, 2, 0, 0, 2, 2);
        QCOMPARE(twice->count(), 2);
        for (int k = 1; k <= 2; ++k) {
            const QImage &rep = twice->representation(k - 1);
            QCOMPARE(rep.size(), QSize(20 * k, 10 * k));
            QCOMPARE(rep.pixelColor(k, k), QColor(Qt::black));
            QCOMPARE(rep.pixelColor(10 * k, 5 * k), QColor(Qt::black));
            // A point between the marks: the first covers k to 3 * k - 1 and the second starts at
            // 10 * k.
            QCOMPARE(rep.pixelColor(5 * k, 5 * k), QColor(Qt::white));
        }
        // The first result is left as it was.
        QCOMPARE(once->representation(0).pixelColor(10, 5), QColor(Qt::white));
    }

    // A missing picture is an empty picture: no base gives no picture, no
    // overlay lays nothing.
    void missingPictures()
    {
        const PictureRef base = plainPicture({4, 4}, Qt::red, Qt::green);
        QVERIFY(!app().MyDrawSetPicts(nullptr, base, 0, 0, 4, 4, 0, 0, 4, 4));
        const PictureRef copy = app().MyDrawSetPicts(base, nullptr, 0, 0, 4, 4, 0, 0, 4, 4);
        // Even with nothing to lay, the caller gets a new picture and not the base itself.
        QVERIFY(copy && copy != base);
        QCOMPARE(copy->count(), 2);
        QCOMPARE(copy->representation(0), base->representation(0));
        QCOMPARE(copy->representation(1), base->representation(1));
        // This base has a size but no representations. The result keeps the 5 by 3 size and takes
        // none of the overlay's representations.
        const PictureRef empty = app().MyDrawSetPicts(std::make_shared<Picture>(QSize(5, 3)), base, 0, 0, 4, 4, 0, 0, 4, 4);
        QVERIFY(empty && empty->isEmpty());
        QCOMPARE(empty->size(), QSize(5, 3));
    }

    void representationByRankOfWidth()
    {
        // Added as 64, 128, 32 on purpose: the rank follows the width and not the order of adding.
        const Picture p(std::vector<QImage>{filled({64, 8}, Qt::red), filled({128, 16}, Qt::green),
                                            filled({32, 4}, Qt::blue)});
        QCOMPARE(Fncts::GetPctDeSetImg(p, 0).width(), 32);
        QCOMPARE(Fncts::GetPctDeSetImg(p, 1).width(), 64);
        QCOMPARE(Fncts::GetPctDeSetImg(p, 2).width(), 128);
        // Ranks out of range are brought to the nearest end: 7 gives the widest and -1 the
        // narrowest. With no representation at all, the image is null.
        QCOMPARE(Fncts::GetPctDeSetImg(p, 7).width(), 128);
        QCOMPARE(Fncts::GetPctDeSetImg(p, -1).width(), 32);
        QVERIFY(Fncts::GetPctDeSetImg(Picture(QSize(3, 3)), 0).isNull());
    }

    // Each representation is made when first asked for, reading only the
    // base's representation of that density; the overlay is made then, once
    // for each, and let go.
    void eachRepresentationIsMadeWhenAskedFor()
    {
        auto base = std::make_shared<Picture>(QSize(20, 10));
        base->addRepresentation(filled({20, 10}, Qt::white));
        int twoRead = 0;
        // The width of 40 is declared up front, so it can be asked for without running the maker;
        // the counter tells when the pixels are really read.
        base->addRepresentationMade(40, [&twoRead] {
            ++twoRead;
            return filled({40, 20}, Qt::white);
        });
        int overlaysMade = 0;
        // A weak pointer doesn't keep the overlay alive, so it expires as soon as nobody else
        // holds it.
        std::weak_ptr<const Picture> lastOverlay;
        // The maker captures these locals by reference and runs later, when the result is read, so
        // they have to outlive that reading.
        const Pictures::PictureMaker overlay = [&] {
            ++overlaysMade;
            const PictureRef made = plainPicture({4, 4}, Qt::blue, Qt::blue);
            lastOverlay = made;
            return made;
        };
        const PictureRef result = Pictures::Composite(base, overlay, 2, 2, 4, 4, 0, 0, 4, 4);
        QCOMPARE(result->count(), 2);
        QCOMPARE(result->pixelWidth(1), 40);
        // Count and width were answered without making any overlay.
        QCOMPARE(overlaysMade, 0);
        expectRect(*result, 0, QRect(2, 2, 4, 4), Qt::blue, Qt::white);
        QCOMPARE(overlaysMade, 1);
        // Reading the first representation must not load the base's larger one.
        QCOMPARE(twoRead, 0);
        QVERIFY(lastOverlay.expired());
        expectRect(*result, 1, QRect(4, 4, 8, 8), Qt::blue, Qt::white);
        expectRect(*result, 0, QRect(2, 2, 4, 4), Qt::blue, Qt::white);
        // The first representation was read a second time just before, yet the count is two, one
        // for each density: finished pixels are kept and not made again.
        QCOMPARE(overlaysMade, 2);
        QCOMPARE(twoRead, 1);
        QVERIFY(lastOverlay.expired());
    }
};

// The moc include has to come after the class, because Q_OBJECT is used in a source file and the
// generated code needs the full definition.
KOLVENDA_TEST_MAIN(TestCompositing)
#include "tst_compositing.moc"
