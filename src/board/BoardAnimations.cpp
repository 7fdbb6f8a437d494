// The cover and drop-zone animations and the check strip. Each animation
// moves its sprite (ThrPi1, and ThrPi2 for the check strip) one frame per
// step of the main window's step machine, 2 points at a time, and arms the
// next step itself; its last step opens the idle lock.
#include "BoardGeometry.h"
#include "BoardHost.h"
#include "DragCanvas.h"
#include "imagery/Compositing.h"
#include "imagery/PictureResources.h"
#include "imagery/SoundEffects.h"
#include "support/AppSettings.h"
#include "support/Globals.h"
#include "support/IdleLock.h"
#include "support/MsgBox.h"

namespace {

void reportError(const QString &detail)
{
    Fncts::MsgBox(Fncts::DevErrorText(detail));
}

// Frame n of a vibration: −2, 0, +2, 0 points from the start, and so on.
int vibrationOffset(int n)
{
    return n % 4 == 0 || n % 4 == 3 ? -2 : 2;
}

// One move of a vibration in place (steps 7 and 8), along one axis of the
// cover, with its sound on the first move; the next move comes 20 ms later
// as `etape`. False after the 20th move, which arms nothing.
bool vibrationStep(DragCanvas &canvas, BoardHost &host, qint64 &axe, Sounds::Getter son, qint16 etape)
{
    GameState &w = host.game();
    if (w.ThrPn1 == 0)
        playEffect(son);
    axe += vibrationOffset(w.ThrPn1);
    canvas.RafraichBuffer(true);
    if (w.ThrPn1 >= 19)
        return false;
    w.ThrNo = etape;
    ++w.ThrPn1;
    host.armStepTimer(20);
    return true;
}

} // namespace

void DragCanvas::EffacerDropZone()
{
    const qint16 zone = PicIDNo(IdPicDropZone);
    const qint16 bande = PicIDNo(IdPicDropZoneCheck);
    if (zone < 0 || bande < 0) {
        reportError(QStringLiteral("EffacerDropZone, ImgDragNoA ou ImgDragNoB = -1 !"));
        return;
    }
    if (zone != 0)
        reportError(QStringLiteral("EffacerDropZone, DropZone should be drawn first !"));
    const DragPicRef pZone = mPics[zone];
    const DragPicRef pBande = mPics[bande];
    std::erase(mPics, pBande);
    std::erase(mPics, pZone);
    RafraichBuffer(false);
}

void DragCanvas::DessDrZoneCheck(qint16 NoCase)
{
    GameState &w = mHost->game();
    qint16 bande = -1;
    if (NoCase >= 0 && NoCase < qint16(w.CasesChecked.size())) {
        bande = PicIDNo(IdPicDropZoneCheck);
        w.CasesChecked[NoCase] = !w.CasesChecked[NoCase];
        if (bande < 0) {
            reportError(QStringLiteral("DropZoneCheck, ImgDragNo = -1 !"));
            return;
        }
    } else if (NoCase != -10) {
        reportError(QStringLiteral("DropZoneCheck, NoCase = ") + QString::number(NoCase));
        return;
    }

    PictureRef image = Pictures::DropZoneCheck();
    const PictureRef marque = Pictures::CheckMark();
    for (int i = 0; i < int(w.CasesChecked.size()); ++i) {
        if (w.CasesChecked[i] && marque) {
            const qint16 mw = qint16(marque->width());
            const qint16 mh = qint16(marque->height());
            image = Pictures::Composite(image, marque, qint16(24 + 22 * i), 22, mw, mh, 0, 0, mw, mh);
        }
    }
    if (bande >= 0)
        mPics[bande]->image = image;
    else
        AddPicture(image, Board::DropZoneX, qint16(Board::RowY(w.NoCoup)), IdPicDropZoneCheck);
}

void DragCanvas::DeplacerCapotA(bool shake, bool comeBack)
{
    GameState &w = mHost->game();
    Fncts::checkIdleLockClosed(QStringLiteral("DeplacerCapot"));
    const qint16 capot = PicIDNo(IdPicCapot);
    if (capot < 0) {
        reportError(QStringLiteral("DeplacerCapot, ImgDragNo = -1 !"));
        Fncts::DrapMenu = true;
        return;
    }
    ThrPi1 = mPics[capot];
    int periode = -1;
    if (w.TricheTest) {
        playEffect(Sounds::Zoum);
        ThrPi1->x = Board::CapotRest.x();
        ThrPi1->y = Board::CapotRest.y();
        RafraichBuffer(true);
        w.TricheTest = false;
        periode = 500;
    }
    w.ThrPn2 = qint16(Board::CapotLifted.y());
    w.ThrPd1 = shake;
    w.ThrPd2 = ThrPi1->y == Board::CapotRest.y();
    w.ThrPd3 = comeBack;
    w.ThrNo = ThrNoCapotB;
    w.ThrPn1 = 0;
    mHost->armStepTimer(periode);
}

void DragCanvas::DeplacerCapotB()
{
    GameState &w = mHost->game();
    if (w.ThrPd1) {
        if (w.ThrPn1 == 0)
            playEffect(Sounds::Good_Bad);
        ThrPi1->x += vibrationOffset(w.ThrPn1);
        RafraichBuffer(true);
    } else {
        w.ThrPn1 = 47;
    }
    if (w.ThrPn1 < 47) {
        w.ThrNo = ThrNoCapotB;
        ++w.ThrPn1;
        mHost->armStepTimer(10);
    } else {
        w.ThrNo = ThrNoCapotC;
        w.ThrPn1 = qint16(Board::CapotRest.y());
        mHost->armStepTimer(w.ThrPd1 ? 200 : 10);
    }
}

void DragCanvas::DeplacerCapotC()
{
    GameState &w = mHost->game();
    if (w.ThrPd2) {
        if (w.ThrPn1 == Board::CapotRest.y())
            playEffect(Sounds::WindUp);
        ThrPi1->y = w.ThrPn1;
        RafraichBuffer(true);
    } else {
        w.ThrPn1 = w.ThrPn2;
    }
    if (w.ThrPn2 < w.ThrPn1) {
        w.ThrNo = ThrNoCapotC;
        w.ThrPn1 = qint16(w.ThrPn1 - 2);
        mHost->armStepTimer(10);
        return;
    }
    if (w.ThrPn1 != w.ThrPn2)
        reportError(QStringLiteral("DeplacerCapot, iNbre = ") + QString::number(w.ThrPn1)
               + QStringLiteral(" and shoulb be equal to WinMain.ThrPn2 = ") + QString::number(w.ThrPn2));
    w.ThrNo = ThrNoCapotD;
    mHost->armStepTimer(w.ThrPd2 ? (w.ThrPd3 ? 1200 : 600) : 10);
}

void DragCanvas::DeplacerCapotD()
{
    GameState &w = mHost->game();
    if (w.ThrPd3) {
        if (w.ThrPn1 == w.ThrPn2)
            playEffect(Sounds::WindUp);
        ThrPi1->y = w.ThrPn1;
        RafraichBuffer(true);
    } else {
        w.ThrPn1 = qint16(Board::CapotRest.y());
    }
    if (w.ThrPn1 < Board::CapotRest.y()) {
        w.ThrNo = ThrNoCapotD;
        w.ThrPn1 = qint16(w.ThrPn1 + 2);
        mHost->armStepTimer(10);
    } else {
        Fncts::DrapMenu = true;
    }
}

void DragCanvas::VibrerCapotA(bool fromCode)
{
    GameState &w = mHost->game();
    Fncts::checkIdleLockClosed(QStringLiteral("VibrerCapot"));
    qint16 capot = -1;
    if (fromCode) {
        capot = PicIDNo(IdPicCapot);
    } else if (mDragging && mDragging->id == IdPicCapot) {
        capot = mDragNo;
        mDragging.reset();
        mDragNo = -1;
    }
    // A bounce that cannot run still ends the board press it was to end.
    const auto fail = [fromCode](const QString &detail) {
        reportError(detail);
        if (!fromCode)
            appSettings().OpEnCours = false;
        Fncts::DrapMenu = true;
    };
    if (capot < 0 || size_t(capot) >= mPics.size()) {
        fail(QStringLiteral("VibrerCapot, ImgDrag = Nil !"));
        return;
    }
    ThrPi1 = mPics[capot];
    if (ThrPi1->id != IdPicCapot) {
        fail(QStringLiteral("VibrerCapot, ImgDrag.id = ") + QString::number(ThrPi1->id)
             + QStringLiteral(" , ImgDragNo = ") + QString::number(capot));
        return;
    }
    w.ThrPn1 = 0;
    w.ThrNo = fromCode ? ThrNoVibrerB : ThrNoVibrerC;
    mHost->armStepTimer();
}

void DragCanvas::VibrerCapotB()
{
    if (!vibrationStep(*this, *mHost, ThrPi1->x, Sounds::Beep3, ThrNoVibrerB)) {
        Fncts::DrapMenu = true;
        mHost->refreshCursor();
    }
}

void DragCanvas::VibrerCapotC()
{
    if (!vibrationStep(*this, *mHost, ThrPi1->y, Sounds::Boiiing, ThrNoVibrerC)) {
        appSettings().OpEnCours = false;
        Fncts::DrapMenu = true;
    }
}

void DragCanvas::DeplacerDropZoneA()
{
    GameState &w = mHost->game();
    Fncts::checkIdleLockClosed(QStringLiteral("DeplacerCapot"));
    const qint16 zone = PicIDNo(IdPicDropZone);
    const qint16 bande = PicIDNo(IdPicDropZoneCheck);
    if (zone < 0 || bande < 0) {
        reportError(QStringLiteral("DeplacerDropZone, ImgDragNoA or ImgDragNoB = -1 !"));
        Fncts::DrapMenu = true;
        return;
    }
    if (zone != 0)
        reportError(QStringLiteral("DeplacerDropZone, DropZone should be drawn first !"));
    ThrPi1 = mPics[zone];
    ThrPi2 = mPics[bande];
    playEffect(Sounds::WindUp);
    w.ThrPn1 = qint16(Board::RowY(w.NoCoup));
    w.ThrPn2 = qint16(Board::RowY(w.NoCoup + 1));
    w.ThrNo = ThrNoZoneB;
    mHost->armStepTimer(10);
}

void DragCanvas::DeplacerDropZoneB()
{
    GameState &w = mHost->game();
    ThrPi1->y = w.ThrPn1;
    ThrPi2->y = w.ThrPn1;
    RafraichBuffer(true);
    if (w.ThrPn2 < w.ThrPn1) {
        w.ThrNo = ThrNoZoneB;
        w.ThrPn1 = qint16(w.ThrPn1 - 2);
    } else {
        w.ThrNo = ThrNoZoneC;
    }
    mHost->armStepTimer();
}

void DragCanvas::DeplacerDropZoneC()
{
    GameState &w = mHost->game();
    ++w.NoCoup;
    if (w.DrapCopyCheck) {
        // The copy ends the sequence itself, a moment later.
        mHost->CopieEssai(true);
        w.DrapCopyCheck = false;
    } else {
        mHost->AffichageReponsA(false, true, false);
        Fncts::DrapMenu = true;
    }
}
