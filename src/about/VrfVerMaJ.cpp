#include "VrfVerMaJ.h"
#include "VersionFile.h"
#include "support/Ticks.h"
#include "support/Globals.h"
#include "support/MessageDialog.h"

#include <QDesktopServices>
#include <QUrl>

namespace Fncts {

namespace {

constexpr qint16 noteIcon = 0;
constexpr qint16 cautionIcon = 1;
constexpr qint16 actionButton = 1;
constexpr qint16 cancelButton = 2;
constexpr qint16 alternateButton = 3;

} // namespace

bool VrfVerMaJ(const QString &version, const QString &upToDate, const QString &newVersion,
               const QString &failure, const QString &okCaption, const QString &historyCaption,
               const QString &siteCaption, const QString &closeCaption)
{
    if (!DrapMenu)
        return true;
    DrapMenu = false;

    const VersionAnswer answer = readVersionAnswer(TexteVerMaJ, version);
    QString page;
    using Outcome = VersionAnswer::Outcome;
    if (answer.outcome == Outcome::AnotherVersion) {
        if (!AlertVerAjour) {
            BeepNbT(1);
            AlertVerAjour = true;
        }
        const qint16 button = MyDialogBox(newVersion, answer.explanation, siteCaption, closeCaption,
                                          historyCaption, noteIcon, nullptr, true);
        if (button == actionButton)
            page = answer.downloadPage;
        else if (button == alternateButton)
            page = versionHistoryPage(answer.address);
    } else if (!AlertVerAjour) {
        // The automatic check keeps quiet about everything else.
        AlertVerAjour = true;
    } else if (answer.outcome == Outcome::SameVersion) {
        const qint16 button = MyDialogBox(upToDate, answer.explanation, okCaption, historyCaption, QString(),
                                          noteIcon, nullptr, true);
        if (button == cancelButton)
            page = versionHistoryPage(answer.address);
    } else {
        BeepNbT(1);
        MyDialogBox(failure, answer.explanation, okCaption, QString(), QString(), cautionIcon, nullptr, true);
    }
    // The page opens once the dialog has gone.
    if (!page.isEmpty())
        QDesktopServices::openUrl(QUrl(page));

    TexteVerMaJ.clear();
    DrapMenu = true;
    return false;
}

} // namespace Fncts
