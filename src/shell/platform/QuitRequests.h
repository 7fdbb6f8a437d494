#pragma once
// The system asking the program to quit: SIGTERM, SIGHUP, SIGINT and the end
// of the desktop session, which cannot be refused (see OutsideQuit), so that
// the running game is written to the preferences file whatever the program
// is doing.
#include "shell/winmain/OutsideQuit.h"

#include <QList>
#include <QObject>

class QSocketNotifier;

class QuitRequests : public QObject
{
    Q_OBJECT
public:
    QuitRequests();
    ~QuitRequests() override;

private:
    QSocketNotifier *mNotifier = nullptr;
    // The quit signals this program answers: those not ignored at its start.
    QList<int> mHandled;
    OutsideQuit mOutsideQuit;
};
