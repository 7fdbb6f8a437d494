#pragma once
// Writing the preferences file and saved games: the same lines for both.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

struct AppSettings;
struct GameState;

namespace Prefs {

// The whole file for these settings and this game: `volume` the sound
// volume, `window` the main window's place and size, `reservePlaces` the
// reserve pawns as "colour,x,y". UTF-8, every line ended by LF.
QByteArray fileText(const AppSettings &settings, const GameState &game, qint16 volume, const QRect &window,
                    const QStringList &reservePlaces);

// Replaces the file at `path` by `text`, all at once (see
// FileReplacement::replace): until the new text is whole on disk the old
// file stays as it was. False when the file could not be written, errno
// saying why.
bool writeFile(const QString &path, const QByteArray &text);

} // namespace Prefs
