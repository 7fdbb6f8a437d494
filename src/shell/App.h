#pragma once
#include "shell/platform/HandOverReceipt.h"
#include "support/AppSettings.h"
#include "support/Globals.h"
#include "support/Picture.h"

#include <QApplication>
#include <QFileInfo>
#include <QPoint>

class QAction;
class SingleInstance;

// The application object: the user's settings and the flags several parts
// share, the application events and the menu commands.
class App : public QApplication, public AppSettings
{
    Q_OBJECT
public:
    // What the platform learns before the application object exists: the
    // program draws for high-resolution displays, and its document type.
    static void declareToPlatform();

    App(int &argc, char **argv);

    // The program from its start to its end, in the order of start-up, once
    // `instance` has decided what this launch is: what it has to tell the
    // player, the menu bar and its handlers, the opening, the documents of
    // the command line, the event loop. Returns the program's exit status.
    int run(SingleInstance &instance);

    // Binds every command item of the menu bar, by its name, to its
    // handler; each set shares one handler, which gets the member's index.
    void bindMenuHandlers();

    // Application events.
    void Event_Opening();
    // A document handed over at launch or by a later launch, whose receipt
    // is kept until the document has been dealt with.
    void Event_DocumentOpened(const QFileInfo &item, const HandOverReceipt &receipt = {});
    // The menu bar is about to be used: every command follows the idle lock.
    void Event_MenuBarSelected();
    void Event_Activated();

    // Menu commands, one handler per item or item set; each re-checks its
    // own item first and answers True, the command handled.
    bool _AideAide_Action();
    bool _AppleApropos_Action();
    bool _ApplePrefs_Action();
    bool _AppleVMaJ_Action();
    bool _EditCopiEss_Action();
    bool _EditEffEss_Action();
    bool _FichierEnregistrerPartie_Action();
    bool _FichierNouvellePartie_Action();
    bool _FichierNouvPartEssai_Action();
    bool _FichierOuvrirPartie_Action();
    bool _OptionsControle_Action();
    bool _OptionsNbC_Action(qint64 index);
    bool _OptionsNiveau_Action(qint64 index);
    bool _OptionsPawn_Action(qint64 index);
    bool _OptionsPlateau_Action(qint64 index);
    bool _OptionsSfx_Action();
    bool _OptionsSkin_Action(qint64 index);
    bool _OptionsVoirComb_Action();
    bool _FichierNouvPartPpap_Action();
    bool _FichierCombPressPap_Action();
    bool _OptionsFacile_Action();

    // Whether to stop before a game is replaced, a modified one being
    // offered for saving.
    bool DiagSiPartEnCours(bool modified);

    // Writes the settings and the running game to `file`: the preferences
    // file (DrapPrefs) or a saved game. False when the file could not be
    // written: errno says why for the preferences file, whose caller tells
    // the player; the player has been told of a saved game's.
    bool PrefsEcrire(const QFileInfo &file, bool DrapPrefs);
    // Reads the preferences file (DrapPrefs) or a saved game into the
    // settings and the running game. True when a whole game was restored.
    bool PrefsLire(const QFileInfo &file, bool DrapPrefs);

    // Checks the colour permutation read from a file or a paste; an unusable
    // one (or any with `check` False) becomes the identity. True when the
    // game can go on with it.
    bool VerifCouleurs(bool check);

    // The sound-effect volume 0..100. With `set` it holds `volume` (80 when
    // out of range) and gives it to every sound; it returns the volume held.
    qint16 DefVolSon(qint16 volume, bool set);

    // Fills WinMain::CoordPionsPioch with the place of every reserve pawn on
    // the board, as "colour,x,y".
    void CreerCoordPionsPioch();

    // A document handed over (none: the one held during start-up): held
    // until start-up has finished, then opened at the first quiet moment
    // (the idle lock open, no board press), from the event loop; not once
    // the program quits, when its later launch opens it.
    void EvOpDoc(const QFileInfo &item, const HandOverReceipt &receipt = {});

    // Puts the option check marks and the board's backdrop in line with the
    // game and the settings.
    void MajMenuOptions();

    // A new picture: `overlay` laid on every representation of `base`, its
    // source rectangle (points of the overlay) drawn into the destination
    // rectangle (points of the base). Reads nothing of the application.
    PictureRef MyDrawSetPicts(const PictureRef &base, const PictureRef &overlay, qint16 destX, qint16 destY,
                              qint16 destW, qint16 destH, qint16 srcX, qint16 srcY, qint16 srcW,
                              qint16 srcH) const;

    static constexpr const char *Copyright = Fncts::Copyright;
    static constexpr const char *Identifier = Fncts::Identifier;

    // The program's own windows that are open (see support/WindowList.h).
    void AddWindow(QWidget *window);
    int WindowCount() const;
    QWidget *Window(int index) const;

    // The platform is closing the windows for a quit that was let through:
    // their closes are part of the application quit request.
    bool quitRequestInProgress() const { return mQuitRequestInProgress; }

    // The program's own event loop runs: start-up has reached it. Before
    // it, every event loop is a dialog's or a wait's inside start-up.
    bool inOwnEventLoop() const { return mInOwnEventLoop; }

signals:
    // The program has begun to quit: its game is written, or about to be.
    void quitting();
    // The quit could not write the game, and the program goes on as before
    // it.
    void quitAbandoned();

protected:
    // The platform's quit request goes through the main window's quit
    // sequence first.
    bool event(QEvent *event) override;

private:
    // Saves the running game as a document where the player chooses. True
    // when it was written: the game then counts as not modified.
    bool saveGameAs();
    // Sets the board's backdrop of the current skin.
    void ChargerSkin();
    // Puts the main window back at a stored place, or centres it on the
    // first display when that place is unusable.
    void ReplaceWM(qint16 left, qint16 top);

    // The main window's place as the preferences file held it at start:
    // the place written where the platform cannot tell it.
    QPoint mPlaceRead{-1, -1};
    bool mOpened = false;
    bool mQuitRequestInProgress = false;
    bool mInOwnEventLoop = false;
    // The receipt of the document EvOpDoc holds until start-up has ended.
    HandOverReceipt mHeldDocumentReceipt;
};

// The single application object.
App &app();
