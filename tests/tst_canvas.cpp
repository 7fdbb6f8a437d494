#include "TestMain.h"
#include "PlainPictures.h"
#include "SpriteLists.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"

namespace {

// How a test sprite's picture looks.
enum class Look {
    Opaque,
    Clear,
    Alpha127,
    Alpha126,
    Alpha254,
    LeftOpaque,    // columns 0..9 opaque, the rest clear
    EdgesOpaque,   // first and last column and row opaque, inside clear
    Clear1xOpaque2x,
    Opaque1xClear2x,
    NoPicture,
    EmptyPicture,
};

struct Spr
{
    qint16 id = 0;
    Look look = Look::Opaque;
    QSize size{21, 21};
    QPoint at{60, 60};
};

PictureRef pictureOf(const Spr &s)
{
    const QColor opaque(20, 40, 60);
    const auto alpha = [](int a) { return QColor(200, 10, 10, a); };
    switch (s.look) {
    case Look::Opaque: return plainPicture(s.size, opaque);
    case Look::Clear: return plainPicture(s.size, Qt::transparent);
    case Look::Alpha127: return plainPicture(s.size, alpha(127));
    case Look::Alpha126: return plainPicture(s.size, alpha(126));
    case Look::Alpha254: return plainPicture(s.size, alpha(254));
    case Look::LeftOpaque:
        return patternPicture(s.size, [&](int x, int) { return x < 10 ? opaque : QColor(Qt::transparent); });
    case Look::EdgesOpaque:
        return patternPicture(s.size, [&](int x, int y) {
            const bool edge = x == 0 || y == 0 || x == s.size.width() - 1 || y == s.size.height() - 1;
            return edge ? opaque : QColor(Qt::transparent);
        });
    case Look::Clear1xOpaque2x: return plainPicture(s.size, Qt::transparent, opaque);
    case Look::Opaque1xClear2x: return plainPicture(s.size, opaque, Qt::transparent);
    case Look::NoPicture: return nullptr;
    case Look::EmptyPicture: return std::make_shared<const Picture>(s.size);
    }
    return nullptr;
}

void fill(DragCanvas &canvas, const QList<Spr> &sprites)
{
    for (const Spr &s : sprites)
        canvas.AddPicture(pictureOf(s), qint16(s.at.x()), qint16(s.at.y()), s.id);
}

} // namespace

Q_DECLARE_METATYPE(QList<Spr>)

class TestCanvas : public QObject
{
    Q_OBJECT
private slots:
    void addPictureAppendsOnTop()
    {
        DragCanvas canvas;
        const PictureRef picture = plainPicture(QSize(21, 21), Qt::red);
        canvas.AddPicture(picture, 60, 435, 3);
        canvas.AddPicture(picture, -5, -10, IdPicCapot);
        QCOMPARE(canvas.mPics.size(), size_t(2));
        const DragPic &top = *canvas.mPics.back();
        QCOMPARE(top.image, picture); // shared, not copied
        QCOMPARE(top.x, qint64(-5));
        QCOMPARE(top.y, qint64(-10));
        QCOMPARE(top.id, qint64(IdPicCapot));
    }

    void hitTest_data()
    {
        QTest::addColumn<QList<Spr>>("sprites");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("boxOnly");
        QTest::addColumn<bool>("skipCover");
        QTest::addColumn<int>("maskHitValue");
        QTest::addColumn<int>("expected");

        const Spr pawn{3};
        QTest::newRow("empty list") << QList<Spr>{} << 60 << 60 << false << false << 128 << -1;

        // A 21-point picture at 60 has a half width of 10: hit from 51 to 69.
        QTest::newRow("box left edge in") << QList<Spr>{pawn} << 51 << 60 << false << false << 128 << 0;
        QTest::newRow("box left edge out") << QList<Spr>{pawn} << 50 << 60 << false << false << 128 << -1;
        QTest::newRow("box right edge in") << QList<Spr>{pawn} << 69 << 60 << false << false << 128 << 0;
        QTest::newRow("box right edge out") << QList<Spr>{pawn} << 70 << 60 << false << false << 128 << -1;
        QTest::newRow("box top edge in") << QList<Spr>{pawn} << 60 << 51 << false << false << 128 << 0;
        QTest::newRow("box top edge out") << QList<Spr>{pawn} << 60 << 50 << false << false << 128 << -1;
        QTest::newRow("box bottom edge in") << QList<Spr>{pawn} << 60 << 69 << false << false << 128 << 0;
        QTest::newRow("box bottom edge out") << QList<Spr>{pawn} << 60 << 70 << false << false << 128 << -1;
        const Spr even{3, Look::Opaque, QSize(20, 20)};
        QTest::newRow("even width, last column") << QList<Spr>{even} << 69 << 69 << false << false << 128 << 0;
        QTest::newRow("even width, out") << QList<Spr>{even} << 70 << 60 << false << false << 128 << -1;
        const Spr far{3, Look::Opaque, QSize(21, 21), QPoint(-200, 30000)};
        QTest::newRow("far sprite") << QList<Spr>{far} << -191 << 29991 << false << false << 128 << 0;

        // The mask is read at (point - centre + half size): the first
        // column and row, and the last of an odd size, lie outside the box.
        const Spr edges{3, Look::EdgesOpaque};
        QTest::newRow("mask first column never read") << QList<Spr>{edges} << 51 << 60 << false << false << 128 << -1;
        QTest::newRow("mask last column never read") << QList<Spr>{edges} << 69 << 60 << false << false << 128 << -1;
        QTest::newRow("mask first row never read") << QList<Spr>{edges} << 60 << 51 << false << false << 128 << -1;
        QTest::newRow("mask last row never read") << QList<Spr>{edges} << 60 << 69 << false << false << 128 << -1;
        const Spr left{3, Look::LeftOpaque};
        QTest::newRow("mask column 9 opaque") << QList<Spr>{left} << 59 << 60 << false << false << 128 << 0;
        QTest::newRow("mask column 10 clear") << QList<Spr>{left} << 60 << 60 << false << false << 128 << -1;

        // Threshold: grey = 255 - alpha; hit when grey <= MaskHitValue.
        QTest::newRow("alpha 127 at 128") << QList<Spr>{{3, Look::Alpha127}} << 60 << 60 << false << false << 128 << 0;
        QTest::newRow("alpha 126 at 128") << QList<Spr>{{3, Look::Alpha126}} << 60 << 60 << false << false << 128 << -1;
        QTest::newRow("opaque before opening") << QList<Spr>{pawn} << 60 << 60 << false << false << 0 << 0;
        QTest::newRow("alpha 254 before opening") << QList<Spr>{{3, Look::Alpha254}} << 60 << 60 << false << false << 0 << -1;
        QTest::newRow("clear pawn") << QList<Spr>{{3, Look::Clear}} << 60 << 60 << false << false << 128 << -1;
        QTest::newRow("mask of the 1x representation, clear")
            << QList<Spr>{{3, Look::Clear1xOpaque2x}} << 60 << 60 << false << false << 128 << -1;
        QTest::newRow("mask of the 1x representation, opaque")
            << QList<Spr>{{3, Look::Opaque1xClear2x}} << 60 << 60 << false << false << 128 << 0;

        // Box alone: fixed pictures, and any sprite with boxOnly.
        QTest::newRow("fixed picture, clear") << QList<Spr>{{IdPicDecor, Look::Clear}} << 60 << 60 << false << false << 128 << 0;
        QTest::newRow("fixed picture, outside box") << QList<Spr>{{IdPicDecor, Look::Clear}} << 70 << 60 << false << false << 128 << -1;
        QTest::newRow("boxOnly, clear pawn") << QList<Spr>{{3, Look::Clear}} << 60 << 60 << true << false << 128 << 0;

        // Kinds passed over.
        QTest::newRow("drop zone") << QList<Spr>{{IdPicDropZone}} << 60 << 60 << false << false << 128 << -1;
        QTest::newRow("check strip") << QList<Spr>{{IdPicDropZoneCheck}} << 60 << 60 << true << false << 128 << -1;
        QTest::newRow("cover") << QList<Spr>{{IdPicCapot}} << 60 << 60 << false << false << 128 << 0;
        QTest::newRow("cover skipped") << QList<Spr>{{IdPicCapot}} << 60 << 60 << false << true << 128 << -1;
        QTest::newRow("sprite without picture") << QList<Spr>{{IdPicDecor, Look::NoPicture}} << 60 << 60 << false << false << 128 << -1;
        QTest::newRow("empty picture") << QList<Spr>{{IdPicDecor, Look::EmptyPicture}} << 60 << 60 << true << false << 128 << -1;

        // Overlaps: the highest index that is hit wins.
        QTest::newRow("topmost of two") << QList<Spr>{pawn, pawn} << 60 << 60 << false << false << 128 << 1;
        QTest::newRow("pawn under cover") << QList<Spr>{pawn, {IdPicCapot}} << 60 << 60 << false << false << 128 << 1;
        QTest::newRow("pawn under skipped cover") << QList<Spr>{pawn, {IdPicCapot}} << 60 << 60 << false << true << 128 << 0;
        QTest::newRow("pawn under drop zone and strip")
            << QList<Spr>{pawn, {IdPicDropZone}, {IdPicDropZoneCheck}} << 60 << 60 << false << false << 128 << 0;
        QTest::newRow("through a clear point") << QList<Spr>{pawn, {4, Look::Clear}} << 60 << 60 << false << false << 128 << 0;
        QTest::newRow("through a sprite without picture")
            << QList<Spr>{pawn, {4, Look::NoPicture}} << 60 << 60 << false << false << 128 << 0;
        QTest::newRow("upper box elsewhere")
            << QList<Spr>{pawn, {4, Look::Opaque, QSize(21, 21), QPoint(82, 60)}} << 55 << 60 << false << false << 128 << 0;
        QTest::newRow("hole under pawn") << QList<Spr>{{IdPicDecor, Look::Clear}, {4, Look::LeftOpaque}} << 65 << 60 << false << true << 128 << 0;
        QTest::newRow("pawn over hole") << QList<Spr>{{IdPicDecor, Look::Clear}, {4, Look::LeftOpaque}} << 55 << 60 << false << true << 128 << 1;
    }

    void hitTest()
    {
        QFETCH(QList<Spr>, sprites);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, boxOnly);
        QFETCH(bool, skipCover);
        QFETCH(int, maskHitValue);
        QFETCH(int, expected);
        DragCanvas canvas;
        canvas.MaskHitValue = qint16(maskHitValue);
        fill(canvas, sprites);
        QCOMPARE(int(canvas.PicHitNo(qint16(x), qint16(y), boxOnly, skipCover)), expected);
        QCOMPARE(int(canvas.mPics.size()), int(sprites.size()));
    }

    void picIDNo_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty list") << QList<int>{} << -12 << -1;
        QTest::newRow("absent") << QList<int>{-9, -8, 0, -1} << -12 << -1;
        QTest::newRow("cover") << QList<int>{-9, -8, -11, -10, -12, -13} << -12 << 4;
        QTest::newRow("highest of several") << QList<int>{3, -1, 3, -12} << 3 << 2;
        QTest::newRow("bottom sprite") << QList<int>{-9, -8, 0} << -9 << 0;
        QTest::newRow("colour 0 is not a fixed picture") << QList<int>{-1, -1} << 0 << -1;
    }

    void picIDNo()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, id);
        QFETCH(int, expected);
        DragCanvas canvas;
        addSprites(canvas, ids);
        QCOMPARE(int(canvas.PicIDNo(qint16(id))), expected);
        QCOMPARE(spriteIds(canvas), ids);
    }

    void bringToFront_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("middle") << QList<int>{0, 1, 2, 3} << 1 << QList<int>{0, 2, 3, 1};
        QTest::newRow("bottom") << QList<int>{0, 1, 2, 3} << 0 << QList<int>{1, 2, 3, 0};
        QTest::newRow("top stays") << QList<int>{0, 1, 2, 3} << 3 << QList<int>{0, 1, 2, 3};
        QTest::newRow("over cover and strip, no lift") << QList<int>{-9, 5, -8, -12} << 1 << QList<int>{-9, -8, -12, 5};
        QTest::newRow("negative index ignored") << QList<int>{0, 1, 2} << -1 << QList<int>{0, 1, 2};
        QTest::newRow("index past the end ignored") << QList<int>{0, 1, 2} << 3 << QList<int>{0, 1, 2};
        QTest::newRow("empty list") << QList<int>{} << 0 << QList<int>{};
    }

    void bringToFront()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, index);
        QFETCH(QList<int>, expected);
        DragCanvas canvas;
        addSprites(canvas, ids);
        const std::vector<DragPicRef> before = canvas.mPics;
        if (!before.empty()) {
            canvas.mDragging = before.front();
            canvas.mDragNo = 0;
        }
        canvas.BringToFront(qint16(index));
        QCOMPARE(spriteIds(canvas), expected);
        // The same records, only moved; the press state is left alone.
        for (const DragPicRef &pic : before)
            QVERIFY(std::find(canvas.mPics.begin(), canvas.mPics.end(), pic) != canvas.mPics.end());
        if (!before.empty()) {
            QCOMPARE(canvas.mDragging, before.front());
            QCOMPARE(canvas.mDragNo, qint16(0));
        }
    }

    void resetEmptiesTheListAndForgetsThePress()
    {
        app().EcrFdpi = 1;
        DragCanvas canvas;
        QCOMPARE(canvas.mDragNo, qint16(0)); // until the first reset
        canvas.PrepareBuffer();
        canvas.setBackdrop(plainPicture(QSize(266, 456), Qt::darkGreen));
        addSprites(canvas, {-9, -8, 3, -12});
        canvas.RafraichBuffer(true);
        const QImage shown = canvas.buffer().copy();
        canvas.mDragging = canvas.mPics[2];
        canvas.mDragNo = 2;
        canvas.BtnOkEffOn = true;
        canvas.DerPosEss = 5;
        canvas.BringToFrontOnClick = true;
        canvas.MaskHitValue = 128;

        canvas.Reset();

        QVERIFY(canvas.mPics.empty());
        QVERIFY(!canvas.mDragging);
        QCOMPARE(canvas.mDragNo, qint16(-1));
        QCOMPARE(canvas.BtnOkEffOn, true);
        QCOMPARE(canvas.DerPosEss, qint16(5));
        QCOMPARE(canvas.BringToFrontOnClick, true);
        QCOMPARE(canvas.MaskHitValue, qint16(128));
        QVERIFY(canvas.backdrop());
        QCOMPARE(canvas.buffer(), shown); // nothing redrawn
    }

    void currentRowBand_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("over");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("position"); // -1: outside the band
        QTest::newRow("4 holes, left edge out") << 4 << 0 << false << QPoint(71, 435) << -1;
        QTest::newRow("4 holes, left edge in") << 4 << 0 << false << QPoint(72, 435) << 1;
        QTest::newRow("4 holes, right edge in") << 4 << 0 << false << QPoint(157, 435) << 4;
        QTest::newRow("4 holes, right edge out") << 4 << 0 << false << QPoint(158, 435) << -1;
        QTest::newRow("6 holes, first") << 6 << 0 << false << QPoint(50, 435) << 0;
        QTest::newRow("6 holes, last") << 6 << 0 << false << QPoint(179, 435) << 5;
        QTest::newRow("row 15, top in") << 6 << 15 << false << QPoint(60, 65) << 0;
        QTest::newRow("row 15, top out") << 6 << 15 << false << QPoint(60, 64) << -1;
        QTest::newRow("row 15, bottom in") << 6 << 15 << false << QPoint(60, 84) << 0;
        QTest::newRow("row 15, bottom out") << 6 << 15 << false << QPoint(60, 85) << -1;
        QTest::newRow("game over") << 6 << 3 << true << QPoint(60, 363) << -1;
    }

    void currentRowBand()
    {
        QFETCH(int, holes);
        QFETCH(int, row);
        QFETCH(bool, over);
        QFETCH(QPoint, point);
        QFETCH(int, position);
        const Board::RowBand band = Board::CurrentRowBand(row, holes, over);
        QCOMPARE(band.contains(point.x(), point.y()), position >= 0);
        if (position >= 0)
            QCOMPARE(band.position(point.x(), holes), position);
    }
};

KOLVENDA_TEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
