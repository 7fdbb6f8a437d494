#pragma once
#include "DragPic.h"

class BoardHost;

#include <QImage>
#include <QRect>
#include <QWidget>
#include <vector>

// The board: a backdrop and a stacked list of sprites (index 0 at the bottom),
// drawn through an off-screen buffer at the screen's density.
class DragCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DragCanvas(QWidget *parent = nullptr);

    // The board's mouse events, in board points. The press answers whether
    // it wants the drag and release events of that press (PressDrag.cpp); the
    // release hands over to the drop rules (PawnDrop.cpp, Release.cpp); the
    // double-click comes after the second release of its pair
    // (DoubleClick.cpp); a pointer move without a button sets the pointer's
    // shape (PointerShapes.cpp).
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64 x, qint64 y);
    void Event_MouseMove(qint64 x, qint64 y);
    void Event_MouseExit();
    void Event_DoublePressed(qint64 x, qint64 y);

    // The window that holds the game; the gestures and animations need one.
    void setHost(BoardHost *host) { mHost = host; }

    std::vector<DragPicRef> mPics;
    // The sprite the current board press acts on; none when empty.
    DragPicRef mDragging;

private:
    QImage mBuffer;
    qint16 mLastX = 0;
    qint16 mLastY = 0;

public:
    // The press and the double-click raise their sprite; the row copy and the
    // end of an erase raise the cover.
    bool BringToFrontOnClick = false;
    // A mask point this dark (0 black .. 255 white) or darker is hit.
    qint16 MaskHitValue = 0;

private:
    qint16 mStartX = 0;
    qint16 mStartY = 0;

public:
    bool BtnOkEffOn = false;
    // Index the press's hit test gave; -1: none.
    qint16 mDragNo = 0;

private:
    DragPicRef ThrPi1;
    DragPicRef ThrPi2;

public:
    // Position (0..5) of the last pawn placed in the current row.
    qint16 DerPosEss = 0;

    // Appends a sprite on top of all others; no redraw.
    void AddPicture(const PictureRef &picture, qint16 x, qint16 y, qint16 id);
    // Index of the topmost sprite under (x, y), or -1. The drop zone and the
    // check strip are never found, the cover not with skipCover; fixed
    // pictures and, with boxOnly, every sprite are found on their box alone.
    qint16 PicHitNo(qint16 x, qint16 y, bool boxOnly, bool skipCover) const;
    // Makes the off-screen buffer at the screen scale EcrFdpi; a buffer that
    // cannot be made or has the wrong size ends the program.
    void PrepareBuffer();
    // Moves the sprite at index to the top and redraws without lift.
    void BringToFront(qint16 index);
    // Empties the list and forgets the press.
    void Reset();
    // Index of the topmost sprite of this kind, or -1.
    qint16 PicIDNo(qint16 id) const;
    // Redraws the buffer and asks for a repaint; with lift, the check strip
    // and then the cover go to the top of the list.
    void RafraichBuffer(bool lift);
    // While the window is yet to show, redraws only put the list in order:
    // nobody sees them. Resuming draws the buffer once, from the last state.
    void holdDrawing() { mDrawingHeld = true; }
    void resumeDrawing();

    // Animations and the check strip (BoardAnimations.cpp). Each animation
    // is started by its A operation, with the idle lock closed by the
    // caller, and runs as steps of the main window's step machine; its last
    // step opens the idle lock.
    // Takes the drop zone and the check strip off the board.
    void EffacerDropZone();
    // -10: adds the check strip of the current row, with its marks; 0..5:
    // toggles the mark of that position and gives the strip its new picture.
    void DessDrZoneCheck(qint16 NoCase);
    // Lifts the cover off the secret, shaken first with shake, and lowers it
    // again with comeBack (steps 4 to 6).
    void DeplacerCapotA(bool shake, bool comeBack);
    void DeplacerCapotB();
    void DeplacerCapotC();
    void DeplacerCapotD();
    // Shakes the cover sideways after a new game (fromCode, step 7), or
    // bounces the cover just dropped and ends the board press (step 8).
    void VibrerCapotA(bool fromCode);
    void VibrerCapotB();
    void VibrerCapotC();
    // Slides the drop zone and the check strip up to the next row, which
    // becomes the current try (steps 9 and 10).
    void DeplacerDropZoneA();
    void DeplacerDropZoneB();
    void DeplacerDropZoneC();
    // Sets the pointer's shape for the sprite at (x, y) (PointerShapes.cpp).
    void EvMouseMove(qint16 x, qint16 y);
    // The program ends while the player still holds a press on the board:
    // the press is undone, so that what is written holds every pawn where
    // the board can show it (a lifted pawn back in its place).
    void abandonPress();

    // The skin's board picture, drawn under the sprites; none: transparent.
    void setBackdrop(const PictureRef &picture)
    {
        mBackdrop = picture;
        mBackdropSource = nullptr;
    }
    // The same, got from `source` when first drawn or asked for: at start-up
    // it is read while the window waits to show, with the board's drawing.
    void setBackdropFrom(PictureRef (*source)())
    {
        mBackdrop = nullptr;
        mBackdropSource = source;
    }
    const PictureRef &backdrop() const;
    // What the last redraw produced; null until the buffer is made.
    const QImage &buffer() const { return mBuffer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Qt's mouse events, turned into the board's (MouseEvents.cpp).
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void drawSprite(QPainter &painter, const DragPic &pic) const;
    void failBuffer(const QString &detail);

    // Ends every board press: where the pressed sprite lands and what that
    // means for the game (PawnDrop.cpp, Release.cpp).
    void EvMouseUP(qint16 X, qint16 Y);
    // The drop rules of a pawn, the release position (newX, newY) given;
    // True when the current row changed.
    bool dropPawn(qint16 &newX, qint16 &newY);
    // The releases of a check-mark click, of the buttons, the cover and the
    // badges.
    void releaseCheckMark(qint16 X, qint16 Y);
    void releaseButton(qint16 X, qint16 Y);
    void releaseCover(qint16 X, qint16 Y, qint16 newX, qint16 newY);
    void releaseBadge(qint16 X, qint16 Y);
    // Ends the press without its release: the pressed sprite goes back
    // where the press found it (a pawn of the current row into its hole, a
    // button unpressed), and nothing is run.
    void cancelPress();
    // Moves the reserve pawns other than those of colour `id` out of the way
    // of a pawn dropped at (x, y) in the reserve (ReservePush.cpp).
    void PoussePions(qint16 id, qint16 x, qint16 y);
    // Shows the pointer of a kind: 0 arrow, 1 pointing finger, 2 open hand,
    // 3 closed hand, any other the copy pointer; nothing when the kind is the
    // one set last.
    void SelMouseCurs(qint8 kind);
    // Where the sprite of kind `id` may stand while it is dragged or
    // released, edges included.
    QRect moveLimits(qint64 id) const;
    // A press whose release will not come (the window lost the mouse or was
    // hidden, or the button was pressed again): a pressed button lets go
    // without running its command; anything else is released where the
    // pointer was last seen.
    void endLostPress();
    // Ends the press being tracked at `at`, with its release; a press that
    // began the board press is undone instead when the lock was closed
    // meanwhile, and so is a lost press on a button.
    void endTrackedPress(QPoint at, bool lost);

    mutable PictureRef mBackdrop;
    mutable PictureRef (*mBackdropSource)() = nullptr;
    bool mDrawingHeld = false;
    // A redraw came while drawing was held.
    bool mDrawPending = false;
    BoardHost *mHost = nullptr;
    qint8 NoMouseCurs = 0;
    // The button of the press whose drag and release the board asked for;
    // none between presses.
    Qt::MouseButton mTrackedButton = Qt::NoButton;
    // The tracked press began the board press, rather than coming while
    // another board interaction was under way.
    bool mPressBegan = false;
    // The press being handled is a contextual click.
    bool mContextualClick = false;
    // The pointer at the last press or drag event, in board points.
    QPoint mPointer;
    // A double-click runs after the release that follows it, at the point
    // where it was made.
    bool mDoubleClickPending = false;
    QPoint mDoubleClickAt;
};
