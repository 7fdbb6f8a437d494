// The paste of a combination, fed any bytes as the clipboard's text. It must
// never crash or hang; a game it accepts must hold a colour order and a
// secret that fits the board of its settings as the set-up brings them into
// range, and must come back the same through a copy.
#include "Require.h"
#include "game/BoardFit.h"
#include "game/BoardSettings.h"
#include "game/GameState.h"
#include "storage/ClipboardRecord.h"

#include <cstdint>

namespace {

bool isPermutation(const std::array<qint8, 12> &colours)
{
    std::array<bool, 12> seen{};
    for (qint8 c : colours) {
        if (c < 0 || c >= 12 || seen[c])
            return false;
        seen[c] = true;
    }
    return true;
}

GameState startingGame()
{
    GameState game;
    game.NbTrous = 6;
    game.NbCouleurs = 12;
    game.NoNiveau = 2;
    game.CoulPions = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    game.Combinaison = {5, 4, 3, 2, 1, 0};
    return game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString block = ClipboardRecord::blockOf(text);
    require(block.isEmpty() || text.contains(block));

    GameState game = startingGame();
    const bool pasted = ClipboardRecord::importInto(text, game);
    require(isPermutation(game.CoulPions));
    if (!pasted)
        return 0;
    require(secretFitsBoard(withSettingsInRange(game, Repair::SetUp), game.Combinaison));

    // Copied again and pasted into another game, the same combination.
    const QString copied =
        ClipboardRecord::clipboardText(ClipboardRecord::combinationOf(game, game.Combinaison), QStringLiteral("Expert"));
    GameState again = startingGame();
    require(ClipboardRecord::importInto(copied, again));
    require(again.NbTrous == game.NbTrous && again.NbCouleurs == game.NbCouleurs && again.NoNiveau == game.NoNiveau
            && again.ModeFacile == game.ModeFacile && again.CoulPions == game.CoulPions
            && again.Combinaison == game.Combinaison);
    return 0;
}
