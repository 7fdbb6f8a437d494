// Where a released pawn lands: placed in a hole of the current row, swapped
// with another pawn of that row, replacing the pawn of a hole, taken off the
// row, sent back where it was taken, or left in the reserve, which makes
// room for it. The reserve never runs out: a pawn taken from it to the row
// leaves a new one of its colour behind.
#include "BoardGeometry.h"
#include "BoardHost.h"
#include "DragCanvas.h"
#include "imagery/SoundEffects.h"
#include "support/MsgBox.h"

#include <algorithm>

namespace {

void reportReplaced(const QString &what, qint64 value, qint16 hx, qint16 hy)
{
    Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("DragCanvas MouseUp, ") + what + QString::number(value)
                                      + QStringLiteral("\nnewX/newY = ") + QString::number(hx) + QLatin1Char('/')
                                      + QString::number(hy)));
}

} // namespace

bool DragCanvas::dropPawn(qint16 &newX, qint16 &newY)
{
    GameState &w = mHost->game();
    const Board::RowBand band = Board::CurrentRowBand(w.NoCoup, w.NbTrous, w.isOver());
    const DragPicRef pawn = mDragging;
    const qint8 colour = qint8(pawn->id);
    const bool fromRow = band.contains(mStartX, mStartY);
    // The copy left where a pawn from the reserve or an older row was taken.
    const auto leaveCopy = [&] { AddPicture(pawn->image, mStartX, mStartY, colour); };
    bool rowChanged = false;

    if (band.contains(newX, newY)) {
        const int p = band.position(newX, w.NbTrous);
        const qint16 hx = qint16(band.holeX(newX));
        const qint16 hy = qint16(band.rowY());
        newX = hx;
        newY = hy;
        qint8 &hole = w.Essai(p, w.NoCoup);
        if (hole == TrouVide) {
            DerPosEss = qint16(p);
            hole = colour;
            playEffect(Sounds::Pong2003);
            if (!fromRow)
                leaveCopy();
        } else if (fromRow) {
            // The pawn of that hole takes the place the pressed one left.
            playEffect(Sounds::Pong2003);
            const auto other = std::find_if(mPics.rbegin(), mPics.rend(), [&](const DragPicRef &pic) {
                return pic != pawn && pic->id >= IdPicPion && pic->x == hx && pic->y == hy;
            });
            if (other != mPics.rend()) {
                DragPic &moved = **other;
                moved.x = mStartX;
                moved.y = mStartY;
                w.Essai(band.position(mStartX, w.NbTrous), w.NoCoup) = qint8(moved.id);
                hole = colour;
                DerPosEss = qint16(p);
            }
        } else {
            std::erase(mPics, pawn);
            const qint16 hit = PicHitNo(hx, hy, false, true);
            if (hit < 0)
                reportReplaced(QStringLiteral("ImgDragNo = "), hit, hx, hy);
            else if (mPics[hit]->id < IdPicPion)
                reportReplaced(QStringLiteral("mPics(ImgDragNo).id = "), mPics[hit]->id, hx, hy);
            else
                mPics.erase(mPics.begin() + hit);
            playEffect(Sounds::He);
            mPics.push_back(pawn);
            DerPosEss = qint16(p);
            hole = colour;
            leaveCopy();
        }
        rowChanged = true;
    } else if (fromRow) {
        // Its hole was emptied at the press.
        playEffect(Sounds::Whit);
        newX = mStartX;
        newY = mStartY;
        std::erase(mPics, pawn);
        rowChanged = true;
    } else if (mStartX < Board::ReserveBox.left() || newX < Board::ReserveDropLeft || newY > Board::ReserveDropBottom) {
        playEffect(Sounds::Pouet);
        newX = mStartX;
        newY = mStartY;
    } else {
        newX = qBound(qint16(Board::ReserveBox.left()), newX, qint16(Board::ReserveBox.right()));
        newY = qBound(qint16(Board::ReserveBox.top()), newY, qint16(Board::ReserveBox.bottom()));
        playEffect(Sounds::Tic);
        PoussePions(qint16(colour), newX, newY);
    }
    w.DrapCopyCheck = false;
    return rowChanged;
}
