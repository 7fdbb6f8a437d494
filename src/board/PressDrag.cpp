// The press and the drag of a board interaction: what the press picks up,
// the cover's cheat rules, and how far each kind of sprite may be dragged.
#include "BoardGeometry.h"
#include "BoardHost.h"
#include "DragCanvas.h"
#include "imagery/PictureResources.h"
#include "imagery/SoundEffects.h"
#include "support/AppSettings.h"
#include "support/Globals.h"
#include "support/Seams.h"

namespace {

// One axis of a drag step: the proposed centre held within lo..hi, and the
// pointer remembered for the next step, so that the sprite only comes back
// once the pointer is back where the sprite stopped.
void clampAxis(qint16 &centre, qint16 &remembered, qint64 before, qint16 pointer, int lo, int hi)
{
    if (centre < lo) {
        remembered = qint16(before + pointer - lo);
        centre = qint16(lo);
    } else if (centre > hi) {
        remembered = qint16(before + pointer - hi);
        centre = qint16(hi);
    } else {
        remembered = pointer;
    }
}

} // namespace

QRect DragCanvas::moveLimits(qint64 id) const
{
    const GameState &w = mHost->game();
    if (id == IdPicTriche || id == IdPicCombV)
        return Board::InsideMargin(15);
    if (id != IdPicCapot)
        return Board::InsideMargin(10);
    if (w.isOver() || w.TricheTest)
        return Board::CapotFreeBox;
    return w.JoueurAtriche ? Board::CapotCheatBox : Board::CapotHoldingBox;
}

bool DragCanvas::Event_MouseDown(qint64 x64, qint64 y64)
{
    AppSettings &settings = appSettings();
    if (!Fncts::DrapMenu || settings.OpEnCours)
        return settings.OpEnCours;
    settings.OpEnCours = true;

    GameState &w = mHost->game();
    const qint16 x = qint16(x64);
    const qint16 y = qint16(y64);
    const bool running = !w.isOver();
    const Board::RowBand band = Board::CurrentRowBand(w.NoCoup, w.NbTrous, !running);
    const Qt::KeyboardModifiers keys = running ? Seams::keyboardModifiers() : Qt::KeyboardModifiers();
    const bool contextual = running && mContextualClick;
    const bool peek = keys.testFlag(Qt::ShiftModifier);
    const bool testChord = keys.testFlag(Qt::AltModifier) && (keys.testFlag(Qt::ControlModifier) || contextual);
    w.DrapCopyCheck = keys.testAnyFlags(CopyModifiers) || contextual;

    // A modifier click on a hole of the current row ticks its check mark at
    // the release; a pawn in that hole stays.
    if (w.DrapCopyCheck && band.contains(x, y)) {
        mStartX = qint16(band.holeX(x));
        mStartY = qint16(band.rowY());
        mDragging.reset();
        return true;
    }

    mDragNo = PicHitNo(x, y, false, false);
    mDragging = mDragNo < 0 ? nullptr : mPics[mDragNo];
    if (!mDragging) {
        w.DrapCopyCheck = false;
        settings.OpEnCours = false;
        return false;
    }
    mLastX = x;
    mLastY = y;

    DragPic &pic = *mDragging;
    if (pic.id == IdPicBoutonOk || pic.id == IdPicBoutonEff) {
        BtnOkEffOn = true;
        pic.image = pic.id == IdPicBoutonOk ? Pictures::BoutonOkOn() : Pictures::BoutonEffOn();
        RafraichBuffer(true);
    } else if (pic.id == IdPicCapot) {
        SelMouseCurs(3);
        mStartX = qint16(pic.x);
        mStartY = qint16(pic.y);
        if (peek || testChord || w.JoueurAtriche) {
            if (testChord) {
                w.TricheTest = !w.TricheTest;
                playEffect(Sounds::RadioBeep_t);
            }
            mHost->JoueurTriche(false);
        }
        // The cover is drawn above everything without leaving its place in
        // the list, which the cheat badge may just have taken.
        if (BringToFrontOnClick)
            RafraichBuffer(true);
    } else if (pic.id >= IdPicPion || pic.id == IdPicTriche || pic.id == IdPicCombV) {
        SelMouseCurs(3);
        if (BringToFrontOnClick)
            BringToFront(mDragNo);
        mStartX = qint16(pic.x);
        mStartY = qint16(pic.y);
        // A pawn lifted from the current row leaves its hole at once.
        if (pic.id >= IdPicPion && band.contains(mStartX, mStartY))
            w.Essai(band.position(mStartX, w.NbTrous), w.NoCoup) = TrouVide;
    } else {
        w.DrapCopyCheck = false;
        settings.OpEnCours = false;
        return false;
    }
    return settings.OpEnCours;
}

void DragCanvas::Event_MouseDrag(qint64 x64, qint64 y64)
{
    if (!Fncts::DrapMenu || !appSettings().OpEnCours || !mDragging)
        return;
    const qint16 x = qint16(x64);
    const qint16 y = qint16(y64);
    DragPic &pic = *mDragging;

    // A pressed button shows pressed only while the pointer is over it.
    if (pic.id == IdPicBoutonOk || pic.id == IdPicBoutonEff) {
        const qint16 hit = PicHitNo(x, y, false, true);
        const bool over = hit >= 0 && mPics[hit]->id == pic.id;
        if (over == BtnOkEffOn)
            return;
        SelMouseCurs(over ? 1 : 0);
        BtnOkEffOn = over;
        if (pic.id == IdPicBoutonOk)
            pic.image = over ? Pictures::BoutonOkOn() : Pictures::BoutonOk();
        else
            pic.image = over ? Pictures::BoutonEffOn() : Pictures::BoutonEff();
        RafraichBuffer(false);
        return;
    }

    if (x == mLastX && y == mLastY)
        return;
    if (pic.id < IdPicPion && pic.id != IdPicCapot && pic.id != IdPicTriche && pic.id != IdPicCombV)
        return;
    qint16 nx = qint16(pic.x + x - mLastX);
    qint16 ny = qint16(pic.y + y - mLastY);
    const QRect limits = moveLimits(pic.id);
    clampAxis(nx, mLastX, pic.x, x, limits.left(), limits.right());
    clampAxis(ny, mLastY, pic.y, y, limits.top(), limits.bottom());
    pic.x = nx;
    pic.y = ny;
    RafraichBuffer(false);
}

void DragCanvas::Event_MouseUp(qint64 x, qint64 y)
{
    EvMouseUP(qint16(x), qint16(y));
}
