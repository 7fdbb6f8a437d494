#pragma once
// Reading the preferences file and saved games. A damaged file never stops
// the reader: missing lines keep their defaults, unknown keys and bad values
// are passed over, and a game that fails a check is not restored.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

struct AppSettings;
struct GameState;

namespace Prefs {

// No real file comes near this size; a larger one is refused as unreadable
// rather than read whole.
inline constexpr qint64 LargestFile = 1 << 20;

struct FileLines
{
    QStringList lines;
    bool exists = false; // there is something at the path
    bool failed = false; // it could not be opened or read whole
};

// The lines of the file at `path`. Something that is not a plain file, or
// is larger than LargestFile, counts as a file that cannot be read.
FileLines readLines(const QString &path);

// The lines of a file's bytes: a byte-order mark at the start is dropped,
// lines end at LF, CR LF or CR, and the bytes of a line that are not
// well-formed UTF-8 are removed.
QStringList linesOf(QByteArrayView bytes);

// What a reading leaves to its caller.
struct Reading
{
    // A whole game was restored.
    bool restored = false;
    // Read from the preferences file only, for their caller to apply.
    bool helpTags = true;
    qint16 volume = 80;
    qint16 left = -1;
    qint16 top = -1;
    QString colour;
};

// Called, in a game file only, at a "Coord Pions Pioche" line that finds the
// reserve list still filled, with the list's last index, before the line
// replaces the list.
using FilledReserveList = std::function<void(qsizetype lastIndex)>;

// Applies the lines to the settings and the game: the preferences file
// (`DrapPrefs`) or a saved game, which takes only the game and its board
// settings. `exists`: the file was there. The board settings are kept as
// read; a game is restored only when its secret and every row fit the board
// they lay out once the options menu has brought them into range.
Reading interpret(const QStringList &lines, bool exists, bool DrapPrefs, AppSettings &settings, GameState &game,
                  const FilledReserveList &filledReserveList = {});

} // namespace Prefs
