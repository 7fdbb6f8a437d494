#pragma once
#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QFileInfo>

#include "support/Picture.h"

// The application object: the user's settings and the flags several parts share.
class App : public QApplication
{
    Q_OBJECT
public:
    App(int &argc, char **argv);

    QFileInfo FichPartie;
    bool OpEnCours = false;
    bool WinCtrlOpen = false;
    bool AutoCheckUpdt = false;
    QDateTime DateDuJour;
    QDateTime DateDerLaunch;
    bool DrapOkQuit = false;
    bool ReponseAlerte = false;
    bool Sfx = false;
    qint8 EcrFdpi = 0;
    qint8 CoulLettr = 0;
    qint8 CoulSymb = 0;
    QColor CoulFondFctrl = Qt::black;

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
    // Reverse-domain identifier of the program, its document type and its data folder.
    static constexpr const char *Identifier = "org.kolvenda.Kolvenda";

    // The program's own windows that are open, in the order they were made
    // (Qt's top-level list also holds menus, message boxes and hidden
    // helpers). A window joins when it is made and leaves when destroyed.
    void AddWindow(QWidget *window);
    int WindowCount() const { return int(mWindows.size()); }
    QWidget *Window(int index) const { return mWindows.value(index); }

private:
    QList<QWidget *> mWindows;
};

// The single application object.
App &app();
