// The hand-over on the real program (the harness, see
// harness/program_harness.cpp): a document handed over while a row is
// scored, a damaged one, two at once, a modified game, names of any
// character, more documents than one message holds, and many launches at
// once. Each is dealt with from the event loop, one after the other, once
// the program is quiet.
#include "CopyPlaces.h"
#include "HandOverRuns.h"
#include "ProgramRun.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "shell/App.h"
#include "shell/platform/HandOverWire.h"
#include "shell/platform/SingleInstance.h"
#include "support/Localisation.h"

#include <QDir>
#include <QTest>

class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    // The real program: a document handed over while a row is being scored
    // (the program busy), a damaged one (its read error's dialog), two at
    // once. Each is dealt with from the event loop, one after the other and
    // each once the program is quiet; the program goes on, usable, and the
    // system's quit writes the game.
    void handOverOnTheRealProgram_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("dealt");
        const QString readError = QStringLiteral("modal QMessageBox||Il y a eu une erreur pendant la lecture du fichier.|Ok|2");
        const QString beep = QStringLiteral("beep");
        const QString busy = QStringLiteral("busy");
        const QString quiet = QStringLiteral("quiet");
        const QString damaged = QStringLiteral("damaged.kolvenda");
        const QString notes = QStringLiteral("notes.txt");
        // A document of another type is refused with a beep, once the row
        // is scored; a damaged one gets its dialog, then a new game.
        QTest::newRow("during a scoring") << "scoring" << QStringList{notes} << QStringList{quiet, beep};
        QTest::newRow("a damaged one") << "idle" << QStringList{damaged} << QStringList{beep, busy, readError, quiet};
        QTest::newRow("two in one launch") << "idle" << QStringList{damaged, notes}
                                           << QStringList{beep, busy, readError, quiet, beep};
        QTest::newRow("a second launch while the first is dealt with") << "apart" << QStringList{damaged, notes}
                                                  << QStringList{beep, busy, readError, quiet, beep};
    }

    void handOverOnTheRealProgram()
    {
        QFETCH(QString, when);
        QFETCH(QStringList, documents);
        QFETCH(QStringList, dealt);
        Home home;
        prepareGame(home);
        const QDateTime old(QDate(2020, 1, 1), QTime(12, 0));
        {
            QFile prefs(home.prefsFile());
            QVERIFY(prefs.open(QIODevice::ReadWrite) && prefs.setFileTime(old, QFileDevice::FileModificationTime));
        }
        // Too large to be a game: its reading fails.
        makeFile(home.dir.filePath(QStringLiteral("damaged.kolvenda")), QByteArray((1 << 20) + 1, '\x01'));
        makeFile(home.dir.filePath(QStringLiteral("notes.txt")), "notes");
        QStringList paths;
        for (const QString &document : std::as_const(documents))
            paths << home.dir.filePath(document);

        QProcessEnvironment env = home.environment();
        // Each dialog stays up while the sender's end goes.
        env.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("500"));
        env.insert(QStringLiteral("HARNESS_REPORT_BUSY"), QStringLiteral("1"));
        if (when == QLatin1String("scoring"))
            env.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("try"));
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(first.waitFor(when == QLatin1String("scoring") ? QStringLiteral("busy") : QStringLiteral("started")));
        const qsizetype mark = first.lines().size();
        if (when == QLatin1String("scoring")) {
            // At once, from here: a later launch would start too slowly.
            Places places;
            qputenv("XDG_DATA_HOME", QFile::encodeName(home.path(QStringLiteral("data"))));
            SingleInstance later;
            QCOMPARE(later.start(paths), SingleInstance::Launch::HandedOver);
        } else if (when == QLatin1String("idle")) {
            Run later(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), paths);
            QCOMPARE(later.exitStatus(), 0);
            QCOMPARE(later.written(), QString());
        } else {
            // The second launch once the copy deals with the first's
            // document: a fixed delay between two starts orders nothing on a
            // loaded machine, where the second may connect first.
            Run one(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), {paths.at(0)});
            QVERIFY(first.waitFor(QStringLiteral("beep"), Slow, mark));
            Run two(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), {paths.at(1)});
            QCOMPARE(one.exitStatus(), 0);
            QCOMPARE(two.exitStatus(), 0);
            QCOMPARE(one.written(), QString());
            QCOMPARE(two.written(), QString());
        }
        first.waitUntil([&](const QStringList &lines) { return reportAfter(lines, mark).size() >= dealt.size(); });
        // Nothing more comes.
        QTest::qWait(1000);
        first.waitUntil([](const QStringList &) { return true; }, 0);
        QCOMPARE(reportAfter(first.lines(), mark).join(QLatin1Char('\n')), dealt.join(QLatin1Char('\n')));
        QVERIFY(first.running());
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(first.lines().filter(QStringLiteral("message ")), QStringList());
        QVERIFY(QFileInfo(home.prefsFile()).lastModified() > old);
        if (when == QLatin1String("scoring"))
            QCOMPARE(keyLine(contentOf(home.prefsFile()), QStringLiteral("No Coup")), QStringLiteral("No Coup :@: 1"));
    }

    // A document handed over by a later launch while the game on the board
    // has been played since it was opened: the save prompt comes first, and
    // "Annuler" keeps the game and drops the document. The later launch
    // ends once the player has answered.
    void modifiedGameIsOfferedForSavingFirst()
    {
        Home home;
        prepareGame(home);
        const QString other = otherGame(home);
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_REPORT_BUSY"), QStringLiteral("1"));
        env.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("try"));
        env.insert(QStringLiteral("HARNESS_ANSWER"), QStringLiteral("Annuler"));
        env.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("1000"));
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(first.waitFor(QStringLiteral("busy")));
        QVERIFY(first.waitFor(QStringLiteral("quiet")));
        const qsizetype mark = first.lines().size();

        Run later(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), {other});
        QVERIFY(first.waitForStart(QStringLiteral("modal QMessageBox")).size() > 0);
        QVERIFY(later.running());
        QCOMPARE(later.exitStatus(), 0);
        // The prompt first, with its beep; after "Annuler", nothing more.
        const QStringList dealt{QStringLiteral("beep"), QStringLiteral("busy"),
                                QStringLiteral("modal QMessageBox||Une partie est en cours, souhaitez-vous "
                                               "l'enregistrer ?|Enregistrer,Annuler,Ne pas enregistrer|1"),
                                QStringLiteral("quiet")};
        first.waitUntil([&](const QStringList &lines) { return reportAfter(lines, mark).size() >= dealt.size(); });
        QTest::qWait(1000);
        first.waitUntil([](const QStringList &) { return true; }, 0);
        QCOMPARE(reportAfter(first.lines(), mark).join(QLatin1Char('\n')), dealt.join(QLatin1Char('\n')));
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);

        // The game stays: the scored one, never the document's.
        const QByteArray written = contentOf(home.prefsFile());
        QCOMPARE(keyLine(written, QStringLiteral("No Coup")), QStringLiteral("No Coup :@: 1"));
        QCOMPARE(keyLine(written, QStringLiteral("Combinaison")),
                 keyLine(gameText(Secret, FullRow), QStringLiteral("Combinaison")));
        QVERIFY(!keyLine(written, QStringLiteral("Fichier Partie")).contains(QStringLiteral("other.kolvenda")));
    }

    // A saved game whose name holds line feeds or returns, or starts with a
    // colon, as a name may, given with its folder or from it: handed over
    // whole, its game opened, and the launch ends normally.
    void namesOfAnyCharacterAreHandedOver_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fromItsFolder");
        QTest::newRow("a line feed") << "line\nfeed.kolvenda" << false;
        QTest::newRow("a return and a line feed") << "return\r\nand line feed.kolvenda" << false;
        QTest::newRow("beginning with line feeds") << "\n\ngame.kolvenda" << false;
        QTest::newRow("beginning with a colon") << ":game.kolvenda" << false;
        QTest::newRow("beginning with a colon, from its folder") << ":game.kolvenda" << true;
        QTest::newRow("a colon alone before the extension, from its folder") << ":.kolvenda" << true;
    }

    void namesOfAnyCharacterAreHandedOver()
    {
        QFETCH(QString, name);
        QFETCH(bool, fromItsFolder);
        Home home;
        prepareGame(home);
        // Not filePath: it takes a name that starts with ":" for a path.
        const QString document = home.dir.path() + QLatin1Char('/') + name;
        makeFile(document, gameText(OtherSecret, EmptyRow));
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(first.waitFor(QStringLiteral("started")));

        // The launch starts in the test's current folder.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(home.dir.path()));
        Run later(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), {fromItsFolder ? name : document});
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(later.exitStatus(), 0);
        QCOMPARE(later.written(), QString());
        QVERIFY2(!first.waitForStart(QStringLiteral("game ") + rowText(OtherSecret)).isEmpty(),
                 qPrintable(first.lines().join(QLatin1Char('\n'))));
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(first.lines().filter(QStringLiteral("message ")), QStringList());
    }

    // A launch with more documents than one message may hold hands them
    // over in parts, every one dealt with; a name longer than any file's
    // is told and left out, the others handed over all the same.
    void longListsAreHandedOverInParts_data()
    {
        QTest::addColumn<int>("documents");
        QTest::addColumn<int>("nameBytes");
        QTest::addColumn<int>("toldTooLong");
        QTest::newRow("more names than one message holds") << 20 << 4000 << 0;
        QTest::newRow("a name no file can have") << 2 << 4096 << 1;
    }

    void longListsAreHandedOverInParts()
    {
        QFETCH(int, documents);
        QFETCH(int, nameBytes);
        QFETCH(int, toldTooLong);
        Home home;
        prepareGame(home);
        Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(first.waitFor(QStringLiteral("started")));

        // Not games: each is refused for its type, with a beep.
        QStringList paths;
        for (int i = 0; i < documents; ++i) {
            QString path = QStringLiteral("/tmp/%1-").arg(i);
            path += QString(nameBytes - path.size() - 4, QLatin1Char('n')) + QStringLiteral(".txt");
            paths << path;
        }
        paths.last() = home.dir.filePath(QStringLiteral("notes.txt"));
        QCOMPARE(QFile::encodeName(paths.first()).size(), nameBytes);
        Run later(QStringLiteral(KOLVENDA_HARNESS), home.environment(), paths);
        QCOMPARE(later.exitStatus(), 0);
        QCOMPARE(later.lines(), toldTooLong ? toldLines(filledIn(Localisation::Txt_LaunchNameTooLong(), paths.first()))
                                            : QStringList());
        QVERIFY(first.waitUntil([&](const QStringList &lines) { return lines.count(QStringLiteral("beep")) >= documents - toldTooLong; }));
        QTest::qWait(500);
        first.waitUntil([](const QStringList &) { return true; }, 0);
        QCOMPARE(first.lines().count(QStringLiteral("beep")), documents - toldTooLong);
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
    }

    // Many saved games opened at once from the file manager, a launch each,
    // against a copy that is idle or shows a dialog for longer than a
    // launch waits for a sign of life: more than the copy holds at once.
    // Every launch ends normally once its game has been dealt with, and
    // every game is opened, one after the other.
    void manyLaunchesOnAnIdleCopy() { manyLaunchesAtOnce(50, QString()); }
    void manyLaunchesBehindADialog() { manyLaunchesAtOnce(20, QStringLiteral("ApplePrefs")); }

private:
    // `launches` at once; the copy shows the dialog of the menu item `play`
    // first, when one is named.
    void manyLaunchesAtOnce(int launches, const QString &play)
    {
        Home home;
        prepareGame(home);
        const auto [documents, secrets] = savedGames(home, launches);
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        if (!play.isEmpty()) {
            env.insert(QStringLiteral("HARNESS_PLAY"), play);
            env.insert(QStringLiteral("HARNESS_ANSWER_MS"), QString::number(HandOver::SilenceMs + 1000));
        }
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        if (!play.isEmpty())
            QVERIFY(!first.waitForStart(QStringLiteral("modal WinPrefs|")).isEmpty());

        const std::vector<std::unique_ptr<Run>> runs =
            launchEach(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), documents);
        // Each game is opened with its chime and a second's pause.
        for (const auto &run : runs) {
            QCOMPARE(run->exitStatus(launches * 3000), 0);
            QCOMPARE(run->written(), QString());
        }
        QVERIFY2(first.waitUntil([&](const QStringList &lines) { return shownSecrets(lines).contains(secrets); }),
                 qPrintable(QStringLiteral("%1 of %2 games shown").arg((shownSecrets(first.lines()) & secrets).size()).arg(secrets.size())));
        // Nothing else: no game replaced by a new one for a failed opening.
        QCOMPARE(shownSecrets(first.lines()) - secrets, QSet<QString>{rowText(Secret)});
        QCOMPARE(first.lines().filter(QStringLiteral("message ")), QStringList());
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
    }
};

KOLVENDA_TEST_MAIN(TestHandOver)

#include "tst_handover.moc"
