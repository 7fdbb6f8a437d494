/*
 * Writes saved games for the real program, launches it on them and makes sense of the lines it
 * reports. gameText produces the contents; prepareGame, otherGame and savedGames store them in a
 * Home, and copyAndOtherGame, launchEach and laterLaunch start the runs. The text helpers put rows
 * and messages in the harness's own form, so that a test can compare strings directly. serving and
 * endOf are for tests in which this process is itself the running copy.
 */
#include "HandOverRuns.h"
#include "CopyPlaces.h"
#include "TempFiles.h"
#include "shell/App.h"
#include "shell/platform/SingleInstance.h"
#include "storage/PrefsWriter.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <unistd.h>

QByteArray gameText(const Row &secret, const Row &row, bool controlWindowOpen)
{
    GameState g;
    g.NbTrous = 4;
    g.NbCouleurs = 6;
    g.NoNiveau = NivDebutant;
    g.CoulPions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    g.NoSkin = SknGris;
    g.NoTypPawn = PwnCoul;
    g.Combinaison = secret;
    for (int r = 0; r < RowCount; ++r) {
        // Every try starts blank, with -2 at the two positions a 4-hole board lacks. The first row
        // is replaced after the loop, which would otherwise clear it.
        g.Essai.setRow(r, Row{-2, -1, -1, -1, -1, -2});
        g.EssaiReponse.setRow(r, Row{-2, -2, -1, -1, -1, -1});
    }
    g.Essai.setRow(0, row);
    // These are this process's own settings, not a copy, so the changes below remain after the
    // call.
    AppSettings &s = app();
    s.DateDuJour = QDateTime::currentDateTime();
    s.AutoCheckUpdt = false;
    s.WinCtrlOpen = controlWindowOpen;
    s.FichPartie = QFileInfo();
    return Prefs::fileText(s, g, 80, QRect(100, 50, 266, 456), {});
}

QString rowText(const Row &row)
{
    QStringList values;
    for (const qint8 v : row)
        values << QString::number(v);
    return values.join(QLatin1Char(','));
}

QString keyLine(const QByteArray &text, const QString &key)
{
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n')))
        if (line.startsWith(key + QStringLiteral(" :@: ")))
            return line;
    return {};
}

QStringList reportAfter(const QStringList &lines, qsizetype mark)
{
    // Cut before the sounds are dropped, because mark counts the lines of the full report.
    QStringList after = lines.mid(mark);
    after.removeIf([](const QString &line) { return line.startsWith(QLatin1String("sound ")); });
    return after;
}

void prepareGame(const Home &home)
{
    makeFile(home.prefsFile(), gameText(Secret, FullRow));
}

QString otherGame(const Home &home)
{
    const QString document = home.dir.filePath(QStringLiteral("other.kolvenda"));
    makeFile(document, gameText(OtherSecret, EmptyRow));
    return document;
}

CopyAndOtherGame copyAndOtherGame(const Home &home)
{
    // Both files are written before the Run is constructed, so the program finds its game when it
    // starts.
    prepareGame(home);
    const QString document = otherGame(home);
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
    return {document, env, Run(QStringLiteral(KOLVENDA_HARNESS), env)};
}

QString ownFolderOf(const Home &home)
{
    return QDir(home.path(QStringLiteral("data"))).filePath(CopyNames::OwnFolder);
}

QByteArray socketOf(const Home &home)
{
    return QFile::encodeName(QDir(ownFolderOf(home)).filePath(CopyNames::Socket));
}

std::pair<QStringList, QSet<QString>> savedGames(const Home &home, int count)
{
    QStringList documents;
    QSet<QString> secrets;
    // The code is read as four base-6 digits, lowest first. The first one with four different
    // digits is 51, which gives 3, 2, 1, 0. There are 360 such secrets, 359 without the prepared
    // game's, so a larger count would repeat some.
    for (int code = 0; documents.size() < count; ++code) {
        Row secret{-2, qint8(code % 6), qint8(code / 6 % 6), qint8(code / 36 % 6), qint8(code / 216 % 6), -2};
        if (QSet<qint8>(secret.begin() + 1, secret.begin() + 5).size() < 4 || secret == Secret)
            continue;
        documents << home.dir.filePath(QStringLiteral("game %1.kolvenda").arg(documents.size()));
        makeFile(documents.last(), gameText(secret, EmptyRow));
        secrets << rowText(secret);
    }
    return {documents, secrets};
}

std::vector<std::unique_ptr<Run>> launchEach(const QString &program, const QProcessEnvironment &env,
                                             const QStringList &documents)
{
    std::vector<std::unique_ptr<Run>> runs;
    for (const QString &document : documents)
        runs.push_back(std::make_unique<Run>(program, env, QStringList{document}));
    return runs;
}

QSet<QString> shownSecrets(const QStringList &lines)
{
    QSet<QString> shown;
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("game ")))
            shown << line.section(QLatin1Char(' '), 1, 1);
    // The second field is the whole secret, since rowText puts commas and no spaces between the
    // values.
    return shown;
}

QStringList toldLines(const QString &text)
{
    QString shown = text;
    // A report line cannot hold a line break, so each carriage return is expected as a backslash
    // and an n.
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    return {QStringLiteral("beep"), QStringLiteral("modal QMessageBox||") + shown + QStringLiteral("|Ok|2")};
}

QString filledIn(const QString &text, const QString &value)
{
    return QString(text).replace(QStringLiteral("\u00BF%"), value);
}

bool serving(SingleInstance &copy)
{
    // Any other answer means that this process is not the first copy, and serve is not called.
    if (copy.start() != SingleInstance::Launch::First)
        return false;
    copy.serve();
    return true;
}

int openSockets()
{
    return openSocketsOf(::getpid());
}

Run laterLaunch(const QStringList &documents)
{
    // The environment is read at the call, so a Places object has to exist by then for the launch
    // to share its folders.
    return Run(QStringLiteral(KOLVENDA_HARNESS), QProcessEnvironment::systemEnvironment(), documents);
}

int endOf(Run &run, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (run.running() && clock.elapsed() < ms)
        QTest::qWait(20);
    // Asked once more, so that a run which ended during the last wait still gives its exit status.
    return run.running() ? -1 : run.exitStatus(0);
}
