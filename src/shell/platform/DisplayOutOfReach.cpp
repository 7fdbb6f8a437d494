/*
 * The constructor probes the displays once; told() turns that stored result into a message and the
 * launch's verdict.
 */
#include "DisplayOutOfReach.h"
#include "support/Localisation.h"
#include "support/TextPieces.h"

#include <QCoreApplication>
#include <cstdio>

// mHeld must stay declared before mDisplays, whose initialiser is handed it.
DisplayOutOfReach::DisplayOutOfReach(const QtPlatform::Choice &platform)
    : mDisplays(QtPlatform::displaysOutOfReach(platform, mHeld))
{
}

bool DisplayOutOfReach::told(bool refused, int &argc, char **argv) const
{
    if (!mDisplays)
        return false;
    if (refused)
        return true;
    // A core application needs no display.
    const QCoreApplication application(argc, argv);
    Localisation::InstallTranslation();
    QString text = Localisation::Txt_LaunchNoDisplayNamed();
    // An empty list still means failure: no display was named.
    if (!mDisplays->isEmpty()) {
        text = Localisation::Txt_LaunchNoDisplay();
        text = Fncts::FracTexte(text, 1) + mDisplays->join(QStringLiteral(", ")) + Fncts::FracTexte(text, 2);
    }
    std::fprintf(stderr, "kolvenda: %s\n", qPrintable(text));
    std::fflush(stderr);
    return true;
}
