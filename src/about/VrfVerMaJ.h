#pragma once
// The update checker: reads the waiting answer of the update connection
// (Fncts::TexteVerMaJ) once the program is idle and tells the player.
#include <QString>

namespace Fncts {

// Takes the running version, the up-to-date, new-version and failure
// messages, and the captions Ok, Historique, Site Web and Fermer. True when
// the program was busy and nothing was done (try again later); false once the
// answer has been dealt with: reported when Fncts::AlertVerAjour is True,
// otherwise only another version is (after one beep).
bool VrfVerMaJ(const QString &version, const QString &upToDate, const QString &newVersion,
               const QString &failure, const QString &okCaption, const QString &historyCaption,
               const QString &siteCaption, const QString &closeCaption);

} // namespace Fncts
