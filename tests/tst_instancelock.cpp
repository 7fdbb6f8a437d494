// The single running copy's lock and where it lives: our own folder beside
// the data folder, private, whatever the runtime folder; the runtime folder
// too, under a name of the data folder, so that copies on two data folders
// run side by side, whatever becomes of the folders in the data home;
// folders taken by something else, data homes whose file
// system cannot lock, whose locks come and go, or that are read-only; a
// copy that cannot listen. In this process, then on the real program (the
// harness, see harness/program_harness.cpp).
#include "CopyPlaces.h"
#include "HandOverRuns.h"
#include "PassThroughFileSystem.h"
#include "ProgramRun.h"
#include "SmallFileSystem.h"
#include "TempFiles.h"
#include "shell/platform/HandOverWire.h"
#include "shell/platform/SingleInstance.h"
#include "support/Localisation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace CopyNames;

class TestInstanceLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<HandOverReceipt>(); }

    // The lock and the socket live in our own folder beside the data folder,
    // whatever the runtime folder is: a launch with another runtime folder,
    // or none, finds them there. The folder is the user's own with mode
    // 0700, and so is the socket: no other user can reach it. Nothing goes
    // to the shared temporary folder; a private runtime folder holds the
    // lock too, named after the data folder.
    void lockAndSocketArePrivate_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("runtime folder private") << "private";
        QTest::newRow("runtime folder unset") << "unset";
        QTest::newRow("runtime folder relative") << "relative";
        QTest::newRow("runtime folder missing") << "missing";
        QTest::newRow("runtime folder a file") << "file";
        QTest::newRow("runtime folder open to others") << "open";
        QTest::newRow("runtime folder a link to a private one") << "link";
        QTest::newRow("runtime folder another user's") << "other";
    }
    void lockAndSocketArePrivate()
    {
        QFETCH(QString, runtime);
        if (runtime == QLatin1String("other") && geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        Places places;
        const QString run = places.path("run");
        if (runtime == QLatin1String("unset")) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else if (runtime == QLatin1String("relative")) {
            Places::setRuntime(QStringLiteral("run"));
        } else if (runtime == QLatin1String("missing")) {
            QVERIFY(QDir(run).removeRecursively());
        } else if (runtime == QLatin1String("file")) {
            QVERIFY(QDir(run).removeRecursively());
            makeFile(run, "not a folder");
        } else if (runtime == QLatin1String("open")) {
            QCOMPARE(::chmod(QFile::encodeName(run).constData(), 0755), 0);
        } else if (runtime == QLatin1String("link")) {
            const QString target = places.path("run-target");
            QVERIFY(QDir().rename(run, target));
            QVERIFY(QFile::link(target, run));
        } else if (runtime == QLatin1String("other")) {
            QCOMPARE(::chown(QFile::encodeName(run).constData(), nobody(), gid_t(-1)), 0);
        }

        SingleInstance first;
        QVERIFY(serving(first));
        QCOMPARE(detailsOf(first.notices()), QStringList());
        const QString folder = places.ownFolder();
        QCOMPARE(first.folder(), folder);
        QVERIFY(isPrivateFolder(folder));
        const Entry socket = entryAt(QDir(folder).filePath(Socket));
        QCOMPARE(socket.type, mode_t(S_IFSOCK));
        QCOMPARE(socket.mode, mode_t(0700));
        QCOMPARE(socket.owner, geteuid());
        QCOMPARE(entryAt(QDir(folder).filePath(Lock)).type, mode_t(S_IFREG));
        QCOMPARE(entriesOf(places.path("tmp")), QStringList());
        const QString name = runtimeName(places.path("data"));
        const QStringList inRuntime = runtime == QLatin1String("private")
                                          ? QStringList{name + QStringLiteral(".lock"), name + QStringLiteral(".socket")}
                                          : QStringList();
        if (QFileInfo(run).isDir())
            QCOMPARE(entriesOf(run), inRuntime);

        // And a later launch finds it there, with the runtime folder the
        // test had at first.
        // A signal spy would keep the receipts.
        QStringList received;
        connect(&first, &SingleInstance::documentReceived, this, [&](const QString &path) { received << path; });
        Places::setRuntime(places.path("run"));
        Run later = laterLaunch({QStringLiteral("/tmp/a.kolvenda")});
        QCOMPARE(endOf(later), 0);
        QCOMPARE(later.lines(), QStringList());
        QCOMPARE(received, QStringList{QStringLiteral("/tmp/a.kolvenda")});
    }

    // Our own folder is made private again when it is ours with other
    // permissions; anything else in its place is refused: the program does
    // not start, and says why.
    void ownFolderTakenIsRefused_data()
    {
        QTest::addColumn<QString>("taken");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ours, open to others") << "open" << false;
        QTest::newRow("ours, closed to us") << "closed" << false;
        QTest::newRow("a file") << "file" << true;
        QTest::newRow("a link to a private folder") << "link" << true;
        QTest::newRow("another user's") << "other" << true;
    }
    void ownFolderTakenIsRefused()
    {
        QFETCH(QString, taken);
        QFETCH(bool, refused);
        if (taken == QLatin1String("other") && geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        Places places;
        const QString own = places.ownFolder();
        const QByteArray name = QFile::encodeName(own);
        if (taken == QLatin1String("file")) {
            makeFile(own, "the user's own file");
        } else if (taken == QLatin1String("link")) {
            const QString target = places.path("elsewhere");
            QVERIFY(QDir().mkpath(target));
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0700), 0);
            QVERIFY(QFile::link(target, own));
        } else {
            QVERIFY(QDir().mkpath(own));
            QCOMPARE(::chmod(name.constData(), taken == QLatin1String("closed") ? 0500 : 0777), 0);
            if (taken == QLatin1String("other"))
                QCOMPARE(::chown(name.constData(), nobody(), gid_t(-1)), 0);
        }

        SingleInstance first;
        if (!refused) {
            QVERIFY(serving(first));
            QVERIFY(isPrivateFolder(own));
            QCOMPARE(detailsOf(first.notices()), QStringList());
            return;
        }
        const Entry before = entryAt(own);
        QCOMPARE(first.start(), SingleInstance::Launch::Refused);
        QCOMPARE(detailsOf(first.notices()), QStringList{QStringLiteral("no private folder for the lock: ") + own});
        QCOMPARE(first.notices().first().forPlayer(), filledIn(Localisation::Txt_LaunchFolderUnusable(), own));
        const Entry after = entryAt(own);
        QCOMPARE(after.mode, before.mode);
        QCOMPARE(after.owner, before.owner);
        QVERIFY(!QFileInfo::exists(QDir(own).filePath(Socket)));
    }

    // A data folder whose path leaves no room for the socket's name within
    // the 107 bytes a socket's path may hold: the socket is still made
    // there, private, and a later launch still reaches it.
    void longDataPathStillHandsOver()
    {
        Places places;
        QString data = places.path("data") + QLatin1Char('/');
        data += QString(150 - data.size(), QLatin1Char('d'));
        QCOMPARE(data.size(), 150);
        QVERIFY(QDir().mkpath(data));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));

        SingleInstance first;
        QVERIFY(serving(first));
        QCOMPARE(first.folder(), QDir(data).filePath(OwnFolder));
        const Entry socket = entryAt(QDir(first.folder()).filePath(Socket));
        QCOMPARE(socket.type, mode_t(S_IFSOCK));
        QCOMPARE(socket.mode, mode_t(0700));
        // A signal spy would keep the receipts.
        QStringList received;
        connect(&first, &SingleInstance::documentReceived, this, [&](const QString &path) { received << path; });
        Run later = laterLaunch({QStringLiteral("/tmp/a.kolvenda"), QStringLiteral("/tmp/b.kolvenda")});
        QCOMPARE(endOf(later), 0);
        QCOMPARE(later.lines(), QStringList());
        QCOMPARE(received, (QStringList{QStringLiteral("/tmp/a.kolvenda"), QStringLiteral("/tmp/b.kolvenda")}));
        QCOMPARE(detailsOf(first.notices()), QStringList());
    }

    // Two data folders in one session, one runtime folder: another
    // XDG_DATA_HOME, or another HOME for a fresh profile. A launch on the
    // second data folder, while a copy runs on the first, runs as the copy
    // of its own at once and shows its document's game; the first copy gets
    // nothing. Later launches on each data folder reach the copy of theirs.
    void twoDataFoldersInOneSession_data()
    {
        QTest::addColumn<bool>("home");
        QTest::newRow("another data home") << false;
        QTest::newRow("another home") << true;
    }
    void twoDataFoldersInOneSession()
    {
        QFETCH(bool, home);
        Home first;
        Home second;
        prepareGame(first);
        QProcessEnvironment firstEnv = first.environment();
        firstEnv.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        QProcessEnvironment secondEnv = firstEnv;
        if (home) {
            secondEnv.insert(QStringLiteral("HOME"), second.dir.path());
            secondEnv.remove(QStringLiteral("XDG_DATA_HOME"));
            secondEnv.remove(QStringLiteral("XDG_CONFIG_HOME"));
        } else {
            secondEnv.insert(QStringLiteral("XDG_DATA_HOME"), second.path(QStringLiteral("data")));
            secondEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), second.path(QStringLiteral("config")));
        }
        QElapsedTimer clock;
        clock.start();
        Run one(QStringLiteral(KOLVENDA_HARNESS), firstEnv);
        QVERIFY(one.waitFor(QStringLiteral("started")));
        const qint64 firstStartMs = clock.elapsed();

        const QString document = otherGame(second);
        clock.start();
        Run two(QStringLiteral(KOLVENDA_HARNESS), secondEnv, {document});
        QVERIFY2(two.waitFor(QStringLiteral("started")), qPrintable(two.lines().join(QLatin1Char('\n'))));
        // Well before a launch would give up on a copy it cannot reach: a
        // loaded machine takes seconds to start any copy, so the first one's
        // start is the measure.
        const qint64 secondStartMs = clock.elapsed();
        QVERIFY2(secondStartMs < firstStartMs + HandOver::SilenceMs / 2,
                 qPrintable(QStringLiteral("%1 ms, the first copy %2 ms").arg(secondStartMs).arg(firstStartMs)));
        QVERIFY(!two.waitForStart(QStringLiteral("game ") + rowText(OtherSecret)).isEmpty());
        QCOMPARE(two.lines().filter(QStringLiteral("message ")), QStringList());

        // Each copy is reached by the launches on its own data folder.
        const QString notes = first.dir.filePath(QStringLiteral("notes.txt"));
        makeFile(notes, "notes");
        for (Run *copy : {&one, &two}) {
            const qsizetype mark = copy->lines().size();
            Run later(QStringLiteral(KOLVENDA_HARNESS), copy == &one ? firstEnv : secondEnv, {notes});
            QCOMPARE(later.exitStatus(), 0);
            QCOMPARE(later.lines(), QStringList());
            QVERIFY(copy->waitFor(QStringLiteral("beep"), Slow, mark));
        }
        for (Run *copy : {&one, &two}) {
            copy->terminate();
            QCOMPARE(copy->exitStatus(), 0);
        }
        QCOMPARE(one.lines().count(QStringLiteral("beep")), 1);
        QCOMPARE(two.lines().count(QStringLiteral("beep")), 1);
        QCOMPARE(shownSecrets(one.lines()), QSet<QString>{rowText(Secret)});
    }

    // The game's folders in the data home removed while a copy runs in the
    // background (a player resetting the game by hand, a clean-up tool), or
    // the data home itself, made again at once (a restore): the next launch
    // makes our own folder again, whose lock is free, but finds the copy's
    // lock in the runtime folder, reaches the copy there and hands its
    // document over; no second copy runs on the same data folder.
    void foldersRemovedWhileACopyRuns_data()
    {
        QTest::addColumn<bool>("dataHome");
        QTest::newRow("the game's folders removed") << false;
        QTest::newRow("the data home removed and made again") << true;
    }
    void foldersRemovedWhileACopyRuns()
    {
        QFETCH(bool, dataHome);
        Home home;
        auto [document, env, first] = copyAndOtherGame(home);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        const QDir data(home.path(QStringLiteral("data")));
        if (dataHome) {
            QVERIFY(QDir(data).removeRecursively());
            QVERIFY(QDir().mkpath(data.path()));
        } else {
            for (const QString &folder : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                QVERIFY(QDir(data.filePath(folder)).removeRecursively());
        }
        QCOMPARE(entriesOf(data.path()), QStringList());

        Run later(QStringLiteral(KOLVENDA_HARNESS), env, {document});
        QCOMPARE(later.exitStatus(), 0);
        QCOMPARE(later.lines(), QStringList());
        QVERIFY(!first.waitForStart(QStringLiteral("game ") + rowText(OtherSecret) + QLatin1Char(' ')).isEmpty());
        // The data folder went with the others: the system's quit cannot
        // write the game there, and says so.
        first.terminate();
        QCOMPARE(first.exitStatus(), 1);
        QVERIFY2(QString::fromLocal8Bit(first.errors()).contains(QStringLiteral("kolvenda: the game could not be written to ")),
                 first.errors().constData());
    }

    // The socket's places, in our own folder and in the runtime folder, are
    // taken by something that cannot be removed: the first copy cannot
    // listen. It says so once and goes on, since it holds the lock; a later
    // launch cannot reach it, says so and fails, and does not run on the
    // same preferences file.
    void listenFailureIsTold()
    {
        Home home;
        prepareGame(home);
        const QString own = ownFolderOf(home);
        QVERIFY(QDir().mkpath(own));
        QCOMPARE(::chmod(QFile::encodeName(own).constData(), 0700), 0);
        QVERIFY(QDir().mkpath(QDir(own).filePath(Socket) + QStringLiteral("/taken")));
        QVERIFY(QDir().mkpath(QDir(home.path(QStringLiteral("run")))
                                  .filePath(runtimeName(home.path(QStringLiteral("data"))) + QStringLiteral(".socket"))
                              + QStringLiteral("/taken")));
        Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(first.waitFor(QStringLiteral("started")));
        const QStringList told =
            toldLines(filledIn(Localisation::Txt_LaunchNotReachable(), Localisation::Menu_FichierChargerPartie()));
        QCOMPARE(first.lines().first(2), told);
        QVERIFY2(first.errors().startsWith("kolvenda: later launches cannot reach this copy: "), first.errors().constData());

        Run later(QStringLiteral(KOLVENDA_HARNESS), home.environment(), {home.dir.filePath(QStringLiteral("a.kolvenda"))});
        QCOMPARE(later.exitStatus(HandOver::SilenceMs + Slow), 1);
        QCOMPARE(later.lines(), toldLines(Localisation::Txt_LaunchNoAnswer()));
        QVERIFY2(later.errors().startsWith("kolvenda: the copy that runs cannot be reached: "), later.errors().constData());

        QVERIFY(first.running());
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(first.lines().count(told.last()), 1);
    }

    // Whatever the runtime folder each launch is given (a desktop's, a full
    // one, a read-only one, none under ssh or sudo), the program starts and
    // a later launch on the same data hands its document over to it.
    void runtimeFolderIsNoMatter_data()
    {
        QTest::addColumn<QString>("firstRuntime");
        QTest::addColumn<QString>("laterRuntime");
        QTest::newRow("full") << "full" << "full";
        QTest::newRow("read-only") << "read-only" << "read-only";
        QTest::newRow("first with one, later without") << "private" << "none";
        QTest::newRow("first without, later with one") << "none" << "private";
    }
    void runtimeFolderIsNoMatter()
    {
        QFETCH(QString, firstRuntime);
        QFETCH(QString, laterRuntime);
        Home home;
        prepareGame(home);
        const QString run = home.path(QStringLiteral("run"));
        std::optional<SmallFileSystem> disk;
        if (firstRuntime == QLatin1String("full") || firstRuntime == QLatin1String("read-only")) {
            disk.emplace(run);
            if (!disk->failure().isEmpty())
                QSKIP(qPrintable(disk->failure()));
            QCOMPARE(::chmod(QFile::encodeName(run).constData(), 0700), 0);
            QVERIFY(firstRuntime == QLatin1String("full") ? disk->fill() : disk->makeReadOnly());
        }
        const auto environment = [&](const QString &runtime) {
            QProcessEnvironment env = home.environment();
            if (runtime == QLatin1String("none"))
                env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            return env;
        };
        Run first(QStringLiteral(KOLVENDA_HARNESS), environment(firstRuntime));
        QVERIFY2(first.waitFor(QStringLiteral("started")), qPrintable(first.lines().join(QLatin1Char('\n'))));
        QCOMPARE(first.lines().filter(QStringLiteral("message ")), QStringList());

        const QString notes = home.dir.filePath(QStringLiteral("notes.txt"));
        makeFile(notes, "notes");
        Run later(QStringLiteral(KOLVENDA_HARNESS), environment(laterRuntime), {notes});
        QCOMPARE(later.exitStatus(), 0);
        QCOMPARE(later.lines(), QStringList());
        QVERIFY(first.waitFor(QStringLiteral("beep")));
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
    }

    // A data home whose file system cannot lock (an NFS home without its
    // lock service): the lock and the socket go to the session's runtime
    // folder, the program starts and a later launch hands its document
    // over. Without a runtime folder, the program says which lock cannot
    // be taken and why, and does not start.
    void dataHomeThatCannotLock_data()
    {
        QTest::addColumn<bool>("runtime");
        QTest::newRow("with a runtime folder") << true;
        QTest::newRow("without a runtime folder") << false;
    }
    void dataHomeThatCannotLock()
    {
        QFETCH(bool, runtime);
        Home home;
        PassThroughFileSystem disk(home.path(QStringLiteral("data")));
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        prepareGame(home);
        QProcessEnvironment env = home.environment();
        if (!runtime)
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        QElapsedTimer clock;
        clock.start();
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        const QString own = ownFolderOf(home);
        if (!runtime) {
            QCOMPARE(first.exitStatus(), 1);
            // At once: there is no copy to wait for.
            QVERIFY2(clock.elapsed() < HandOver::SilenceMs, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(first.lines(), toldLines(filledIn(Localisation::Txt_LaunchFolderUnusable(), own)));
            const QString errors = QString::fromLocal8Bit(first.errors());
            QVERIFY2(errors.contains(QStringLiteral("kolvenda: the lock cannot be taken: ") + QDir(own).filePath(Lock)
                                     + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOLCK))
                                     + QLatin1Char('\n')),
                     qPrintable(errors));
            return;
        }
        QVERIFY2(first.waitFor(QStringLiteral("started")), qPrintable(first.lines().join(QLatin1Char('\n'))));
        QCOMPARE(first.lines().filter(QStringLiteral("message ")), QStringList());
        QVERIFY(QFileInfo::exists(QDir(home.path(QStringLiteral("run")))
                                      .filePath(runtimeName(home.path(QStringLiteral("data"))) + QStringLiteral(".socket"))));

        const QString notes = home.dir.filePath(QStringLiteral("notes.txt"));
        makeFile(notes, "notes");
        Run later(QStringLiteral(KOLVENDA_HARNESS), env, {notes});
        QCOMPARE(later.exitStatus(), 0);
        QCOMPARE(later.lines(), QStringList());
        QVERIFY(first.waitFor(QStringLiteral("beep")));
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(keyLine(contentOf(home.prefsFile()), QStringLiteral("No Coup")), QStringLiteral("No Coup :@: 0"));
    }

    // Locks that start or stop working on the data folder's file system
    // while a copy runs (an NFS lock service that comes back, or stops):
    // a later launch still finds the copy's lock, wherever it can look, and
    // hands its document over rather than run beside it.
    void locksThatComeAndGo_data()
    {
        QTest::addColumn<bool>("workAtFirst");
        QTest::newRow("locks stop working") << true;
        QTest::newRow("locks start working") << false;
    }
    void locksThatComeAndGo()
    {
        QFETCH(bool, workAtFirst);
        Home home;
        PassThroughFileSystem disk(home.path(QStringLiteral("data")), {workAtFirst, 0});
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        prepareGame(home);
        Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY2(first.waitFor(QStringLiteral("started")), qPrintable(first.lines().join(QLatin1Char('\n'))));
        QVERIFY(disk.setLocksWork(!workAtFirst));

        const QString notes = home.dir.filePath(QStringLiteral("notes.txt"));
        makeFile(notes, "notes");
        Run later(QStringLiteral(KOLVENDA_HARNESS), home.environment(), {notes});
        QCOMPARE(later.exitStatus(), 0);
        QCOMPARE(later.lines(), QStringList());
        QVERIFY(first.waitFor(QStringLiteral("beep")));
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(first.lines().filter(QStringLiteral("message ")), QStringList());
    }

    // A data home made read-only after the program ran there (its folder
    // and its lock file there already): the lock is taken all the same and
    // the game starts, restored. No socket can be made there: later
    // launches reach this copy through the runtime folder; without one, no
    // later launch can, and the player is told so once. The game cannot be
    // written at the end, which the program says on its standard error and
    // by its status.
    void readOnlyDataHome_data()
    {
        QTest::addColumn<bool>("runtime");
        QTest::newRow("with a runtime folder") << true;
        QTest::newRow("without a runtime folder") << false;
    }
    void readOnlyDataHome()
    {
        QFETCH(bool, runtime);
        Home home;
        SmallFileSystem disk(home.path(QStringLiteral("data")), 1024 * 1024);
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        prepareGame(home);
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        if (!runtime)
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        {
            Run earlier(QStringLiteral(KOLVENDA_HARNESS), env);
            QVERIFY(earlier.waitFor(QStringLiteral("started")));
            earlier.terminate();
            QCOMPARE(earlier.exitStatus(), 0);
        }
        QVERIFY(disk.makeReadOnly());

        Run run(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY2(run.waitFor(QStringLiteral("started")), qPrintable(run.lines().join(QLatin1Char('\n'))));
        QVERIFY(!run.waitForStart(QStringLiteral("game ") + rowText(Secret)).isEmpty());
        QStringList told = run.lines().filter(QStringLiteral("message "));
        if (runtime) {
            QCOMPARE(told, QStringList());
            const QString notes = home.dir.filePath(QStringLiteral("notes.txt"));
            makeFile(notes, "notes");
            Run later(QStringLiteral(KOLVENDA_HARNESS), env, {notes});
            QCOMPARE(later.exitStatus(), 0);
            QCOMPARE(later.lines(), QStringList());
            QVERIFY(run.waitFor(QStringLiteral("beep")));
        } else {
            QCOMPARE(told, QStringList());
            QCOMPARE(run.lines().first(2), toldLines(filledIn(Localisation::Txt_LaunchNotReachable(),
                                                               Localisation::Menu_FichierChargerPartie())));
            const QString errors = QString::fromLocal8Bit(run.errors());
            QVERIFY2(errors.contains(QStringLiteral("kolvenda: later launches cannot reach this copy: ")
                                     + QString::fromLocal8Bit(std::strerror(EROFS)) + QLatin1Char('\n')),
                     qPrintable(errors));
        }
        run.terminate();
        QCOMPARE(run.exitStatus(), 1);
        QCOMPARE(run.lines().filter(QStringLiteral("message ")), told);
        const QString notWritten = QStringLiteral("the game could not be written to ") + home.prefsFile()
                                   + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EROFS));
        QVERIFY2(QString::fromUtf8(run.errors()).contains(notWritten), run.errors().constData());
    }
};

KOLVENDA_TEST_MAIN_WITH_MOUNTS(TestInstanceLock)

#include "tst_instancelock.moc"
