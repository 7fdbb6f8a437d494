// Writers of the preferences file to be killed. `prefs_writer_loop <folder>
// <n>` writes two texts into <folder>/a and <folder>/b, gives each of n
// files <folder>/<k>/Kolvenda Prefs.txt the first one, then starts n child
// processes, child k writing file k again and again through the program's
// writer, the second text and the first in turn. It prints each child's
// process id on a line, lets them all start at once, prints "ready", and
// ends once every child has ended. A fork is much cheaper than a new
// program: the test can kill many writers quickly.
#include "game/GameState.h"
#include "storage/PrefsWriter.h"
#include "support/AppSettings.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray gameText(qint16 holes, qint16 colours, qint16 tries)
{
    AppSettings settings;
    settings.DateDuJour = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    settings.CoulFondFctrl = QColor(0xCC, 0xCC, 0xCC);
    GameState game;
    game.NbTrous = holes;
    game.NbCouleurs = colours;
    game.NoCoup = tries;
    for (int k = 0; k < 12; ++k)
        game.CoulPions[k] = qint8(11 - k);
    for (int r = 0; r < RowCount; ++r) {
        for (int p = 0; p < PositionCount; ++p) {
            game.Essai(p, r) = r < tries ? qint8((p + r) % colours) : TrouVide;
            game.EssaiReponse(p, r) = r < tries ? FicheBlanche : FicheAucune;
        }
    }
    QStringList reserve;
    for (int c = 0; c < colours; ++c)
        reserve << QStringLiteral("%1,%2,%3").arg(c).arg(210 + 31 * (c % 2)).arg(327 - 33 * (c / 2));
    return Prefs::fileText(settings, game, 80, QRect(267, 172, 266, 456), reserve);
}

bool copy(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QDir folder(QFile::decodeName(argv[1]));
    const int count = QByteArray(argv[2]).toInt();
    const QByteArray texts[] = {gameText(4, 6, 1), gameText(6, 12, 11)};
    if (!copy(folder.filePath(QStringLiteral("a")), texts[0]) || !copy(folder.filePath(QStringLiteral("b")), texts[1]))
        return 1;
    QStringList paths;
    for (int k = 0; k < count; ++k) {
        if (!folder.mkpath(QString::number(k)))
            return 1;
        paths << folder.filePath(QStringLiteral("%1/Kolvenda Prefs.txt").arg(k));
        if (!copy(paths.last(), texts[0]))
            return 1;
    }

    // The children wait until the start pipe is closed: the first ones would
    // otherwise slow the making of the others down.
    int start[2];
    if (pipe(start) != 0)
        return 1;
    std::fflush(stdout);
    for (const QString &path : std::as_const(paths)) {
        const pid_t child = fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            close(start[1]);
            char c;
            while (read(start[0], &c, 1) > 0) {
            }
            for (unsigned i = 1;; ++i)
                Prefs::writeFile(path, texts[i % 2]);
        }
        std::printf("%d\n", int(child));
    }
    close(start[1]);
    std::puts("ready");
    std::fflush(stdout);
    while (wait(nullptr) > 0) {
    }
    return 0;
}
