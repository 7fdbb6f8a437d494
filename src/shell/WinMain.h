#pragma once
#include "about/UpdateCheck.h"
#include "board/BoardHost.h"
#include "dialogs/DialogHost.h"
#include "game/GameState.h"
#include "support/LabBlockUI.h"
#include "support/Picture.h"

#include <QColor>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>

class DragCanvas;
class LockedLabel;
class QAction;
class WinControle;

// The main window: the board, the game state and the step machine's timers.
class WinMain : public QMainWindow, public GameState, public BoardHost, public DialogHost
{
    Q_OBJECT
public:
    WinMain();

    DragCanvas *CanvPlateau() const { return mCanvPlateau; }
    GameState &game() override { return *this; }
    QTimer *TimerDoEv() { return &mTimerDoEv; }
    QTimer *TimerQuit() { return &mTimerQuit; }
    // The update connection and its timer; the daily rule and the menu
    // command send through it.
    UpdateCheck &updateCheck() { return mUpdateCheck; }

    // Board pictures (src/imagery/): the pawn of a set and a colour, the peg
    // of a value (ImgTriche after a developer message when they cannot be
    // named), and a new cover of the skin with the name and the level on it.
    PictureRef RetPion(qint8 set, qint8 colour) const;
    PictureRef RetFiche(qint8 value) const;
    PictureRef CreerCapot() const;
    // The mean colour of the 64-pixel square around the middle of a
    // width x height area of `surface`, each component moved by `delta`;
    // opaque.
    static QColor GetCouleur(const QImage &surface, qint16 width, qint16 height, qint16 delta);

    // Sets up the board canvas and its buffer at the screen's scale.
    void CanvPlateau_Opening(DragCanvas &canvas);

    // The game (src/game/).
    // Draws the secret of a new random game.
    void TirageCombinaison();
    // Scores the current row: for real (Anime), into the control window
    // (AffCtrl), as given up (Abandon). True when the row can be the secret.
    bool AffichageReponsA(bool Anime, bool AffCtrl, bool Abandon) override;
    // Shows peg slot NoFiche of the current row (step 1).
    void AffichageReponsB(bool Anime, bool AffCtrl, bool Abandon, qint16 NoFiche);
    // Shows the current row in the control window, then decides the end (step 2).
    void AffichageReponsC(bool Anime, bool AffCtrl, bool Abandon);
    // Decides won, lost or go on.
    void TestFinDePartiA(bool Abandon);
    // Ends the game on the board or moves to the next row (step 3).
    void TestFinDePartiB();
    // Flags the player as a cheater; PlateauRefait: the board set-up puts the
    // badge back.
    void JoueurTriche(bool PlateauRefait) override;
    // Runs the step ThrNo at each firing of TimerDoEv.
    void TimerDoEv_Action();
    void armStepTimer(int periodMs = -1) override;
    void setStepPeriod(int periodMs) override;
    void refreshCursor() override;

    // Lays out the whole board: a new game (NouvPartie) whose secret comes
    // from TireComb (TireCombHasard, …Essai, …Garde, …PressPap), or a rebuild
    // of the current game (TireCombRedessin keeps the reserve pawns in place).
    void Initialisation(bool NouvPartie, qint16 TireComb) override;
    // The OK and erase commands: score or erase the current row; once the
    // game is over, a new random game.
    void BtnValider() override;
    void BtnEffacer() override;
    // Starts the erase of the current row, pawn by pawn; the caller has
    // closed the idle lock.
    void EffEssEnCoursA();
    // Copies the previous try into the current row; MajApercu: refresh the
    // preview even when the copy is refused. The caller has closed the idle
    // lock.
    void CopieEssai(bool MajApercu) override;
    // A new game with a random secret under the current settings, recorded
    // as saved, the cover shaken; the shake's end opens the idle lock.
    void startRandomGame();
    // Start-up (winmain/StartUp.cpp): the window's opening, which reads the
    // preferences and sets up the board, and the end of start-up (step 15).
    void Event_Opening();
    void FinWMopen();

    // The quit sequence (winmain/QuitSequence.cpp). A quit request
    // (appQuit) or a close of the window: True refuses it.
    bool Event_CancelClosing(bool appQuit);
    void TimerQuit_Action();
    // Confirms the quit: from now on everything is refused, and the program
    // ends 10 ms later. With `write`, the game and the settings are first
    // written to the preferences file; when that fails, the player is told,
    // and the program stays open instead, as it was, unless nothing played
    // would be lost or the quit cannot be refused: it then ends with a
    // status that is not 0.
    void confirmQuit(bool write);
    // A quit from outside the program cannot be refused: from now on the
    // program ends even when its game cannot be written.
    void quitCannotBeRefused() { mQuitCannotBeRefused = true; }
    // The status the program ends with.
    int exitStatus() const { return mExitStatus; }

    // A quit asked from outside is held while the program is busy
    // (winmain/OutsideQuit.cpp): from then on every step of the step machine
    // comes at once, without its wait.
    void hurrySteps();
    // Runs what remains of the step machine's sequence at once, step after
    // step, so that the game reaches the state the sequence ends in. False
    // when that cannot be done: called from inside a step (a dialog shown by
    // a step), or a sequence that would not end.
    bool finishSteps();

    // Opening a game document, a new game on the combination pasted from
    // the clipboard, and the end of every opening of a game (read: the
    // document held a whole game).
    void OuvrPartieFich(const QFileInfo &file);
    void OuvrPartiePpap();
    void OuvrPartieFin(bool read);

    // The level item of that index, whose caption names the level.
    QAction *OptionsNiveau(qint64 index) const;

    // The blocking labels: the member of an index, or null; what the window
    // does when a member opens.
    LockedLabel *LabBlockUI(int index) const { return mLabBlockUI.member(index); }
    void LabBlockUI_Opening(LockedLabel *member) { mLabBlockUI.opening(member); }

    void Event_Activated();
    // Asked for from outside (launched again, handed a document): the
    // window comes back from the taskbar and to the front, active, unless
    // the program quits.
    void bringBackOnScreen();
    // A key typed while the main window is active, as its character; True
    // when the key is taken (start-up unfinished, or the program busy).
    bool Event_KeyDown(const QString &key);
    // Moved or resized: the control window follows.
    void Event_Moved();

    // What the dialogs and the control window ask of the main window.
    QWidget &mainWindow() override { return *this; }
    void armQuitTimer() override { mTimerQuit.start(); }
    void checkOptionsControle(bool checked) override;
    qint16 DefVolSon(qint16 volume, bool set) override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Steps 11 and 12: take off the next pawn of the row; end the erase.
    void EffEssEnCoursB();
    void EffEssEnCoursC();
    // The new random game that follows a finished one.
    void restartGame();
    // Takes the pawn sprite off hole p of the current row; `routine` names
    // the caller in the message about a sprite that is not a pawn.
    void takePawnOffRow(int p, const QString &routine);
    // In the cover's test mode the cover is raised above the row's pawns.
    void raiseTestCover();
    // Start-up cannot go on: the player is told why, then the program ends.
    void failStartUp(const QString &reason);
    // Writes the game and the settings to the preferences file at the quit.
    // False when the write failed and the program is to stay open; a
    // failure is told on standard error.
    bool writeGame();

    DragCanvas *mCanvPlateau = nullptr;
    LabBlockUIArray mLabBlockUI{this};
    QTimer mTimerDoEv;
    QTimer mTimerQuit;
    UpdateCheck mUpdateCheck;
    // The program's exit status: not 0 once start-up has failed, or the
    // game could not be written at the end.
    int mExitStatus = 0;
    bool mQuitCannotBeRefused = false;
    // A step of the step machine is running; the steps come without waits.
    bool mInStep = false;
    bool mStepsHurried = false;
};

// The single main window, created on first use.
WinMain &winMain();
// The control window of the main window, made, opened and shown when there
// is none: reach it only while WinCtrlOpen is True.
WinControle &winControle();
