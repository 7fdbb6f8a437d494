#include "TestMain.h"
#include "PlainPictures.h"
#include "SpriteLists.h"
#include "SeamRecorder.h"
#include "board/DragCanvas.h"
#include "shell/WinMain.h"
#include "support/Globals.h"

#include <QPixmap>

namespace {

// Bounding rectangle, in pixels, of the buffer's non-transparent pixels.
QRect drawnBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A canvas with its buffer made at scale s.
struct BufferedCanvas
{
    explicit BufferedCanvas(int s)
    {
        app().EcrFdpi = qint8(s);
        canvas.PrepareBuffer();
    }
    DragCanvas canvas;
};

// A blue cover and a green check strip, each with a pawn under it (red
// under the strip, yellow under the cover), listed before the pawns.
void addCoverStripAndPawns(DragCanvas &canvas)
{
    canvas.AddPicture(plainPicture(QSize(165, 60), Qt::blue), 114, 30, IdPicCapot);
    canvas.AddPicture(plainPicture(QSize(150, 20), Qt::green), 115, 435, IdPicDropZoneCheck);
    canvas.AddPicture(plainPicture(QSize(21, 21), Qt::red), 82, 435, 2);
    canvas.AddPicture(plainPicture(QSize(21, 21), Qt::yellow), 114, 30, 7);
}

// A backdrop's source that counts its reads.
int backdropReads = 0;
PictureRef countedBackdrop()
{
    ++backdropReads;
    return plainPicture(QSize(266, 456), Qt::blue);
}

class CountingCanvas : public DragCanvas
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        DragCanvas::paintEvent(event);
    }
};

} // namespace

class TestCanvasBuffer : public QObject
{
    Q_OBJECT
private slots:
    void openingMakesTheBufferAtTheScreenScale()
    {
        DragCanvas &board = *winMain().CanvPlateau();
        const int s = qBound(1, qRound(winMain().devicePixelRatioF()), 2);
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
            QCOMPARE(s, 2);
        QCOMPARE(int(app().EcrFdpi), s);
        QCOMPARE(board.BringToFrontOnClick, true);
        QCOMPARE(board.MaskHitValue, qint16(128));
        QCOMPARE(board.buffer().size(), QSize(266 * s, 456 * s));
    }

    void prepareBuffer_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
    }

    void prepareBuffer()
    {
        QFETCH(int, scale);
        SeamRecorder seams;
        BufferedCanvas board(scale);
        const QImage &buffer = board.canvas.buffer();
        QCOMPARE(buffer.size(), QSize(266 * scale, 456 * scale));
        QCOMPARE(buffer.devicePixelRatio(), qreal(scale));
        QCOMPARE(qRound(buffer.dotsPerMeterX() * 0.0254), 72 * scale);
        QCOMPARE(qRound(buffer.dotsPerMeterY() * 0.0254), 72 * scale);
        QVERIFY(buffer.hasAlphaChannel());
        QVERIFY(seams.messages.isEmpty());

        // Made once: a second call only checks it.
        const qint64 made = buffer.cacheKey();
        board.canvas.PrepareBuffer();
        QCOMPARE(board.canvas.buffer().cacheKey(), made);
        QVERIFY(seams.messages.isEmpty());
    }

    void prepareBufferFailureClosesItsWindow_data()
    {
        QTest::addColumn<int>("firstScale");
        QTest::addColumn<int>("secondScale");
        QTest::addColumn<QString>("detail");
        QTest::newRow("wrong size") << 1 << 2 << "PrepareBuffer has not the good dimension !";
        QTest::newRow("not made") << 0 << 0 << "PrepareBuffer, not enough memory !";
    }

    // The canvas's part of the failure: the message, the idle lock opened
    // and its window closed. The program's end that follows is
    // tst_programend's.
    void prepareBufferFailureClosesItsWindow()
    {
        QFETCH(int, firstScale);
        QFETCH(int, secondScale);
        QFETCH(QString, detail);
        SeamRecorder seams;
        QWidget window;
        auto *canvas = new DragCanvas(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        app().EcrFdpi = qint8(firstScale);
        if (firstScale > 0)
            canvas->PrepareBuffer();
        addSprites(*canvas, {-9, 3, -12});
        canvas->mDragging = canvas->mPics[1];
        canvas->mDragNo = 1;
        Fncts::DrapMenu = false;

        app().EcrFdpi = qint8(secondScale);
        canvas->PrepareBuffer();

        QCOMPARE(seams.messages, QStringList{"Error ! Please contact the authors.\n" + detail});
        QCOMPARE(seams.beeps, 0);
        QVERIFY(canvas->mPics.empty());
        QVERIFY(!canvas->mDragging);
        QCOMPARE(canvas->mDragNo, qint16(-1));
        QCOMPARE(Fncts::DrapMenu, true);
        QVERIFY(!window.isVisible());
        QCOMPARE(canvas->buffer().size(), QSize(266 * firstScale, 456 * firstScale));

        // Until the program ends, redraws and paints touch nothing else.
        addSprites(*canvas, {-8, -12, 4});
        canvas->RafraichBuffer(true);
        QCOMPARE(spriteIds(*canvas), (QList<int>{4, -8, -12}));
        canvas->grab();
        Fncts::DrapMenu = false;
    }

    void placement_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QRect>("drawn"); // in points, clipped to the board
        for (int s : {1, 2}) {
            const QByteArray at = " at scale " + QByteArray::number(s);
            QTest::newRow("21 wide at 60" + at) << s << QSize(21, 21) << QPoint(60, 60) << QRect(49, 49, 21, 21);
            QTest::newRow("20 wide at 60" + at) << s << QSize(20, 20) << QPoint(60, 60) << QRect(50, 50, 20, 20);
            QTest::newRow("21 wide at 61" + at) << s << QSize(21, 21) << QPoint(61, 61) << QRect(50, 50, 21, 21);
            // Truncated toward zero: -30.5 gives -30, so rows -30..10.
            QTest::newRow("41 high at -10" + at) << s << QSize(21, 41) << QPoint(60, -10) << QRect(49, 0, 21, 11);
            QTest::newRow("21 wide at -5" + at) << s << QSize(21, 21) << QPoint(-5, 60) << QRect(0, 49, 6, 21);
            QTest::newRow("cover at rest" + at) << s << QSize(165, 60) << QPoint(114, 30) << QRect(31, 0, 165, 60);
            QTest::newRow("bottom right corner" + at) << s << QSize(21, 21) << QPoint(260, 450) << QRect(249, 439, 17, 17);
            QTest::newRow("off the board" + at) << s << QSize(21, 21) << QPoint(300, 60) << QRect();
        }
    }

    void placement()
    {
        QFETCH(int, scale);
        QFETCH(QSize, size);
        QFETCH(QPoint, centre);
        QFETCH(QRect, drawn);
        BufferedCanvas board(scale);
        board.canvas.AddPicture(plainPicture(size, Qt::red), qint16(centre.x()), qint16(centre.y()), 3);
        board.canvas.RafraichBuffer(true);
        const QRect pixels = drawn.isEmpty() ? QRect()
                                             : QRect(drawn.topLeft() * scale, drawn.size() * scale);
        QCOMPARE(drawnBounds(board.canvas.buffer()), pixels);
    }

    void densityTwoDrawsTheMatchingRepresentationInPoints()
    {
        BufferedCanvas board(2);
        board.canvas.AddPicture(plainPicture(QSize(21, 21), Qt::red, Qt::green), 60, 60, 3);
        board.canvas.RafraichBuffer(true);
        const QImage &buffer = board.canvas.buffer();
        QCOMPARE(buffer.size(), QSize(532, 912));
        QCOMPARE(drawnBounds(buffer), QRect(98, 98, 42, 42));
        QCOMPARE(buffer.pixelColor(QPoint(98, 98)), QColor(Qt::green));
        QCOMPARE(buffer.pixelColor(QPoint(139, 139)), QColor(Qt::green));

        // The paint copies the whole buffer onto the board's points.
        const QImage shown = board.canvas.grab().toImage();
        const qreal g = shown.devicePixelRatio();
        QCOMPARE(shown.size(), QSize(qRound(266 * g), qRound(456 * g)));
        QCOMPARE(shown.pixelColor(QPoint(qRound(60 * g), qRound(60 * g))), QColor(Qt::green));
        QVERIFY(shown.pixelColor(QPoint(qRound(45 * g), qRound(60 * g))) != QColor(Qt::green));
        QVERIFY(shown.pixelColor(QPoint(qRound(75 * g), qRound(60 * g))) != QColor(Qt::green));
    }

    void backdrop()
    {
        BufferedCanvas board(1);
        DragCanvas &canvas = board.canvas;
        const QPoint pawn(200, 300);
        canvas.AddPicture(plainPicture(QSize(21, 21), Qt::red), qint16(pawn.x()), qint16(pawn.y()), 3);

        // None: transparent wherever no sprite lies.
        canvas.RafraichBuffer(true);
        QCOMPARE(drawnBounds(canvas.buffer()), QRect(189, 289, 21, 21));

        // A backdrop is drawn over what the buffer held, not after a clear.
        canvas.Reset();
        canvas.setBackdrop(plainPicture(QSize(100, 100), Qt::blue));
        canvas.RafraichBuffer(true);
        QCOMPARE(canvas.buffer().pixelColor(QPoint(50, 50)), QColor(Qt::blue));
        QCOMPARE(canvas.buffer().pixelColor(pawn), QColor(Qt::red));
        QCOMPARE(qAlpha(canvas.buffer().pixel(150, 150)), 0);

        // A backdrop that could not be opened clears like none.
        canvas.setBackdrop(std::make_shared<const Picture>(QSize(266, 456)));
        canvas.RafraichBuffer(true);
        QCOMPARE(drawnBounds(canvas.buffer()), QRect());

        canvas.setBackdrop(plainPicture(QSize(266, 456), Qt::blue));
        canvas.RafraichBuffer(false);
        canvas.setBackdrop(nullptr);
        canvas.RafraichBuffer(false);
        QCOMPARE(drawnBounds(canvas.buffer()), QRect());
    }

    // A backdrop given by its source is read when first drawn or asked for,
    // once: not while the board's drawing is held.
    void backdropFromItsSource()
    {
        BufferedCanvas board(1);
        DragCanvas &canvas = board.canvas;
        backdropReads = 0;
        canvas.holdDrawing();
        canvas.setBackdropFrom(countedBackdrop);
        canvas.RafraichBuffer(true);
        QCOMPARE(backdropReads, 0);
        canvas.resumeDrawing();
        QCOMPARE(backdropReads, 1);
        QCOMPARE(canvas.buffer().pixelColor(QPoint(5, 5)), QColor(Qt::blue));
        canvas.RafraichBuffer(true);
        QCOMPARE(backdropReads, 1);

        canvas.setBackdropFrom(countedBackdrop);
        QVERIFY(canvas.backdrop());
        QVERIFY(canvas.backdrop());
        QCOMPARE(backdropReads, 2);
        // One given as a picture replaces a source not yet read.
        canvas.setBackdropFrom(countedBackdrop);
        canvas.setBackdrop(nullptr);
        canvas.RafraichBuffer(false);
        QCOMPARE(backdropReads, 2);
        QCOMPARE(drawnBounds(canvas.buffer()), QRect());
    }

    void spritesWithoutPictureAreDrawnAsNothing()
    {
        BufferedCanvas board(1);
        board.canvas.AddPicture(nullptr, 60, 60, 3);
        board.canvas.AddPicture(std::make_shared<const Picture>(QSize(21, 21)), 60, 60, 4);
        board.canvas.AddPicture(nullptr, 114, 30, IdPicCapot);
        board.canvas.AddPicture(nullptr, 115, 435, IdPicDropZoneCheck);
        board.canvas.AddPicture(plainPicture(QSize(5, 5), Qt::red), 10, 10, 5);
        board.canvas.RafraichBuffer(true);
        QCOMPARE(drawnBounds(board.canvas.buffer()), QRect(7, 7, 5, 5));
        QCOMPARE(spriteIds(board.canvas), (QList<int>{3, 4, 5, -8, -12}));
    }

    void liftOrder_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<bool>("lift");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("cover then strip at the end")
            << QList<int>{-9, 0, 1, -12, -8} << true << QList<int>{-9, 0, 1, -8, -12};
        QTest::newRow("already in order")
            << QList<int>{-9, 0, 1, -8, -12} << true << QList<int>{-9, 0, 1, -8, -12};
        QList<int> twenty;
        for (int i = 0; i < 20; ++i)
            twenty << i % 12;
        twenty[0] = -9;
        twenty[1] = -8;
        twenty[12] = -12;
        QList<int> lifted = twenty;
        lifted.removeAt(12);
        lifted.removeAt(1);
        lifted << -8 << -12;
        QTest::newRow("twenty sprites") << twenty << true << lifted;
        QTest::newRow("game over, cover alone")
            << QList<int>{-11, -10, -12, 3, -13} << true << QList<int>{-11, -10, 3, -13, -12};
        QTest::newRow("strip above the cover")
            << QList<int>{-9, -12, 2, -8, 5} << true << QList<int>{-9, 2, 5, -8, -12};
        QTest::newRow("neither") << QList<int>{-9, 0, 1} << true << QList<int>{-9, 0, 1};
        QTest::newRow("empty") << QList<int>{} << true << QList<int>{};
        QTest::newRow("no lift keeps the order")
            << QList<int>{-9, -12, 0, -8, 1} << false << QList<int>{-9, -12, 0, -8, 1};
    }

    void liftOrder()
    {
        QFETCH(QList<int>, before);
        QFETCH(bool, lift);
        QFETCH(QList<int>, after);
        BufferedCanvas board(1);
        addSprites(board.canvas, before);
        std::vector<DragPicRef> others;
        for (const DragPicRef &pic : board.canvas.mPics)
            if (pic->id != IdPicCapot && pic->id != IdPicDropZoneCheck)
                others.push_back(pic);
        board.canvas.RafraichBuffer(lift);
        QCOMPARE(spriteIds(board.canvas), after);
        // The other records keep their relative order.
        std::vector<DragPicRef> kept;
        for (const DragPicRef &pic : board.canvas.mPics)
            if (pic->id != IdPicCapot && pic->id != IdPicDropZoneCheck)
                kept.push_back(pic);
        QVERIFY(kept == others);
    }

    void liftDrawsTheStripThenTheCoverOnTop_data()
    {
        QTest::addColumn<bool>("lift");
        QTest::addColumn<QColor>("overPawn");   // at the pawn under the strip
        QTest::addColumn<QColor>("overCover");  // where a pawn lies on the cover
        QTest::newRow("lift") << true << QColor(Qt::green) << QColor(Qt::blue);
        QTest::newRow("no lift") << false << QColor(Qt::red) << QColor(Qt::yellow);
    }

    void liftDrawsTheStripThenTheCoverOnTop()
    {
        QFETCH(bool, lift);
        QFETCH(QColor, overPawn);
        QFETCH(QColor, overCover);
        BufferedCanvas board(1);
        DragCanvas &canvas = board.canvas;
        addCoverStripAndPawns(canvas);
        canvas.RafraichBuffer(lift);
        QCOMPARE(canvas.buffer().pixelColor(QPoint(82, 435)), overPawn);
        QCOMPARE(canvas.buffer().pixelColor(QPoint(114, 30)), overCover);
    }

    // Before the window shows, redraws only order the list; resuming draws
    // the last state once, as the last redraw would have drawn it.
    void heldRedrawsAreDrawnOnceWhenResumed()
    {
        BufferedCanvas board(1);
        DragCanvas &canvas = board.canvas;
        addCoverStripAndPawns(canvas);
        canvas.holdDrawing();
        canvas.resumeDrawing();
        QCOMPARE(drawnBounds(canvas.buffer()), QRect());

        canvas.holdDrawing();
        canvas.RafraichBuffer(true);
        canvas.mPics[1]->y = 200;
        canvas.RafraichBuffer(false);
        QCOMPARE(spriteIds(canvas), (QList<int>{2, 7, IdPicDropZoneCheck, IdPicCapot}));
        QCOMPARE(drawnBounds(canvas.buffer()), QRect());

        canvas.resumeDrawing();
        QCOMPARE(canvas.buffer().pixelColor(QPoint(82, 435)), QColor(Qt::green));
        QCOMPARE(canvas.buffer().pixelColor(QPoint(114, 30)), QColor(Qt::blue));
        QCOMPARE(canvas.buffer().pixelColor(QPoint(114, 200)), QColor(Qt::yellow));
        // Drawing again as soon as it is asked for.
        canvas.mPics[1]->x = 200;
        canvas.RafraichBuffer(false);
        QCOMPARE(canvas.buffer().pixelColor(QPoint(200, 200)), QColor(Qt::yellow));
    }

    void bringToFrontRedrawsWithoutLift()
    {
        BufferedCanvas board(1);
        DragCanvas &canvas = board.canvas;
        canvas.AddPicture(plainPicture(QSize(21, 21), Qt::red), 60, 60, 1);
        canvas.AddPicture(plainPicture(QSize(21, 21), Qt::blue), 60, 60, 2);
        canvas.AddPicture(plainPicture(QSize(21, 21), Qt::green), 60, 60, IdPicCapot);
        canvas.RafraichBuffer(true);
        QCOMPARE(canvas.buffer().pixelColor(QPoint(60, 60)), QColor(Qt::green));
        canvas.BringToFront(0);
        QCOMPARE(canvas.buffer().pixelColor(QPoint(60, 60)), QColor(Qt::red));
        QCOMPARE(spriteIds(canvas), (QList<int>{2, IdPicCapot, 1}));
    }

    void redrawsAskForOneLaterPaint()
    {
        app().EcrFdpi = 1;
        CountingCanvas canvas;
        canvas.PrepareBuffer();
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTRY_VERIFY(canvas.paints > 0);
        canvas.paints = 0;
        canvas.AddPicture(plainPicture(QSize(21, 21), Qt::red), 60, 60, 3);
        for (int i = 0; i < 3; ++i)
            canvas.RafraichBuffer(true);
        QCOMPARE(canvas.paints, 0);
        QTRY_VERIFY(canvas.paints > 0);
        QVERIFY(canvas.paints < 3);
    }
};

KOLVENDA_TEST_MAIN(TestCanvasBuffer)
#include "tst_canvas_buffer.moc"
