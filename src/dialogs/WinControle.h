#pragma once
// The floating control window: the preview of the row being composed and
// the pegs it would get. The game draws the preview into BufferWCtrl and
// refreshes the window, which only copies the picture to the screen.
// Opening it is a look at the score: the player of a running game is marked
// as a cheater. It stands beside the main window, follows it, and keeps the
// offset at which the player leaves it.
#include "support/LabBlockUI.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>

class Canvas;
class DialogHost;
class LockedLabel;

class WinControle : public QWidget
{
    Q_OBJECT
public:
    // Made by its accessor only.
    explicit WinControle(DialogHost &host);

    // The preview, drawn in the canvas's points (212 × 22) at the screen's
    // scale; the window paints it at its next refresh.
    QImage BufferWCtrl;

    Canvas *CanvControle() const { return mCanvControle; }
    LockedLabel *LabBlockUI(int index) const { return mLabBlockUI->member(index); }

    void CanvControle_Paint(QPainter &painter);
    void LabBlockUI_Opening(LockedLabel *member) { mLabBlockUI->opening(member); }

    // Runs once, before the window first shows: its place, its colour, a new
    // preview picture, the menu's check mark, the preview, the cheat mark.
    void Event_Opening();
    // Answers True to keep the window open. Quitting before the main
    // window's quit sequence has run hands the quit over to it; any other
    // close waits for the program to be idle.
    bool Event_CancelClosing(bool quitting);
    // The window has been moved. A move to where the program itself put it
    // (following the main window) is not the player's and is left alone.
    // Once start-up has finished, the placement follows when the player's
    // moves stop: a window dragged reports a stream of moves, and the
    // placement must not fight the window manager mid-drag. Alt held at the
    // last move (the drop) sends it back to its default place.
    void Event_Moved();
    void Event_Activated();
    // Follows the main window (Suivre), goes to its default place (Placer),
    // or records where the player has left it.
    void RePosFenetr(bool Suivre, bool Placer);

    // A close request; `quitting`: the program's quit sequence asks.
    // Answers whether the window closed.
    bool closeRequest(bool quitting);
    void setBackgroundColor(const QColor &colour);

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Layout();
    void CreateControls();
    // The player's moves have stopped: the placement waits for a quiet
    // moment, once however many times the moves stopped meanwhile.
    void movesSettled();
    // Where the player has dropped the window.
    void placeWhereDropped();

    DialogHost &mHost;
    Canvas *mCanvControle = nullptr;
    std::optional<LabBlockUIArray> mLabBlockUI;
    QTimer mMovesSettled;
    bool mAltAtLastMove = false;
    bool mPlacementHeld = false;
    // Where the program last put the window.
    std::optional<QPoint> mPlacedAt;
    bool mQuitting = false;
};

// The control window, made, opened and shown when there is none: touch it
// only while WinCtrlOpen is True.
WinControle &winControle(DialogHost &host);
// The control window when it is open, else null; never opens it.
WinControle *openWinControle();
