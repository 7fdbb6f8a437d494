#include "Sequence.h"
#include "shell/App.h"
#include "support/Beeps.h"
#include "support/Globals.h"
#include "support/MsgBox.h"

void JouerEffet(const SoundRef &sound)
{
    if (app().Sfx)
        Fncts::PlayT(sound, false);
}

void VerifierVerrouFerme(const QString &routine)
{
    if (Fncts::DrapMenu) {
        Fncts::BeepNbT(1);
        Fncts::MsgBox(Fncts::DevErrorText(routine + QStringLiteral(", DrapMenu should be False !")));
    }
}
