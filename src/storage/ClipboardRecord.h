#pragma once
// A combination handed to another player through the clipboard: a record of
// the board settings, the colour order and six values, scrambled into one
// line between two markers, below two lines a person reads.
#include "game/GameState.h"

#include <QLatin1String>
#include <QString>
#include <array>
#include <optional>

namespace ClipboardRecord {

// Written before and after the scrambled block.
inline constexpr QLatin1String Marker("Kvnd");

// A record is under 200 characters and a clipboard text with it a few
// hundred: a paste looks at nothing longer, whatever the clipboard holds.
inline constexpr qsizetype LargestText = 64 * 1024;

// What a record holds.
struct Combination
{
    qint16 NbTrous = 0;
    qint16 NbCouleurs = 0;
    qint16 NoNiveau = 0;
    bool ModeFacile = false;
    std::array<qint8, 12> CoulPions{};
    Row values{};
};

// The game's settings and colour order with these six values.
Combination combinationOf(const GameState &game, const Row &values);

// The record before scrambling: six fields joined by LF, none after the last.
QString recordText(const Combination &combination);

// The three lines put on the clipboard, each ended by LF: what to do with
// the text, the board in words (`levelName`: the caption of the level's menu
// item), then the scrambled record between the markers.
QString clipboardText(const Combination &combination, const QString &levelName);

// The part of a pasted text that should be the scrambled record: between
// the markers (found ignoring case), else between the first two double
// quotes, else the whole text.
QString blockOf(const QString &text);

// Takes a pasted text into the game, as far as it goes: the board size,
// colour count, level and easy mode at once, kept whatever follows; then the
// colour order, which must be a permutation of 0..11 (else the identity) and
// the six values of the secret, which must fit the board of the pasted
// settings once the board set-up has brought them into range. True when the
// game can start on that secret. No text, or a text longer than LargestText,
// changes nothing and fails.
bool importInto(const std::optional<QString> &text, GameState &game);

} // namespace ClipboardRecord
