#pragma once
// The system asking the program to quit: SIGTERM and the end of the desktop
// session both become the application's quit request, so that the running
// game is written to the preferences file as on any quit.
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
};
