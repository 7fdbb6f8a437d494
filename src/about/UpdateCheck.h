#pragma once
// The update check that the main window owns: the connection that fetches
// the version file and the timer that hands its answer to the checker as
// soon as the program is idle.
#include "UpdateConnection.h"

#include <QObject>
#include <QString>
#include <QTimer>

class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    // `runningVersion`: the program's version, "1.7.0".
    explicit UpdateCheck(const QString &runningVersion, QObject *parent = nullptr);

    // The daily check at the end of start-up: silent unless another version
    // is found. False, and nothing sent, while an earlier check is not over.
    bool sendAutomatic();
    // The check the player asks for: every outcome is reported. False, and
    // nothing sent, while an earlier check is not over.
    bool sendManual();

    UpdateConnection &URLCnctVerMaJ() { return mConnection; }
    QTimer &TimerVerMaJ() { return mTimer; }

    // Keep the answer or the error for the checker and start the timer.
    void URLCnctVerMaJ_ContentReceived(const QUrl &url, int status, const QByteArray &body);
    void URLCnctVerMaJ_Error(int number, const QString &message);
    // Runs the checker; while the program is busy, tries again every second.
    void TimerVerMaJ_Action();

private:
    // A check runs from its request until the checker has dealt with its
    // answer; a second one meanwhile would overwrite or lose the first answer.
    bool checkRunning() const { return mConnection.pending() || mTimer.isActive() || mChecking; }

    QString mRunningVersion;
    UpdateConnection mConnection;
    QTimer mTimer;
    bool mChecking = false;
};
