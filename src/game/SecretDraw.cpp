#include "SecretDraw.h"
#include "support/MsgBox.h"
#include "support/Seams.h"
#include "support/Ticks.h"

#include <utility>
#include <vector>

namespace {

// Every order of the twelve colours can come out.
void shuffle(std::array<qint8, 12> &values)
{
    const int last = int(values.size()) - 1;
    for (int i = 0; i < last; ++i)
        std::swap(values[i], values[Seams::randomBetween(i, last)]);
}

} // namespace

void drawSecret(Row &combinaison, std::array<qint8, 12> &coulPions,
                      qint16 nbTrous, qint16 nbCouleurs, qint16 noNiveau)
{
    shuffle(coulPions);

    // Index 0 is the empty hole, index i ≥ 1 the i-th colour in play.
    std::vector<qint8> pool{TrouVide};
    for (int i = 0; i < nbCouleurs && i < int(coulPions.size()); ++i)
        pool.push_back(coulPions[i]);

    for (int j = 0; j < PositionCount; ++j) {
        if (!isHole(nbTrous, j)) {
            combinaison[j] = PosHorsJeu;
            continue;
        }
        const int last = int(pool.size()) - 1;
        switch (noNiveau) {
        case NivDebutant: {
            const int i = Seams::randomBetween(1, last);
            combinaison[j] = pool.at(i);
            pool.erase(pool.begin() + i);
            break;
        }
        case NivNormal:
            combinaison[j] = pool.at(Seams::randomBetween(1, last));
            break;
        case NivExpert:
            combinaison[j] = pool.at(Seams::randomBetween(0, last));
            break;
        default:
            Fncts::BeepNbT(1);
            Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("TirageCombinaison, Which Level ? ") + QString::number(noNiveau)));
            break;
        }
    }
}
