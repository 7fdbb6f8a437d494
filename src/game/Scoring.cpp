#include "Scoring.h"
#include "support/MsgBox.h"
#include "support/Seams.h"

#include <algorithm>
#include <deque>
#include <vector>

Row scoreTry(const Row &combinaison, const Row &essai, qint16 nbTrous)
{
    // Entries that gave a peg are marked PosHorsJeu, which nothing matches.
    Row s = combinaison;
    Row t = essai;
    Row fiches{};
    for (int k = 0; k < PositionCount; ++k) {
        if (t[k] == PosHorsJeu) {
            fiches[k] = PosHorsJeu;
            if (isHole(nbTrous, k)) {
                const QString n = QString::number(k);
                Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("AffichageReponse, Propose(") + n
                                                  + QStringLiteral(") = -2 and iNbre = ") + n + QStringLiteral(" !")));
            }
        } else if (t[k] == s[k]) {
            fiches[k] = FicheNoire;
            s[k] = PosHorsJeu;
            t[k] = PosHorsJeu;
        } else {
            // A secret entry matched in place by the try keeps itself for that black.
            fiches[k] = FicheAucune;
            for (int l = 0; l < PositionCount; ++l) {
                if (s[l] == t[k] && s[l] != t[l]) {
                    fiches[k] = FicheBlanche;
                    s[l] = PosHorsJeu;
                    t[k] = PosHorsJeu;
                    break;
                }
            }
        }
    }
    return fiches;
}

bool isWinningScore(const Row &fiches)
{
    for (qint8 f : fiches) {
        if (f != FicheNoire && f != PosHorsJeu)
            return false;
    }
    return true;
}

bool canBeSecret(const Row &essai, qint16 nbTrous, qint16 noNiveau)
{
    bool trouVide = false;
    bool repete = false;
    std::array<int, 12> vues{};
    for (int p = 0; p < PositionCount; ++p) {
        if (!isHole(nbTrous, p))
            continue;
        const qint8 v = essai[p];
        if (v == TrouVide)
            trouVide = true;
        else if (v >= 0 && v < int(vues.size()) && ++vues[v] > 1)
            repete = true;
    }
    switch (noNiveau) {
    case NivDebutant:
        return !trouVide && !repete;
    case NivNormal:
        return !trouVide;
    default:
        return true;
    }
}

Row pegsInDisplayOrder(const Row &fiches, bool modeFacile)
{
    std::vector<qint8> reste(fiches.begin(), fiches.end());
    std::deque<qint8> ordre;
    while (!reste.empty()) {
        const int i = modeFacile ? 0 : Seams::randomBetween(0, int(reste.size()) - 1);
        const qint8 f = reste.at(i);
        if (f == PosHorsJeu)
            ordre.push_front(f);
        else
            ordre.push_back(f);
        reste.erase(reste.begin() + i);
    }
    Row result{};
    std::copy(ordre.begin(), ordre.end(), result.begin());
    return result;
}
