// Time of one full redraw of a busy board, and of the moves of a drag
// (press on a reserve pawn, 20 moves, release in the reserve), at scale 1
// and 2.
#include "GameBoard.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>

namespace {

// A shaded disc (or slab) of `points` size, at 1x and 2x, like the real art.
PictureRef art(QSize points, const QColor &colour, bool round = true)
{
    std::vector<QImage> reps;
    // The art is drawn afresh for each scale instead of being enlarged: 21 points give a 21-pixel
    // image, then a 42-pixel one. The gradient is set in fractions of the image and the corner
    // radius is multiplied by k, so both look alike.
    for (int k : {1, 2}) {
        QImage image(points * k, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels; without this fill they would show around the
        // disc and in the rounded corners.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient shade(QPointF(image.width() * 0.35, image.height() * 0.3), image.width() * 0.7);
        shade.setColorAt(0, colour.lighter(160));
        shade.setColorAt(1, colour.darker(140));
        painter.setBrush(shade);
        painter.setPen(Qt::NoPen);
        if (round)
            painter.drawEllipse(QRectF(QPointF(0, 0), QSizeF(image.size())));
        else
            painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(image.size())), 4 * k, 4 * k);
        // Painting ends before the image is copied into the list, as QImage makes a deep copy of
        // one still being painted.
        painter.end();
        reps.push_back(image);
    }
    return std::make_shared<const Picture>(reps);
}

// A six-hole game ten rows in, with a full reserve: what a real board holds.
void buildBoard(DragCanvas &canvas)
{
    using namespace Board;
    // These counts give 355 AddPicture calls: 4 for the drop zone and buttons, 6 secret holes, 16
    // rows of 12 holes, 10 rows of 12 pieces, 6 secret pawns, 24 reserve pawns and 3 last pieces.
    const int rows = 16, played = 10, holes = 6;
    canvas.setBackdrop(art(QSize(Width, Height), QColor(150, 150, 160), false));
    const PictureRef hole = art(QSize(21, 21), QColor(40, 40, 40));
    const PictureRef pegHole = art(QSize(9, 9), QColor(40, 40, 40));
    std::vector<PictureRef> pawns;
    for (int c = 0; c < 12; ++c)
        pawns.push_back(art(QSize(21, 21), QColor::fromHsv(c * 30, 200, 220)));
    const PictureRef peg = art(QSize(9, 9), Qt::white);

    canvas.Reset();
    canvas.AddPicture(art(QSize(150, 24), QColor(255, 255, 200, 120), false), DropZoneX, qint16(RowY(played)), IdPicDropZone);
    canvas.AddPicture(art(QSize(150, 24), QColor(0, 0, 0, 40), false), DropZoneX, qint16(RowY(played)), IdPicDropZoneCheck);
    canvas.AddPicture(art(QSize(40, 30), Qt::darkRed, false), qint16(BoutonEffPos.x()), qint16(BoutonEffPos.y()), IdPicBoutonEff);
    canvas.AddPicture(art(QSize(40, 30), Qt::darkGreen, false), qint16(BoutonOkPos.x()), qint16(BoutonOkPos.y()), IdPicBoutonOk);
    for (int p = 0; p < holes; ++p)
        canvas.AddPicture(hole, qint16(PosX(p)), SecretY, IdPicDecor);
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s < holes; ++s)
            canvas.AddPicture(pegHole, qint16(PegX(s, false)), qint16(PegY(s, r)), IdPicDecor);
        for (int p = 0; p < holes; ++p)
            canvas.AddPicture(hole, qint16(PosX(p)), qint16(RowY(r)), IdPicDecor);
    }
    // The colour shifts by one place per row: row 9, place 5 gets (9 + 5) % 12 = 2. A played
    // pawn's id is its colour, as in the reserve, so timeDrags needs the x position to tell them
    // apart.
    for (int r = 0; r < played; ++r) {
        for (int p = 0; p < holes; ++p)
            canvas.AddPicture(pawns[(r + p) % 12], qint16(PosX(p)), qint16(RowY(r)), qint16((r + p) % 12));
        for (int s = 0; s < holes; ++s)
            canvas.AddPicture(peg, qint16(PegX(s, false)), qint16(PegY(s, r)), IdPicFiche);
    }
    for (int p = 0; p < holes; ++p)
        canvas.AddPicture(pawns[p], qint16(PosX(p)), SecretY, IdPicDecor);
    // Two pawns of each colour stand side by side at x 215 and 240, from y 25 for colour 0 down to
    // 311 for colour 11.
    for (int c = 0; c < 12; ++c)
        for (int copy = 0; copy < 2; ++copy)
            canvas.AddPicture(pawns[c], qint16(215 + 25 * copy), qint16(25 + 26 * c), qint16(c));
    canvas.AddPicture(art(QSize(165, 60), QColor(120, 120, 130), false), qint16(CapotRest.x()), qint16(CapotRest.y()), IdPicCapot);
    canvas.AddPicture(art(QSize(24, 24), Qt::red), qint16(TrichePos.x()), qint16(TrichePos.y()), IdPicTriche);
    canvas.AddPicture(art(QSize(24, 24), Qt::blue), qint16(CombVPos.x()), qint16(CombVPos.y()), IdPicCombV);
}

// sendEvent delivers the event directly and returns once it is handled, so a clock around these
// calls includes the canvas's work.
void send(DragCanvas &canvas, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    // Qt reports no causing button for a move; the held one is passed in `buttons`, which is
    // already empty at the release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &event);
}

// Milliseconds per drag move, and per whole drag, over `drags` drags of a
// reserve pawn down the reserve and back.
std::pair<double, double> timeDrags(DragCanvas &canvas, int drags)
{
    qint64 movesNs = 0;
    QElapsedTimer whole;
    whole.start();
    for (int d = 0; d < drags; ++d) {
        // A reserve pawn of the next colour, wherever earlier drops left it.
        QPoint from;
        // The search runs to the end, so the last match in mPics wins. With no match, the press
        // would land at (0, 0).
        for (const DragPicRef &pic : canvas.mPics)
            if (pic->id == d % 12 && pic->x >= Board::ReserveBox.left())
                from = QPoint(int(pic->x), int(pic->y));
        // The pawn goes 150 points towards the other half, so that it stays in the reserve's
        // height: y 25 goes to 175, and 311 to 161.
        const QPoint to(Board::ReserveBox.center().x(), from.y() > 180 ? from.y() - 150 : from.y() + 150);
        send(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
        QElapsedTimer moves;
        moves.start();
        // Multiplying before dividing spreads the rounding: over 150 points the first step is 7.5,
        // rounded to 8, and the twentieth lands exactly on `to`.
        for (int n = 1; n <= 20; ++n)
            send(canvas, QEvent::MouseMove, from + (to - from) * n / 20, Qt::LeftButton);
        movesNs += moves.nsecsElapsed();
        send(canvas, QEvent::MouseButtonRelease, to, Qt::NoButton);
        // A press that picked up something else would make the timing meaningless. The canvas must
        // still hold the dragged picture after the release; a miss is printed but does not stop
        // the run.
        if (canvas.mDragging->x != to.x())
            std::printf("The drag of colour %d missed its pawn\n", d % 12);
    }
    return {double(movesNs) / (20.0 * drags) / 1e6, double(whole.nsecsElapsed()) / drags / 1e6};
}

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform when the application object is made, so this must come first. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App application(argc, argv);
    const int redraws = 300;
    for (int s : {1, 2}) {
        app().EcrFdpi = qint8(s);
        DragCanvas canvas;
        canvas.PrepareBuffer();
        buildBoard(canvas);
        // Twenty untimed redraws keep first-time costs out of the average.
        for (int i = 0; i < 20; ++i)
            canvas.RafraichBuffer(true);
        QElapsedTimer clock;
        clock.start();
        // The argument alternates, so the average mixes 150 redraws with true and 150 with false.
        for (int i = 0; i < redraws; ++i)
            canvas.RafraichBuffer(i % 2 == 0);
        const double perRedraw = double(clock.nsecsElapsed()) / redraws / 1e6;
        std::printf("RafraichBuffer, %zu sprites, scale %d (%dx%d pixels): %.3f ms per redraw\n",
                    canvas.mPics.size(), s, canvas.buffer().width(), canvas.buffer().height(), perRedraw);
    }

    // The drags need the game the board belongs to: ten rows played on a
    // six-hole board of twelve colours, sounds off.
    WinMain &w = prepareWinMain(6, 12, NivNormal, false);
    // Must agree with `played` in buildBoard: rows 0 to 9 are filled and the drop zone lies on row
    // 10.
    w.NoCoup = 10;
    app().Sfx = false;
    const int drags = 100;
    for (int s : {1, 2}) {
        app().EcrFdpi = qint8(s);
        DragCanvas canvas;
        canvas.setHost(&w);
        canvas.BringToFrontOnClick = true;
        canvas.MaskHitValue = 128;
        canvas.PrepareBuffer();
        buildBoard(canvas);
        Fncts::DrapMenu = true;
        // Ten untimed drags warm up the canvas. They leave pawns moved, which timeDrags allows for
        // by looking up each position again.
        timeDrags(canvas, 10);
        const auto [perMove, perDrag] = timeDrags(canvas, drags);
        std::printf("Drag of a reserve pawn, scale %d: %.3f ms per move, %.3f ms per drag (press, 20 moves, release)\n",
                    s, perMove, perDrag);
    }
    return 0;
}
