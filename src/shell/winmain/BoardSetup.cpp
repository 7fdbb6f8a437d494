// Laying out the whole board, for a new game or for the game in hand. The
// sprite order is the drawing order, bottom first.
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "game/BoardSettings.h"
#include "game/SecretDraw.h"
#include "imagery/PictureResources.h"
#include "imagery/SoundEffects.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "storage/ReservePositions.h"
#include "support/MsgBox.h"
#include "support/Seams.h"
#include "support/Ticks.h"

// Rebuilds the canvas from the game's fields. Initialisation repairs the settings, resets the
// canvas, settles the secret when the game is new, then adds sprites from the drop zone up to the
// cover and badges before one redraw. TirageCombinaison supplies the random secret from the
// colours in play. CoordPionsPioch carries reserve places from the old board to the rebuilt one
// and is empty again at the end, so each set-up uses it once.
void WinMain::TirageCombinaison()
{
    drawSecret(Combinaison, CoulPions, NbTrous, NbCouleurs, NoNiveau);
}

// NouvPartie starts a new game, and only then does TireComb choose where the secret comes from.
// For a game in hand it decides just whether reserve places are gathered first (TireCombRedessin)
// and whether the cover is lifted (TireCombGarde).
void WinMain::Initialisation(bool NouvPartie, qint16 TireComb)
{
    DragCanvas &canvas = *CanvPlateau();

    // Has to come first: NbTrous, NbCouleurs and CoulPions drive the loops and indexes below.
    repairBoardSettings(*this);
    if (!NouvPartie && TireComb == TireCombRedessin)
        app().CreerCoordPionsPioch();

    // Every set-up ends the cover's test mode; the timer is off here, so
    // setting its period does not start it.
    if (TricheTest) {
        playEffect(Sounds::Zoum);
        TricheTest = false;
        TimerDoEv()->setInterval(500);
    } else {
        TimerDoEv()->setInterval(10);
    }

    canvas.Reset();

    if (NouvPartie) {
        switch (TireComb) {
        case TireCombHasard:
            TirageCombinaison();
            CombVue = false;
            break;
        case TireCombEssai:
            // The pawns of the current row become the secret. They are copied before
            // NouvellePartie runs below.
            Combinaison = Essai.row(NoCoup);
            CombVue = true;
            break;
        // Combinaison already holds the secret here and is left as it is; it only counts as seen.
        case TireCombGarde:
        case TireCombPressPap:
            CombVue = true;
            break;
        case TireCombRedessin:
            Fncts::MsgBox(Fncts::DevErrorText(
                QStringLiteral("Initialisation, There shouldn't be NouvPartie is True and TireComb = 4 !")));
            CombVue = false;
            break;
        default:
            Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("Initialisation, Which TireComb ???\nTireComb = ")
                                              + QString::number(TireComb)));
            break;
        }
        NouvellePartie();
    }

    canvas.DerPosEss = NbTrous == 4 ? 4 : 5;

    if (!isOver()) {
        canvas.AddPicture(NbTrous == 4 ? Pictures::DropZone4() : Pictures::DropZone6(), Board::DropZoneX,
                          qint16(Board::RowY(NoCoup)), IdPicDropZone);
        // The message stops nothing: the set-up goes on with the order it has.
        if (canvas.mPics.front()->id != IdPicDropZone)
            Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("Initialisation, DropZone should be drawn first !")));
        canvas.DessDrZoneCheck(-10);
    }

    canvas.AddPicture(Pictures::BoutonEff(), qint16(Board::BoutonEffPos.x()), qint16(Board::BoutonEffPos.y()),
                      IdPicBoutonEff);
    canvas.AddPicture(Pictures::BoutonOk(), qint16(Board::BoutonOkPos.x()), qint16(Board::BoutonOkPos.y()),
                      IdPicBoutonOk);

    for (int p = 0; p < PositionCount; ++p)
        if (isHole(NbTrous, p))
            canvas.AddPicture(Pictures::TrouPion(), qint16(Board::PosX(p)), Board::SecretY, IdPicDecor);

    // Peg slots 2c and 2c + 1 are the upper and lower places of column c.
    const int premiereFiche = NbTrous == 4 ? 2 : 0;
    for (int t = RowCount - 1; t >= 0; --t) {
        // With four holes the pegs start at slot 2, so column 0 gets none.
        for (int s = premiereFiche; s < PositionCount; ++s)
            canvas.AddPicture(Pictures::TrouFiche(), qint16(Board::PegX(s, ModeFacile)), qint16(Board::PegY(s, t)),
                              IdPicDecor);
        for (int p = 0; p < PositionCount; ++p)
            if (isHole(NbTrous, p))
                canvas.AddPicture(Pictures::TrouPion(), qint16(Board::PosX(p)), qint16(Board::RowY(t)), IdPicDecor);
    }

    // The current row of a running game shows its pawns but not its pegs.
    if (!NouvPartie) {
        for (int t = 0; t < RowCount; ++t) {
            for (int p = 0; p < PositionCount; ++p) {
                const qint8 couleur = Essai(p, t);
                // A negative value is an empty place. A pawn's sprite id is its colour, whereas
                // holes carry IdPicDecor.
                if (couleur >= 0)
                    canvas.AddPicture(RetPion(NoTypPawn, couleur), qint16(Board::PosX(p)), qint16(Board::RowY(t)),
                                      couleur);
            }
            if (t < NoCoup || isOver()) {
                for (int s = premiereFiche; s < PositionCount; ++s) {
                    const qint8 fiche = EssaiReponse(s, t);
                    if (fiche >= 0)
                        canvas.AddPicture(RetFiche(fiche), qint16(Board::PegX(s, ModeFacile)),
                                          qint16(Board::PegY(s, t)), IdPicFiche);
                }
            }
        }
    }

    // These pawns take the decor id, not their colour as those of the rows do. The cover is added
    // later and so is drawn above them.
    for (int p = 0; p < PositionCount; ++p)
        if (Combinaison[p] >= 0)
            canvas.AddPicture(RetPion(NoTypPawn, Combinaison[p]), qint16(Board::PosX(p)), Board::SecretY, IdPicDecor);

    // Stored reserve positions: only a full list for a rebuilt game is used.
    QList<qint16> couleursStockees;
    // An empty list is no error: it reaches the last branch and leaves couleursStockees empty, as
    // the two reported cases do, and every reserve pawn then goes to a home place.
    const qsizetype n = CoordPionsPioch.size();
    if (n != 0 && n != NbCouleurs) {
        Fncts::BeepNbT(1);
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("Initialisaton, Problem with Pawn coord and nb color\n")
                                          + QString::number(n) + QStringLiteral(" ≠ ")
                                          + QString::number(NbCouleurs)));
        CoordPionsPioch.clear();
    } else if (n == NbCouleurs && NouvPartie) {
        Fncts::BeepNbT(1);
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("Initialisaton, Problem, Fin_jNbre should be -1 !\nFin_jNbre = ")
                                          + QString::number(n - 1)));
        CoordPionsPioch.clear();
    } else {
        // Entry j here is the colour of entry j of CoordPionsPioch, so an index found in one list
        // serves for the other.
        for (const QString &entree : std::as_const(CoordPionsPioch))
            couleursStockees << ReservePositions::field(entree, 0);
    }

    // The left column holds the first half of the colours in play from the
    // bottom up, the right column the second half.
    const int nbRangsPioche = NbCouleurs / 2;
    for (int m = 1; m <= nbRangsPioche; ++m) {
        for (int k = 1; k <= 2; ++k) {
            // With 8 colours there are 4 ranks: m = 1 takes colours 0 and 4 of CoulPions, m = 4
            // takes 3 and 7.
            const qint8 couleur = CoulPions.at(m - 1 + (k - 1) * nbRangsPioche);
            QPoint place(-1, -1);
            const qsizetype j = couleursStockees.indexOf(couleur);
            if (j >= 0) {
                const QString &entree = CoordPionsPioch.at(j);
                place = QPoint(ReservePositions::field(entree, 1), ReservePositions::field(entree, 2));
            }
            // Catches both a colour without a stored entry, still at (-1, -1), and a stored place
            // outside the reserve.
            if (!Board::ReserveBox.contains(place)) {
                // Two separate statements fix the order of the draws, which C++ leaves open
                // between arguments of one call.
                const int r1 = Seams::randomBetween(0, 9);
                const int r2 = Seams::randomBetween(0, 9);
                place = Board::ReserveHome(m, k, r1, r2);
            }
            canvas.AddPicture(RetPion(NoTypPawn, couleur), qint16(place.x()), qint16(place.y()), couleur);
        }
    }
    // A full list left here would be reported as an error by the next new game.
    CoordPionsPioch.clear();

    const QPoint capot = isOver() || TireComb == TireCombGarde ? Board::CapotLifted : Board::CapotRest;
    canvas.AddPicture(CreerCapot(), qint16(capot.x()), qint16(capot.y()), IdPicCapot);
    // Comes after the cover so that the badge lies above it. With true it neither redraws nor
    // buzzes; the redraw below shows it.
    JoueurTriche(true);
    if (CombVue)
        canvas.AddPicture(Pictures::ImgCombV(), qint16(Board::CombVPos.x()), qint16(Board::CombVPos.y()), IdPicCombV);

    canvas.RafraichBuffer(true);
    AffichageReponsA(false, !isOver(), false);
}
