/*
 * Runs one update check at a time and passes its outcome on later. The connection's two signals
 * each leave a text in Fncts::TexteVerMaJ, and holdAnswer() then books a quiet moment at which the
 * checker runs. Fncts::AlertVerAjour is set before a request goes out, so it already holds when
 * the answer comes.
 */
#include "UpdateCheck.h"
#include "VersionFile.h"
#include "VrfVerMaJ.h"
#include "support/Globals.h"
#include "support/Localisation.h"
#include "support/QuietMoments.h"

#include <utility>

UpdateCheck::UpdateCheck(const QString &runningVersion, QObject *parent)
    : QObject(parent)
    , mRunningVersion(runningVersion)
{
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
    // Tested before the flag is touched, so a refused call leaves Fncts::AlertVerAjour as it was.
    if (mChecking)
        return false;
    // The player asked: whichever check brings the answer, it is shown.
    Fncts::AlertVerAjour = true;
    if (checkRunning())
        return true;
    return mConnection.send();
}

void UpdateCheck::URLCnctVerMaJ_ContentReceived(const QUrl &url, int, const QByteArray &body)
{
    Fncts::TexteVerMaJ = versionAnswerText(url, body);
    holdAnswer();
}

void UpdateCheck::URLCnctVerMaJ_Error(int number, const QString &message)
{
    Fncts::TexteVerMaJ = versionErrorText(number, message);
    holdAnswer();
}

void UpdateCheck::holdAnswer()
{
    // An answer may open a dialog: never from inside the reply's handler,
    // nor during a sequence or a press on the board.
    if (std::exchange(mAnswerWaiting, true))
        return;
    Fncts::whenQuiet(this, [this] { TimerVerMaJ_Action(); });
}

void UpdateCheck::TimerVerMaJ_Action()
{
    // Cleared before the checker runs: holdAnswer() returns at once while it is set, and a busy
    // checker would then get no second try.
    mAnswerWaiting = false;
    mChecking = true;
    const bool busy = Fncts::VrfVerMaJ(mRunningVersion, Localisation::Txt_Ver_a_jour(),
                                       Localisation::Txt_Ver_Nouv(), Localisation::Txt_Ver_MaJ_impo(),
                                       Localisation::Btn_Ok(), Localisation::Btn_Historic(),
                                       Localisation::Btn_SiteWeb(), Localisation::Btn_Fermer());
    mChecking = false;
    // The text is still in Fncts::TexteVerMaJ, so the next quiet moment tries again without a new
    // request.
    if (busy)
        holdAnswer();
}
