#pragma once
// A main window as the dialogs and the control window see it, for a test:
// a game state of its own, a stand-in window (never shown) at a given place,
// a sound volume, and every request written down in order, such as
// "JoueurTriche(false)", "AffichageReponsA(false,true,false)" or
// "DefVolSon(35,true)".
#include "dialogs/DialogHost.h"

#include <QStringList>
#include <QWidget>

class FakeDialogHost : public DialogHost
{
public:
    explicit FakeDialogHost(const QRect &mainGeometry = QRect(100, 200, 266, 456));

    QWidget window;
    GameState state;
    qint16 volume = 80;
    QStringList calls;

    QWidget &mainWindow() override { return window; }
    GameState &game() override { return state; }
    bool AffichageReponsA(bool Anime, bool AffCtrl, bool Abandon) override;
    void JoueurTriche(bool PlateauRefait) override;
    void Initialisation(bool NouvPartie, qint16 TireComb) override;
    void armQuitTimer() override;
    void checkOptionsControle(bool checked) override;
    qint16 DefVolSon(qint16 volume, bool set) override;
};
