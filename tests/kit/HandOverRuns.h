#pragma once
// The real program's games and runs for the tests of the single running
// copy: games written as the program writes them, launches of the program
// and what its harness (harness/program_harness.cpp) reports of them.
#include "ProgramRun.h"
#include "game/GameState.h"

#include <QProcessEnvironment>
#include <QSet>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class SingleInstance;

// The real program's game for these tests: 4 holes, 6 colours, beginner, at
// its first try, the row holding `row` and not yet scored; the control
// window open at start when `controlWindowOpen`.
QByteArray gameText(const Row &secret, const Row &row, bool controlWindowOpen = false);

inline const Row Secret{-2, 0, 1, 2, 3, -2};
inline const Row FullRow{-2, 4, 5, 4, 5, -2};
inline const Row EmptyRow{-2, -1, -1, -1, -1, -2};
inline const Row OtherSecret{-2, 5, 4, 3, 2, -2};

// A row as the harness reports it.
QString rowText(const Row &row);
// The line of a key in a file's text.
QString keyLine(const QByteArray &text, const QString &key);
// What the harness reported from `mark` on, the sounds left aside.
QStringList reportAfter(const QStringList &lines, qsizetype mark);
// A home for the real program whose restored game has a full row to score.
void prepareGame(const Home &home);
// A saved game in a home, of the other secret, its row empty: its path.
QString otherGame(const Home &home);
// A home's prepared game run by a copy of the real program that reports
// the games it shows (`first`, under `env`), and the other saved game
// there (`document`) to hand over to it.
struct CopyAndOtherGame
{
    QString document;
    QProcessEnvironment env;
    Run first;
};
CopyAndOtherGame copyAndOtherGame(const Home &home);
// Our own folder beside a home's data folder, and the socket there.
QString ownFolderOf(const Home &home);
QByteArray socketOf(const Home &home);
// Saved games in a home, and their secrets as the harness reports them: a
// secret of its own in each, as a beginner's (four colours of six, all
// different), none the prepared game's.
std::pair<QStringList, QSet<QString>> savedGames(const Home &home, int count);
// A launch of `program` for each document, all at once.
std::vector<std::unique_ptr<Run>> launchEach(const QString &program, const QProcessEnvironment &env,
                                             const QStringList &documents);
// The secrets of the games the harness has reported.
QSet<QString> shownSecrets(const QStringList &lines);
// What the harness reports of a launch that tells the player `text`: the
// refusal's beep, then the text in its dialog.
QStringList toldLines(const QString &text);
// A text of the interface's table with `value` where it holds "¿%".
QString filledIn(const QString &text, const QString &value);

// The copy that runs, in this process, taking later launches up.
bool serving(SingleInstance &copy);
// How many sockets this process has open.
int openSockets();
// A later launch of the harness, in this process's environment, handing
// `documents` over; its report is read as it comes.
Run laterLaunch(const QStringList &documents);
// Waits, the event loop running (this process may be the copy that runs),
// for `run` to end; its exit status, or -1 when it did not end in time.
int endOf(Run &run, int ms = Slow);
