// The reader of the preferences file and of saved games, fed any bytes. It
// must never crash or hang; a game it restores must fit the board of its
// settings as the options menu brings them into range, and must come back
// the same through the writer.
#include "Require.h"
#include "game/BoardFit.h"
#include "game/BoardSettings.h"
#include "game/GameState.h"
#include "storage/PrefsReader.h"
#include "storage/PrefsWriter.h"
#include "support/AppSettings.h"

#include <cstdint>

namespace {

void checkRestored(const GameState &game)
{
    require(game.NoCoup >= 0 && game.NoCoup < RowCount);
    require(gameFitsBoard(withSettingsInRange(game, Repair::OptionsMenu)));
    std::array<bool, 12> seen{};
    for (qint8 c : game.CoulPions) {
        require(c >= 0 && c < 12 && !seen[c]);
        seen[c] = true;
    }
}

// The program's one set of settings, back to their first values before
// each reading.
AppSettings &freshSettings()
{
    static AppSettings settings;
    settings.FichPartie = QFileInfo();
    settings.WinCtrlOpen = false;
    settings.AutoCheckUpdt = false;
    settings.DateDuJour = QDateTime();
    settings.DateDerLaunch = QDateTime();
    settings.Sfx = false;
    settings.CoulLettr = 0;
    settings.CoulSymb = 0;
    settings.CoulFondFctrl = Qt::black;
    return settings;
}

// The settings a preferences file gives back.
struct Kept
{
    bool autoCheck, sounds, controlWindow;
    qint8 letters, symbols;
    bool operator==(const Kept &) const = default;
};

Kept keptOf(const AppSettings &s)
{
    return {s.AutoCheckUpdt, s.Sfx, s.WinCtrlOpen, s.CoulLettr, s.CoulSymb};
}

bool sameGame(const GameState &a, const GameState &b)
{
    return a.NoCoup == b.NoCoup && a.NbCouleurs == b.NbCouleurs && a.NbTrous == b.NbTrous && a.Essai == b.Essai
        && a.NoNiveau == b.NoNiveau && a.Combinaison == b.Combinaison && a.EssaiReponse == b.EssaiReponse
        && a.Gagne == b.Gagne && a.Perdu == b.Perdu && a.NoSkin == b.NoSkin && a.JoueurAtriche == b.JoueurAtriche
        && a.CoulPions == b.CoulPions && a.NoTypPawn == b.NoTypPawn && a.CoordPionsPioch == b.CoordPionsPioch
        && a.CasesChecked == b.CasesChecked && a.CombVue == b.CombVue && a.ModeFacile == b.ModeFacile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList lines = Prefs::linesOf(QByteArrayView(data, qsizetype(size)));
    for (bool prefs : {true, false}) {
        AppSettings &settings = freshSettings();
        GameState game;
        const Prefs::Reading reading = Prefs::interpret(lines, true, prefs, settings, game);
        if (!reading.restored)
            continue;
        checkRestored(game);

        // Written back, the same game reads the same. The last game file is
        // left out: it names whatever the input pointed at on this machine.
        settings.FichPartie = QFileInfo();
        const QByteArray text = Prefs::fileText(settings, game, reading.volume, QRect(reading.left, reading.top, 266, 456),
                                                game.CoordPionsPioch);
        const Kept kept = keptOf(settings);
        GameState again;
        const Prefs::Reading second = Prefs::interpret(Prefs::linesOf(text), true, prefs, freshSettings(), again);
        require(second.restored && sameGame(game, again));
        if (prefs) {
            require(second.volume == reading.volume && second.left == reading.left && second.top == reading.top);
            require(keptOf(settings) == kept);
        }
    }
    return 0;
}
