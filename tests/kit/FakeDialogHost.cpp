/*
 * Stands in for the main window by adding each request, with its arguments, to calls as text. No
 * game runs behind it: apart from the volume, the requests leave the state as the test set it, and
 * AffichageReponsA reports success whatever it is asked.
 */
#include "FakeDialogHost.h"

namespace {

QString word(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

FakeDialogHost::FakeDialogHost(const QRect &mainGeometry)
{
    window.setGeometry(mainGeometry);
    state.NbTrous = 4;
    state.NbCouleurs = 6;
}

bool FakeDialogHost::AffichageReponsA(bool Anime, bool AffCtrl, bool Abandon)
{
    calls << QStringLiteral("AffichageReponsA(%1,%2,%3)").arg(word(Anime), word(AffCtrl), word(Abandon));
    return true;
}

void FakeDialogHost::JoueurTriche(bool PlateauRefait)
{
    calls << QStringLiteral("JoueurTriche(%1)").arg(word(PlateauRefait));
}

void FakeDialogHost::Initialisation(bool NouvPartie, qint16 TireComb)
{
    calls << QStringLiteral("Initialisation(%1,%2)").arg(word(NouvPartie)).arg(TireComb);
}

void FakeDialogHost::armQuitTimer()
{
    calls << QStringLiteral("armQuitTimer");
}

void FakeDialogHost::checkOptionsControle(bool checked)
{
    calls << QStringLiteral("checkOptionsControle(%1)").arg(word(checked));
}

qint16 FakeDialogHost::DefVolSon(qint16 wanted, bool set)
{
    calls << QStringLiteral("DefVolSon(%1,%2)").arg(wanted).arg(word(set));
    // Without set the volume is only read. A wanted 35 is kept, as are 0 and 100, while -1 or 101
    // gives 80.
    if (set)
        volume = wanted < 0 || wanted > 100 ? qint16(80) : wanted;
    return volume;
}
