#pragma once
// The update check that the main window owns: the connection that fetches
// the version file, and the answer handed to the checker at the first quiet
// moment after it came.
#include "UpdateConnection.h"

#include <QObject>
#include <QString>

class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    // `runningVersion`: the program's version, "1.7.0".
    explicit UpdateCheck(const QString &runningVersion, QObject *parent = nullptr);

    // The daily check at the end of start-up: silent unless another version
    // is found. False, and nothing sent, while an earlier check is not over.
    bool sendAutomatic();
    // The check the player asks for: every outcome is reported. Asked while
    // a check's answer is still to come or waiting, nothing more is sent
    // and that answer is reported as this one's. False, and nothing sent,
    // while the checker shows an answer.
    bool sendManual();

    UpdateConnection &URLCnctVerMaJ() { return mConnection; }

    // Keep the answer or the error for the checker, which runs at the first
    // quiet moment.
    void URLCnctVerMaJ_ContentReceived(const QUrl &url, int status, const QByteArray &body);
    void URLCnctVerMaJ_Error(int number, const QString &message);
    // Runs the checker on the answer kept (the handler of the timer that
    // once retried while the program was busy; the quiet moment waits now).
    void TimerVerMaJ_Action();

    // From the request until the checker has dealt with its answer; a
    // second check meanwhile would overwrite or lose the first answer.
    bool checkRunning() const { return mConnection.pending() || mAnswerWaiting || mChecking; }
    // An answer is kept, waiting for a quiet moment.
    bool answerWaiting() const { return mAnswerWaiting; }

private:
    void holdAnswer();

    QString mRunningVersion;
    UpdateConnection mConnection;
    bool mAnswerWaiting = false;
    bool mChecking = false;
};
