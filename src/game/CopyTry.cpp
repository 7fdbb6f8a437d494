// Copying the previous try into the current row, all positions at once.
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "imagery/SoundResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Beeps.h"
#include "support/Globals.h"
#include "support/MsgBox.h"

#include <algorithm>

void WinMain::CopieEssai(bool MajApercu)
{
    if (Fncts::DrapMenu) {
        Fncts::BeepNbT(1);
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("CopieEssai, DrapMenu should be False !")));
    }
    const int k = NoCoup;
    const bool refus = PartieFinie() || k < 1
                       || std::none_of(Essai.rangee(k - 1).begin(), Essai.rangee(k - 1).end(),
                                       [](qint8 v) { return v >= 0; });
    if (refus) {
        if (app().Sfx)
            Fncts::PlayT(Sounds::Pouet(), false);
        if (MajApercu)
            AffichageReponsA(false, true, false);
        ThrNo = ThrNoRepos;
        ArmerTimerDoEv(10);
        return;
    }

    if (app().Sfx)
        Fncts::PlayT(Sounds::Diapo(), false);
    DragCanvas &canvas = *CanvPlateau();
    canvas.DerPosEss = NbTrous == 4 ? 4 : 5;
    for (int i = 0; i < NbPositions; ++i) {
        if (Essai(i, k) >= 0)
            OterPionRangee(i, QStringLiteral("CopieEssai"));
        const qint8 v = Essai(i, k - 1);
        if (v >= 0) {
            canvas.AddPicture(RetPion(NoTypPawn, v), qint16(Board::PosX(i)), qint16(Board::RowY(k)), v);
            canvas.RafraichBuffer(true);
        }
        Essai(i, k) = v;
    }
    RemonterCapotTest();
    AffichageReponsA(false, true, false);
    ThrNo = ThrNoRepos;
    ArmerTimerDoEv(1000);
}
