#pragma once
#include "support/AppSettings.h"
#include "support/Globals.h"
#include "support/Picture.h"

#include <QApplication>

// The application object: the user's settings and the flags several parts share.
class App : public QApplication, public AppSettings
{
    Q_OBJECT
public:
    App(int &argc, char **argv);

    // Writes the settings and the running game to `file`: the preferences
    // file (DrapPrefs) or a saved game. False, after telling the player or
    // the developer, when the file could not be written.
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

    // A new picture: `overlay` laid on every representation of `base`, its
    // source rectangle (points of the overlay) drawn into the destination
    // rectangle (points of the base). Reads nothing of the application.
    PictureRef MyDrawSetPicts(const PictureRef &base, const PictureRef &overlay, qint16 destX, qint16 destY,
                              qint16 destW, qint16 destH, qint16 srcX, qint16 srcY, qint16 srcW,
                              qint16 srcH) const;

    // Fills WinMain::CoordPionsPioch with the place of every reserve pawn on
    // the board, as "colour,x,y".
    void CreerCoordPionsPioch();

    static constexpr const char *Copyright = "© 2026 Kolvenda.";
    static constexpr const char *Identifier = Fncts::Identifier;

    // The program's own windows that are open (see support/WindowList.h).
    void AddWindow(QWidget *window);
    int WindowCount() const;
    QWidget *Window(int index) const;

private:
    // Puts the main window back at a stored place, or centres it on the
    // first display when that place is unusable.
    void ReplaceWM(qint16 left, qint16 top);
};

// The single application object.
App &app();
