// A later launch, handing its documents over to the copy that holds the
// lock: who it talks to, copies of other versions (stand-ins forked from
// the test, as those versions answer), a copy of an earlier version that
// ends without saying it quits, a stopped copy, and a launch with no
// display to reach: it needs none to hand over, and tells what it has to
// tell on standard error when it cannot show it, as does a first launch
// that can reach no display.
#include "CopyPlaces.h"
#include "HandOverRuns.h"
#include "LocalPeers.h"
#include "ProgramRun.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "shell/platform/HandOverWire.h"
#include "shell/platform/SingleInstance.h"
#include "support/Localisation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>


namespace {

// What a stand-in copy does with each connection it takes.
enum class Copy {
    // Version 2's: reads the message and cuts what is no path.
    Version2,
    // Version 3's: answers ready at once, then cuts what is no path.
    Version3,
    // A later version's: answers its own hello, then cuts.
    Later,
    // This version's, which reads the documents and cuts them unanswered.
    CutsDocuments,
};

// Milliseconds on the system's monotonic clock, which every process reads
// alike.
qint64 monotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// In a child: listens at `path` as a copy of `kind` would, taking
// connections until none has come for 3 s. Its result: how many sent it
// something (a launch's own look at who listens sends nothing), a space,
// and when it took the first of those up (monotonicMs).
QByteArray standInCopy(const QByteArray &path, Copy kind)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0)
        return "not listening";
    int spoken = 0;
    qint64 firstTakenMs = -1;
    pollfd waiting{fd, POLLIN, 0};
    while (::poll(&waiting, 1, spoken == 0 ? 20000 : 3000) > 0) {
        const int connection = ::accept(fd, nullptr, nullptr);
        const qint64 takenMs = monotonicMs();
        if (kind == Copy::Version3)
            (void)::send(connection, &HandOver::Ready, 1, MSG_NOSIGNAL);
        // Its hello, or whatever comes until the launch ends its side or
        // the copy's time for it is up.
        QByteArray said;
        char byte = 0;
        pollfd more{connection, POLLIN, 0};
        while (!said.endsWith('\0') && ::poll(&more, 1, HandOver::ConnectionMs) > 0 && ::read(connection, &byte, 1) == 1)
            said += byte;
        if (!said.isEmpty() && spoken++ == 0)
            firstTakenMs = takenMs;
        if (kind == Copy::Later || kind == Copy::CutsDocuments) {
            const QByteArray hello = HandOver::hello(kind == Copy::Later ? HandOver::Version + 1 : HandOver::Version);
            (void)::send(connection, hello.constData(), size_t(hello.size()), MSG_NOSIGNAL);
        }
        if (kind == Copy::CutsDocuments) {
            char buffer[256];
            while (::poll(&more, 1, HandOver::ConnectionMs) > 0 && ::read(connection, buffer, sizeof buffer) > 0) {
            }
        }
        ::close(connection);
    }
    return QByteArray::number(spoken) + ' ' + QByteArray::number(firstTakenMs);
}

// A display no X server answers at.
QString unreachableDisplay()
{
    int display = 900;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
        ++display;
    return QStringLiteral(":%1").arg(display);
}

// An environment of `home` on the desktop's platform with no display to
// reach.
QProcessEnvironment withoutDisplay(const Home &home)
{
    QProcessEnvironment env = home.environment(QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), unreachableDisplay());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

// An environment of `home` where nothing names a platform or a display.
QProcessEnvironment withoutPlatform(const Home &home)
{
    QProcessEnvironment env = home.environment();
    for (const char *name : {"QT_QPA_PLATFORM", "QT_QPA_PLATFORM_PLUGIN_PATH", "XDG_SESSION_TYPE", "DISPLAY",
                             "WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
        env.remove(QLatin1String(name));
    return env;
}

} // namespace

Q_DECLARE_METATYPE(Copy)

class TestLaterLaunch : public QObject
{
    Q_OBJECT

private slots:
    // Something else that listens in the socket's place, run by another
    // user: the later launch writes nothing to it, tells the player and
    // fails.
    void senderRefusesAnotherUsersServer()
    {
        if (geteuid() != 0)
            QSKIP("a server of another user needs root");
        Places places;
        // The copy that runs, as far as the lock goes.
        const int held = places.holdLock();
        QVERIFY(held != -1);
        const QByteArray path = places.socketPath();
        const uid_t other = nobody();
        // It gets its place as root, then listens as the other user: its
        // peer's credentials are those it listened with. It answers as the
        // copy that runs does, so that a launch would send its paths. Its
        // result: how many bytes it was sent.
        Child server([path, other] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un address = addressOf(path);
            if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
                || ::setgid(other) != 0 || ::setuid(other) != 0 || ::listen(fd, 4) != 0)
                return QByteArray("not listening");
            pollfd poll{fd, POLLIN, 0};
            if (::poll(&poll, 1, 15000) <= 0)
                return QByteArray("no connection");
            const int connection = ::accept(fd, nullptr, nullptr);
            (void)::send(connection, HandOver::hello().constData(), size_t(HandOver::hello().size()), MSG_NOSIGNAL);
            int total = 0;
            char buffer[256];
            pollfd more{connection, POLLIN, 0};
            while (total < 200 && ::poll(&more, 1, 5000) > 0) {
                const ssize_t n = ::read(connection, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                total += int(n);
            }
            return QByteArray::number(total);
        });
        QVERIFY(server.started());
        QTRY_VERIFY(QFileInfo::exists(QFile::decodeName(path)));

        SingleInstance later;
        QCOMPARE(later.start({QStringLiteral("/home/player/secret plans.kolvenda")}), SingleInstance::Launch::Refused);
        QCOMPARE(server.result(), QByteArray("0"));
        QCOMPARE(detailsOf(later.notices()), QStringList{QStringLiteral("the copy that answers is not the user's own.")});
        QCOMPARE(later.notices().first().forPlayer(), Localisation::Txt_LaunchNotTaken());
        ::close(held);
    }

    // A copy that runs, listens and does not quit, yet does not take the
    // documents: one of another version (version 2's, which cuts the hello
    // as no path; version 3's, which says it is ready before anything
    // comes; a later one, whose hello says so), or one of this version that
    // cuts the documents it said it would read. The launch tries once and
    // ends with 1, well within its time without a sign of life, telling the
    // player with the refusal's beep what to do. It does not come back
    // again and again for as long as that copy runs.
    void aCopyThatDoesNotTakeTheDocuments_data()
    {
        QTest::addColumn<Copy>("kind");
        QTest::addColumn<QStringList>("told");
        const QStringList anotherVersion = toldLines(Localisation::Txt_LaunchAnotherVersion());
        QTest::newRow("version 2's") << Copy::Version2 << anotherVersion;
        QTest::newRow("version 3's") << Copy::Version3 << anotherVersion;
        QTest::newRow("a later version's") << Copy::Later << anotherVersion;
        QTest::newRow("this version's, which cuts the documents")
            << Copy::CutsDocuments << toldLines(Localisation::Txt_LaunchNotTaken());
    }
    void aCopyThatDoesNotTakeTheDocuments()
    {
        QFETCH(Copy, kind);
        QFETCH(QStringList, told);
        Places places;
        // The copy, as far as the lock goes.
        const int held = places.holdLock();
        QVERIFY(held != -1);
        const QByteArray path = places.socketPath();
        Child copy([path, kind] { return standInCopy(path, kind); });
        QVERIFY(copy.started());
        QTRY_VERIFY(QFileInfo::exists(QFile::decodeName(path)));

        Run later = laterLaunch({QStringLiteral("/tmp/a.kolvenda")});
        // Its refusal, on standard error before it makes anything of the
        // interface.
        QVERIFY(QTest::qWaitFor([&later] { return later.errors().contains("kolvenda: "); },
                                HandOver::SilenceMs + Slow));
        const qint64 refusedMs = monotonicMs();
        QCOMPARE(endOf(later, HandOver::SilenceMs + Slow), 1);
        QCOMPARE(later.lines(), told);
        const QList<QByteArray> taken = copy.result().split(' ');
        QCOMPARE(taken.value(0), QByteArray("1"));
        // Counted from when the copy took the launch up to its refusal, not
        // from its start to its end: a loaded machine takes seconds to
        // start a launch and to show the refusal (under the sanitizers,
        // past SilenceMs once), and neither says whether it waited. A
        // launch that refuses at once does so within the half second a copy
        // that cut it has to show that it quits; one that waits out its
        // time without a sign of life, SilenceMs after it came. Half of that
        // lies far above the one and far enough below the other.
        const qint64 refusalMs = refusedMs - taken.value(1).toLongLong();
        QVERIFY2(refusalMs < HandOver::SilenceMs / 2, qPrintable(QString::number(refusalMs)));
        ::close(held);
    }

    // A copy of version 2 that quits while a launch hands its documents
    // over: it stops listening and cuts the connection, without a word of
    // its quitting, then writes its game for longer than a launch goes on
    // without a sign of life, and ends. The launch waits for it, then
    // becomes the copy that runs and shows its document's game; it tells
    // nothing.
    void anEarlierCopyThatEndsWithoutSayingSo()
    {
        Home home;
        const QString document = otherGame(home);
        const QString own = ownFolderOf(home);
        QVERIFY(QDir().mkpath(own));
        QCOMPARE(::chmod(QFile::encodeName(own).constData(), 0700), 0);
        const QByteArray lock = QFile::encodeName(QDir(own).filePath(CopyNames::Lock));
        const QByteArray path = socketOf(home);
        constexpr int EndMs = HandOver::SilenceMs + 3000;
        // The copy holds the lock itself, so that it goes with it.
        Child copy([lock, path] {
            const int locked = takeLockAt(lock);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un address = addressOf(path);
            if (locked == -1 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
                || ::listen(fd, 16) != 0)
                return QByteArray("not listening");
            pollfd waiting{fd, POLLIN, 0};
            if (::poll(&waiting, 1, 20000) <= 0)
                return QByteArray("no launch");
            const int connection = ::accept(fd, nullptr, nullptr);
            char buffer[256];
            pollfd more{connection, POLLIN, 0};
            (void)(::poll(&more, 1, 1000) > 0 && ::read(connection, buffer, sizeof buffer) > 0);
            ::unlink(path.constData());
            ::close(fd);
            ::close(connection);
            ::usleep(EndMs * 1000);
            return QByteArray("ended");
        });
        QVERIFY(copy.started());
        QTRY_VERIFY(QFileInfo::exists(QFile::decodeName(path)));

        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        QElapsedTimer clock;
        clock.start();
        Run later(QStringLiteral(KOLVENDA_HARNESS), env, {document});
        QVERIFY2(later.waitFor(QStringLiteral("started"), EndMs + Slow), qPrintable(later.lines().join(QLatin1Char('\n'))));
        QVERIFY2(clock.elapsed() >= EndMs - 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(copy.result(), QByteArray("ended"));
        QVERIFY(!later.waitForStart(QStringLiteral("game ") + rowText(OtherSecret)).isEmpty());
        QCOMPARE(later.lines().filter(QStringLiteral("message ")), QStringList());
        later.terminate();
        QCOMPARE(later.exitStatus(), 0);
    }

    // A copy stopped (SIGSTOP) while launches come: each gives up once its
    // time without a sign of life is over, tells the player, with the
    // refusal's beep, that the game does not answer and what to do, and
    // ends with 1; once the copy goes on, none of their games is opened, for none was
    // handed over: a launch after them, served once they have been taken
    // up, is the only one whose game is shown.
    void launchesGivenUpOnAreNeverDealtWith()
    {
        Home home;
        prepareGame(home);
        const auto [documents, secrets] = savedGames(home, 7);
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        first.signal(SIGSTOP);

        const std::vector<std::unique_ptr<Run>> runs =
            launchEach(QStringLiteral(KOLVENDA_HARNESS), home.environment(), documents.mid(1));
        for (const auto &run : runs) {
            QCOMPARE(run->exitStatus(HandOver::SilenceMs + Slow), 1);
            QCOMPARE(run->lines(), toldLines(Localisation::Txt_LaunchNoAnswer()));
        }
        first.signal(SIGCONT);
        Run behind(QStringLiteral(KOLVENDA_HARNESS), home.environment(), {documents.first()});
        QCOMPARE(behind.exitStatus(), 0);
        QVERIFY(first.waitUntil([&](const QStringList &lines) { return shownSecrets(lines).intersects(secrets); }));
        QTest::qWait(1000);
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE((shownSecrets(first.lines()) & secrets).size(), 1);
    }

    // A launch of this version held on its connection for longer than the
    // copy waits for what a launch has to say (traced, stopped or starved
    // there), before its hello or before its documents: the copy cuts it,
    // and once going on again it is not told that another version runs nor
    // that its documents were refused, but tries again: it ends with 0,
    // telling nothing, and the copy shows its document's game.
    void aLaunchHeldOnItsConnectionTriesAgain_data()
    {
        QTest::addColumn<int>("send");
        QTest::newRow("held before its hello") << 1;
        QTest::newRow("held before its documents") << 2;
    }
    void aLaunchHeldOnItsConnectionTriesAgain()
    {
        QFETCH(int, send);
        Home home;
        auto [document, env, first] = copyAndOtherGame(home);
        QVERIFY(first.waitFor(QStringLiteral("started")));

        RunStart traced;
        traced.traced = true;
        Run later(QStringLiteral(KOLVENDA_HARNESS), home.environment(), {document}, traced);
        QVERIFY(holdBeforeSend(later.pid(), send, 2 * HandOver::ConnectionMs));
        QCOMPARE(later.exitStatus(), 0);
        QCOMPARE(later.lines(), QStringList());
        QVERIFY(!first.waitForStart(QStringLiteral("game ") + rowText(OtherSecret) + QLatin1Char(' ')).isEmpty());
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
    }

    // A later launch whose document is taken makes nothing of the interface:
    // it hands the document over and ends even where no display can be
    // reached, as when an X server is at its limit of clients.
    void aLaunchNeedsNoDisplay()
    {
        Home home;
        prepareGame(home);
        Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(first.waitFor(QStringLiteral("started")));
        const QString notes = home.dir.filePath(QStringLiteral("notes.txt"));
        makeFile(notes, "notes");

        Run later(QStringLiteral(KOLVENDA_PROGRAM), withoutDisplay(home), {notes});
        QCOMPARE(later.exitStatus(), 0);
        QCOMPARE(later.written(), QString());
        QVERIFY(first.waitFor(QStringLiteral("beep")));
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
    }

    // A launch that has something to tell and no display to show it on
    // (its lock's folder cannot be made; a copy that is stopped): it says
    // it on standard error, in the developers' words, and ends with 1, not
    // with Qt's abort.
    void aRefusalWithoutADisplayIsWrittenOut_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("told");
        QTest::newRow("no folder for the lock") << "data home a file" << "kolvenda: no private folder for the lock: ";
        QTest::newRow("a stopped copy") << "stopped" << "kolvenda: the copy that runs cannot be reached: ";
    }
    void aRefusalWithoutADisplayIsWrittenOut()
    {
        QFETCH(QString, why);
        QFETCH(QString, told);
        Home home;
        prepareGame(home);
        std::unique_ptr<Run> first;
        QProcessEnvironment env = withoutDisplay(home);
        if (why == QLatin1String("stopped")) {
            first = std::make_unique<Run>(QStringLiteral(KOLVENDA_HARNESS), home.environment());
            QVERIFY(first->waitFor(QStringLiteral("started")));
            first->signal(SIGSTOP);
        } else {
            const QString file = home.dir.filePath(QStringLiteral("a file"));
            makeFile(file, "the user's own file");
            env.insert(QStringLiteral("XDG_DATA_HOME"), file);
        }
        const QString notes = home.dir.filePath(QStringLiteral("notes.txt"));
        makeFile(notes, "notes");
        Run later(QStringLiteral(KOLVENDA_PROGRAM), env, {notes});
        QCOMPARE(later.exitStatus(HandOver::SilenceMs + Slow), 1);
        const QString errors = QString::fromLocal8Bit(later.errors());
        QVERIFY2(errors.startsWith(told), qPrintable(errors));
        if (first) {
            first->signal(SIGCONT);
            first->terminate();
            QCOMPARE(first->exitStatus(), 0);
        }
    }

    // A launch whose platforms reach no display: an X server named that
    // nobody serves, nothing named, a Wayland session whose compositor is
    // not served either, X11 as the player chose it, in the environment or
    // on the command line, an X server named on the command line. It says
    // so in one line of the interface's words that names the display, and
    // ends with 1, never with Qt's message and abort; the saved game it was
    // given is left as it was. "NAME=value" sets a variable of the
    // environment, where the platform's are unset; ":N" is a display nobody
    // serves.
    void aLaunchThatReachesNoDisplaySaysSo_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("displays");
        const QStringList none;
        QTest::newRow("an X server nobody serves") << QStringList{QStringLiteral("DISPLAY=:N")} << none << ":N";
        QTest::newRow("nothing named") << none << none << "";
        QTest::newRow("a Wayland session, neither display served")
            << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("DISPLAY=:N"),
                           QStringLiteral("WAYLAND_DISPLAY=wayland-none")}
            << none << ":N, wayland-none";
        QTest::newRow("X11 chosen in the environment")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:N")} << none << ":N";
        QTest::newRow("X11 chosen on the command line")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("DISPLAY=:N")}
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")} << ":N";
        QTest::newRow("an X server named on the command line")
            << none << QStringList{QStringLiteral("-display"), QStringLiteral(":N")} << ":N";
    }
    void aLaunchThatReachesNoDisplaySaysSo()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QString, displays);
        const QString display = unreachableDisplay();
        Home home;
        QProcessEnvironment env = withoutPlatform(home);
        for (const QString &setting : std::as_const(environment))
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1).replace(QStringLiteral(":N"), display));
        arguments.replaceInStrings(QStringLiteral(":N"), display);
        const QString game = home.dir.filePath(QStringLiteral("a game.kolvenda"));
        makeFile(game, "the player's game");

        Run launch(QStringLiteral(KOLVENDA_PROGRAM), env, arguments << game);
        const int status = launch.exitStatus();
        displays.replace(QStringLiteral(":N"), display);
        const QString told = displays.isEmpty() ? Localisation::Txt_LaunchNoDisplayNamed()
                                                : filledIn(Localisation::Txt_LaunchNoDisplay(), displays);
        QCOMPARE(QString::fromUtf8(launch.errors()), QStringLiteral("kolvenda: ") + told + QLatin1Char('\n'));
        QCOMPARE(status, 1);
        QCOMPARE(launch.lines(), QStringList());
        QCOMPARE(contentOf(game), QByteArray("the player's game"));
    }

    // A platform that needs no display, chosen by the player in the
    // environment or on the command line over X11, starts whatever DISPLAY
    // names.
    void aPlatformWithoutDisplayStartsAsChosen_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("in the environment") << "offscreen" << QStringList();
        QTest::newRow("on the command line")
            << "xcb" << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")};
    }
    void aPlatformWithoutDisplayStartsAsChosen()
    {
        QFETCH(QString, environment);
        QFETCH(QStringList, arguments);
        Home home;
        QProcessEnvironment env = withoutPlatform(home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), environment);
        env.insert(QStringLiteral("DISPLAY"), unreachableDisplay());
        Run run(QStringLiteral(KOLVENDA_HARNESS), env, arguments);
        QVERIFY(run.waitFor(QStringLiteral("started")));
        run.terminate();
        QCOMPARE(run.exitStatus(), 0);
    }
};

KOLVENDA_TEST_MAIN(TestLaterLaunch)

#include "tst_laterlaunch.moc"
