#include "UpdateCheck.h"
#include "VersionFile.h"
#include "VrfVerMaJ.h"
#include "support/Globals.h"
#include "support/Localisation.h"

namespace {

constexpr int answerNowMs = 1;
constexpr int retryWhileBusyMs = 1000;

} // namespace

UpdateCheck::UpdateCheck(const QString &runningVersion, QObject *parent)
    : QObject(parent)
    , mRunningVersion(runningVersion)
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(answerNowMs);
    connect(&mTimer, &QTimer::timeout, this, &UpdateCheck::TimerVerMaJ_Action);
    connect(&mConnection, &UpdateConnection::contentReceived, this, &UpdateCheck::URLCnctVerMaJ_ContentReceived);
    connect(&mConnection, &UpdateConnection::error, this, &UpdateCheck::URLCnctVerMaJ_Error);
}

bool UpdateCheck::sendAutomatic()
{
    if (checkRunning())
        return false;
    Fncts::AlertVerAjour = false;
    return mConnection.send();
}

bool UpdateCheck::sendManual()
{
    if (checkRunning())
        return false;
    return mConnection.send();
}

void UpdateCheck::URLCnctVerMaJ_ContentReceived(const QUrl &url, int, const QByteArray &body)
{
    Fncts::TexteVerMaJ = versionAnswerText(url, body);
    mTimer.start();
}

void UpdateCheck::URLCnctVerMaJ_Error(int number, const QString &message)
{
    Fncts::TexteVerMaJ = versionErrorText(number, message);
    mTimer.start();
}

void UpdateCheck::TimerVerMaJ_Action()
{
    mChecking = true;
    const bool busy = Fncts::VrfVerMaJ(mRunningVersion, Localisation::Txt_Ver_a_jour(),
                                       Localisation::Txt_Ver_Nouv(), Localisation::Txt_Ver_MaJ_impo(),
                                       Localisation::Btn_Ok(), Localisation::Btn_Historic(),
                                       Localisation::Btn_SiteWeb(), Localisation::Btn_Fermer());
    mChecking = false;
    if (busy) {
        mTimer.setInterval(retryWhileBusyMs);
        mTimer.start();
    } else {
        mTimer.stop();
        mTimer.setInterval(answerNowMs);
    }
}
