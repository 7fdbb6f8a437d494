#pragma once
// A quit asked from outside the program (SIGTERM, the end of the desktop
// session) cannot be refused on Linux: the system kills the program a few
// seconds later. While the program is busy the request is held, and the
// program brings itself to idle: its open dialog is closed as its cancelling
// answer closes it (and the next one, if that one opens another), and the
// step machine's remaining steps come without their waits. At the first
// quiet moment after start-up has ended, the quit sequence runs as for a
// close of the main window. If the program is still busy after a few
// seconds, or a second request comes, it ends at once, the game written as
// far as it is consistent; but a file being written (a game the player
// saves) is waited for first, however long the disk takes. A game that
// cannot be written does not keep it either: it ends all the same, saying
// so on its standard error and with a status that is not 0.
//
// The player's own Quit is not one of these: it goes through the quit
// sequence, is refused while busy, and leaves the program open when the
// game cannot be written.
#include <QObject>
#include <QTimer>

class OutsideQuit : public QObject
{
public:
    OutsideQuit();

    // The system asks the program to quit.
    void request();

    // How long the program has to bring itself to idle, from the first
    // request.
    static constexpr int BoundMs = 4000;

private:
    // The quit sequence, at a quiet moment once start-up has ended.
    void quitWhenQuiet();
    // Closes the innermost modal dialog as cancelled.
    void bringToIdle();
    // Writes the game when it is consistent, then ends the program.
    void endNow();

    bool mHeld = false;
    QTimer mTick;
    QTimer mBound;
};
