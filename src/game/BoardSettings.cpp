#include "BoardSettings.h"
#include "support/Ticks.h"

void bringIntoRange(GameState &state, Repair repair, const RepairNotice &notice)
{
    const auto bring = [repair, &notice](qint16 &setting, const auto &values, const char *name) {
        if (indexIn(values, setting) >= 0)
            return;
        if (notice)
            notice(name, setting);
        setting = repair == Repair::SetUp ? values.back() : values.front();
    };
    bring(state.NbTrous, HoleCounts, "NbTrous");
    bring(state.NbCouleurs, ColourCounts, "NbCouleurs");
    bring(state.NoNiveau, Levels, "NoNiveau");
}

GameState withSettingsInRange(const GameState &game, Repair repair)
{
    GameState board = game;
    bringIntoRange(board, repair);
    return board;
}

void repairBoardSettings(GameState &state)
{
    bringIntoRange(state, Repair::SetUp, [](const char *, qint16) { Fncts::BeepNbT(1); });
}
