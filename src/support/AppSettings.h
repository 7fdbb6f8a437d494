#pragma once
// The user's settings and the flags several parts of the program share. The
// application object holds them; a layer below it reaches them here.
#include <QColor>
#include <QDateTime>
#include <QFileInfo>

struct AppSettings
{
    AppSettings();
    ~AppSettings();
    AppSettings(const AppSettings &) = delete;
    AppSettings &operator=(const AppSettings &) = delete;

    QFileInfo FichPartie;       // the last game document
    bool OpEnCours = false;     // a press on the board is being handled
    bool WinCtrlOpen = false;   // the control window is shown
    bool AutoCheckUpdt = false; // the daily update check
    QDateTime DateDuJour;       // this launch
    QDateTime DateDerLaunch;    // the previous launch
    bool DrapOkQuit = false;    // quitting is confirmed
    bool ReponseAlerte = false; // the new-game dialog's answer
    bool Sfx = false;           // sound effects on
    qint8 EcrFdpi = 0;          // screen scale, 1 or 2
    qint8 CoulLettr = 0;        // body of the letter pawns, 0..11, 12: each its own
    qint8 CoulSymb = 0;         // body of the symbol pawns, likewise
    QColor CoulFondFctrl = Qt::black; // the control window's background
};

// The settings of the running program: those of the application object.
AppSettings &appSettings();
