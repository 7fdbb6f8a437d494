// The release that ends every board press: where the pressed sprite lands,
// then what its kind does there. The buttons act only when released over
// them, the badges go back and explain themselves, the cover goes back to
// its place (where it bounces) unless test mode leaves it where it is
// dropped, and a modifier click on a hole ticks its check mark.
#include "BoardGeometry.h"
#include "BoardHost.h"
#include "DragCanvas.h"
#include "imagery/PictureResources.h"
#include "imagery/SoundEffects.h"
#include "support/AppSettings.h"
#include "support/Globals.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/MsgBox.h"
#include "support/Ticks.h"

#include <algorithm>

namespace {

// A note with one button, over every window.
void explain(const QString &message, const QString &button)
{
    Fncts::MyDialogBox(message, QString(), button, QString(), QString(), 0, nullptr, true);
}

} // namespace

void DragCanvas::EvMouseUP(qint16 X, qint16 Y)
{
    if (!Fncts::DrapMenu)
        return;
    AppSettings &settings = appSettings();
    GameState &w = mHost->game();
    if (!settings.OpEnCours) {
        w.DrapCopyCheck = false;
    } else if (!mDragging) {
        releaseCheckMark(X, Y);
    } else {
        DragPic &pic = *mDragging;
        // The pressed sprite follows the pointer's last move, within its limits.
        const QRect limits = moveLimits(pic.id);
        const qint16 newX = qint16(qBound(qint64(limits.left()), pic.x + X - mLastX, qint64(limits.right())));
        const qint16 newY = qint16(qBound(qint64(limits.top()), pic.y + Y - mLastY, qint64(limits.bottom())));
        if (pic.id == IdPicBoutonOk || pic.id == IdPicBoutonEff) {
            releaseButton(X, Y);
        } else if (pic.id == IdPicCapot) {
            releaseCover(X, Y, newX, newY);
        } else if (pic.id == IdPicTriche || pic.id == IdPicCombV) {
            releaseBadge(X, Y);
        } else {
            qint16 x = newX;
            qint16 y = newY;
            const bool rowChanged = dropPawn(x, y);
            pic.x = x;
            pic.y = y;
            RafraichBuffer(true);
            mLastX = X;
            mLastY = Y;
            if (rowChanged)
                mHost->AffichageReponsA(false, true, false);
            // The pawn stays the pressed sprite: a double-click reads it.
            settings.OpEnCours = false;
        }
    }
    EvMouseMove(X, Y);
}

void DragCanvas::cancelPress()
{
    GameState &w = mHost->game();
    w.DrapCopyCheck = false;
    const bool onBoard = mDragging && std::find(mPics.begin(), mPics.end(), mDragging) != mPics.end();
    if (onBoard) {
        DragPic &pic = *mDragging;
        if (pic.id == IdPicBoutonOk) {
            pic.image = Pictures::BoutonOk();
        } else if (pic.id == IdPicBoutonEff) {
            pic.image = Pictures::BoutonEff();
        } else {
            pic.x = mStartX;
            pic.y = mStartY;
            // A pawn lifted from the current row goes back into its hole.
            const Board::RowBand band = Board::CurrentRowBand(w.NoCoup, w.NbTrous, w.isOver());
            if (pic.id >= IdPicPion && band.contains(mStartX, mStartY)) {
                qint8 &hole = w.Essai(band.position(mStartX, w.NbTrous), w.NoCoup);
                if (hole == TrouVide)
                    hole = qint8(pic.id);
            }
        }
        RafraichBuffer(false);
    }
    BtnOkEffOn = false;
    mDragging.reset();
    mDragNo = -1;
    appSettings().OpEnCours = false;
}

void DragCanvas::releaseCheckMark(qint16 X, qint16 Y)
{
    GameState &w = mHost->game();
    if (!w.DrapCopyCheck)
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("DragCanvas MouseUp, mDragging = Nil and DrapCopyCheck is False !")));
    const Board::RowBand band = Board::CurrentRowBand(w.NoCoup, w.NbTrous, w.isOver());
    if (band.contains(X, Y) && band.holeX(X) == mStartX && band.rowY() == mStartY) {
        playEffect(Sounds::Tic);
        DessDrZoneCheck(qint16(band.position(X, w.NbTrous)));
        RafraichBuffer(true);
    }
    w.DrapCopyCheck = false;
    appSettings().OpEnCours = false;
}

void DragCanvas::releaseButton(qint16 X, qint16 Y)
{
    GameState &w = mHost->game();
    DragPic &button = *mDragging;
    const bool ok = button.id == IdPicBoutonOk;
    button.image = ok ? Pictures::BoutonOk() : Pictures::BoutonEff();
    RafraichBuffer(true);
    BtnOkEffOn = false;
    const qint16 hit = PicHitNo(X, Y, false, true);
    const bool over = hit >= 0 && mPics[hit]->id == button.id;
    if (over && ok) {
        // A modifier held at the press copies the try once it is scored.
        mHost->BtnValider();
    } else {
        if (over && w.DrapCopyCheck) {
            Fncts::DrapMenu = false;
            mHost->CopieEssai(false);
        } else if (over) {
            mHost->BtnEffacer();
        }
        w.DrapCopyCheck = false;
    }
    mDragging.reset();
    mDragNo = -1;
    appSettings().OpEnCours = false;
}

void DragCanvas::releaseCover(qint16 X, qint16 Y, qint16 newX, qint16 newY)
{
    GameState &w = mHost->game();
    DragPic &cover = *mDragging;
    const bool held = !w.isOver() && !w.TricheTest && !w.JoueurAtriche;
    if (held && Board::CapotFarRelease(X, Y)) {
        Fncts::BeepNbT(1);
        explain(Localisation::Txt_DeplCapot(), Localisation::Btn_Ok());
    }
    QPoint place = Board::CapotRest;
    if (w.isOver())
        place = Board::CapotLifted;
    else if (w.TricheTest)
        place = QPoint(newX, newY);
    w.DrapCopyCheck = false;
    cover.x = place.x();
    cover.y = place.y();
    RafraichBuffer(true);
    mLastX = X;
    mLastY = Y;
    if (w.TricheTest) {
        playEffect(Sounds::Tic);
        mDragging.reset();
        mDragNo = -1;
        appSettings().OpEnCours = false;
        return;
    }
    // The bounce ends the press on its last move.
    Fncts::DrapMenu = false;
    mHost->setStepPeriod(10);
    VibrerCapotA(false);
}

void DragCanvas::releaseBadge(qint16 X, qint16 Y)
{
    GameState &w = mHost->game();
    DragPic &badge = *mDragging;
    w.DrapCopyCheck = false;
    badge.x = mStartX;
    badge.y = mStartY;
    RafraichBuffer(true);
    mLastX = X;
    mLastY = Y;
    playEffect(Sounds::Pouet);
    if (badge.id == IdPicTriche)
        explain(Localisation::Txt_Triche(), Localisation::Btn_JeTriche());
    else
        explain(Localisation::Txt_CombVue(), Localisation::Btn_Ok());
    mDragging.reset();
    mDragNo = -1;
    appSettings().OpEnCours = false;
}
