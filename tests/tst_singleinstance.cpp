// The single running copy: where its lock and socket live, who may talk to
// it, how much it reads of a later launch, and the documents a later launch
// hands over, dealt with from the event loop one at a time. Then the same
// hand-over on the real program (the harness, see harness/program_harness.cpp)
// while it scores a row, with a damaged document, with two at once, with a
// modified game, and with no socket to listen on.
#include "ProgramRun.h"
#include "SeamRecorder.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "game/GameState.h"
#include "shell/platform/SingleInstance.h"
#include "storage/PrefsWriter.h"

#include <QDir>
#include <QEventLoop>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString SocketName = QStringLiteral("org.kolvenda.Kolvenda.socket");
const QString LockName = QStringLiteral("org.kolvenda.Kolvenda.lock");
const QString OwnFolderName = QStringLiteral("org.kolvenda.Kolvenda Runtime");
const QString Message = QStringLiteral("Error ! Please contact the authors.\nSingleInstance, ");

// This process's runtime, data and temporary folders, in a folder of the
// test's own, for the life of one object.
class Places
{
public:
    Places()
    {
        for (const char *sub : {"run", "data", "tmp"})
            QDir(mBase.path()).mkpath(QString::fromLatin1(sub));
        ::chmod(QFile::encodeName(path("run")).constData(), 0700);
        for (const char *name : Names)
            mSaved << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        setRuntime(path("run"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
        qputenv("TMPDIR", QFile::encodeName(path("tmp")));
    }
    ~Places()
    {
        for (int i = 0; i < int(std::size(Names)); ++i) {
            if (mSaved.at(i))
                qputenv(Names[i], *mSaved.at(i));
            else
                qunsetenv(Names[i]);
        }
    }

    QString path(const char *sub) const { return mBase.filePath(QString::fromLatin1(sub)); }
    QString ownFolder() const { return QDir(path("data")).filePath(OwnFolderName); }
    static void setRuntime(const QString &folder) { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder)); }

private:
    static constexpr const char *Names[] = {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "TMPDIR"};
    QTemporaryDir mBase;
    QList<std::optional<QByteArray>> mSaved;
};

struct Entry
{
    bool exists = false;
    bool isLink = false;
    mode_t type = 0;
    mode_t mode = 0;
    uid_t owner = 0;
};

// What lstat says of a path.
Entry entryAt(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, S_ISLNK(info.st_mode), mode_t(info.st_mode & S_IFMT), mode_t(info.st_mode & 07777), info.st_uid};
}

// A folder only its owner, this test's user, can enter.
bool isPrivateFolder(const QString &path)
{
    const Entry e = entryAt(path);
    return e.exists && e.type == S_IFDIR && e.mode == 0700 && e.owner == geteuid();
}

uid_t nobody()
{
    const passwd *user = ::getpwnam("nobody");
    return user ? user->pw_uid : 65534;
}

// A forked process: `child` runs in it (plain system calls only) and its
// result, a byte, comes back through a pipe. The parent's event loop runs
// while it waits, so the program's side goes on.
class Child
{
public:
    explicit Child(const std::function<int()> &child)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        mPid = ::fork();
        if (mPid == 0) {
            ::close(ends[0]);
            const char result = char(child());
            (void)::write(ends[1], &result, 1);
            ::_exit(0);
        }
        ::close(ends[1]);
        mPipe = ends[0];
    }
    ~Child()
    {
        if (mPid > 0 && !mDone) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, nullptr, 0);
        }
        if (mPipe != -1)
            ::close(mPipe);
    }

    bool started() const { return mPid > 0; }
    // Waits, the event loop running, for the child's result; -1 when none
    // came within `ms`.
    int result(int ms = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!mDone && clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            mDone = ::waitpid(mPid, nullptr, WNOHANG) == mPid;
        }
        char result = -1;
        if (!mDone || ::read(mPipe, &result, 1) != 1)
            return -1;
        return int(static_cast<unsigned char>(result));
    }

private:
    pid_t mPid = -1;
    int mPipe = -1;
    bool mDone = false;
};

sockaddr_un addressOf(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
    return address;
}

// In a child: connects to the socket at `path`, writes `data`, ends its
// side when `close`, and waits for the server to end the connection. The
// result: 0-250 the tenths of a second it took, 251 no end within 10 s,
// 252 not connected.
int clientChild(const QByteArray &path, const QByteArray &data, bool close)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return 252;
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (qsizetype sent = 0; sent < data.size();) {
        // The copy that runs may cut the connection before it is written:
        // an error then, not a SIGPIPE that kills the sender.
        const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
    if (close)
        ::shutdown(fd, SHUT_WR);
    char buffer[256];
    pollfd poll{fd, POLLIN, 0};
    while (::poll(&poll, 1, 10000) > 0) {
        if (::read(fd, buffer, sizeof buffer) <= 0) {
            timespec now{};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            const long tenths = (now.tv_sec - start.tv_sec) * 10 + (now.tv_nsec - start.tv_nsec) / 100000000;
            return int(std::min(tenths, 250L));
        }
    }
    return 251;
}

// How many sockets this process has open.
int openSockets()
{
    int count = 0;
    const QString fds = QStringLiteral("/proc/self/fd");
    for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const QByteArray link = QFile::encodeName(QDir(fds).filePath(fd));
        if (::readlink(link.constData(), target, sizeof target - 1) > 0 && std::strncmp(target, "socket:", 7) == 0)
            ++count;
    }
    return count;
}

// The real program's game for these tests: 4 holes, 6 colours, beginner, at
// its first try, the row holding `row` and not yet scored.
QByteArray gameText(const Row &secret, const Row &row)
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
        g.Essai.setRow(r, Row{-2, -1, -1, -1, -1, -2});
        g.EssaiReponse.setRow(r, Row{-2, -2, -1, -1, -1, -1});
    }
    g.Essai.setRow(0, row);
    AppSettings &s = app();
    s.DateDuJour = QDateTime::currentDateTime();
    s.AutoCheckUpdt = false;
    s.WinCtrlOpen = false;
    s.FichPartie = QFileInfo();
    return Prefs::fileText(s, g, 80, QRect(100, 50, 266, 456), {});
}

const Row Secret{-2, 0, 1, 2, 3, -2};
const Row FullRow{-2, 4, 5, 4, 5, -2};

// The line of a key in a file's text.
QString keyLine(const QByteArray &text, const QString &key)
{
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n')))
        if (line.startsWith(key + QStringLiteral(" :@: ")))
            return line;
    return {};
}

// What the harness reported from `mark` on, the sounds left aside.
QStringList reportAfter(const QStringList &lines, qsizetype mark)
{
    QStringList after = lines.mid(mark);
    after.removeIf([](const QString &line) { return line.startsWith(QLatin1String("sound ")); });
    return after;
}

// A home for the real program whose restored game has a full row to score.
void prepareGame(const Home &home)
{
    makeFile(home.prefsFile(), gameText(Secret, FullRow));
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    // The folder of the lock and the socket is the runtime folder when no
    // one else can enter it, else our own beside the data folder. Either
    // way it is the user's own with mode 0700, and so is the socket: no
    // other user can reach it. Nothing goes to the shared temporary folder,
    // and nothing into a runtime folder that is not private.
    void lockAndSocketArePrivate_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<bool>("own");
        QTest::newRow("runtime folder private") << "private" << false;
        QTest::newRow("runtime folder unset") << "unset" << true;
        QTest::newRow("runtime folder relative") << "relative" << true;
        QTest::newRow("runtime folder missing") << "missing" << true;
        QTest::newRow("runtime folder a file") << "file" << true;
        QTest::newRow("runtime folder open to others") << "open" << true;
        QTest::newRow("runtime folder a link to a private one") << "link" << true;
        QTest::newRow("runtime folder another user's") << "other" << true;
    }
    void lockAndSocketArePrivate()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, own);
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

        SeamRecorder seams;
        SingleInstance first;
        QCOMPARE(first.start(), SingleInstance::Launch::First);
        QCOMPARE(seams.messages, QStringList());
        const QString folder = own ? places.ownFolder() : run;
        QCOMPARE(first.folder(), folder);
        QVERIFY(isPrivateFolder(folder));
        const Entry socket = entryAt(QDir(folder).filePath(SocketName));
        QCOMPARE(socket.type, mode_t(S_IFSOCK));
        QCOMPARE(socket.mode, mode_t(0700));
        QCOMPARE(socket.owner, geteuid());
        QCOMPARE(entryAt(QDir(folder).filePath(LockName)).type, mode_t(S_IFREG));
        QCOMPARE(QDir(places.path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        if (own && QFileInfo(run).isDir())
            QCOMPARE(QDir(run).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        // And the later launch finds it there.
        QSignalSpy received(&first, &SingleInstance::documentReceived);
        SingleInstance later;
        QCOMPARE(later.start(), SingleInstance::Launch::Later);
        QVERIFY(later.handOver({QStringLiteral("/tmp/a.kolvenda")}));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(seams.messages, QStringList());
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
        qunsetenv("XDG_RUNTIME_DIR");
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

        SeamRecorder seams;
        SingleInstance first;
        if (!refused) {
            QCOMPARE(first.start(), SingleInstance::Launch::First);
            QVERIFY(isPrivateFolder(own));
            QCOMPARE(seams.messages, QStringList());
            return;
        }
        const Entry before = entryAt(own);
        QCOMPARE(first.start(), SingleInstance::Launch::Refused);
        QCOMPARE(seams.messages, QStringList{Message + QStringLiteral("no private folder for the lock: ") + own});
        const Entry after = entryAt(own);
        QCOMPARE(after.mode, before.mode);
        QCOMPARE(after.owner, before.owner);
        QVERIFY(!QFileInfo::exists(QDir(own).filePath(SocketName)));
    }

    // A runtime folder whose path leaves no room for the socket's name
    // within the 107 bytes a socket's path may hold: the socket is still
    // made there, private, and a later launch still reaches it.
    void longRuntimePathStillHandsOver()
    {
        Places places;
        QString run = places.path("run") + QLatin1Char('/');
        run += QString(150 - run.size(), QLatin1Char('r'));
        QCOMPARE(run.size(), 150);
        QVERIFY(QDir().mkpath(run));
        QCOMPARE(::chmod(QFile::encodeName(run).constData(), 0700), 0);
        Places::setRuntime(run);

        SeamRecorder seams;
        SingleInstance first;
        QCOMPARE(first.start(), SingleInstance::Launch::First);
        QCOMPARE(first.folder(), run);
        const Entry socket = entryAt(QDir(run).filePath(SocketName));
        QCOMPARE(socket.type, mode_t(S_IFSOCK));
        QCOMPARE(socket.mode, mode_t(0700));
        QSignalSpy received(&first, &SingleInstance::documentReceived);
        SingleInstance later;
        QCOMPARE(later.start(), SingleInstance::Launch::Later);
        QVERIFY(later.handOver({QStringLiteral("/tmp/a.kolvenda"), QStringLiteral("/tmp/b.kolvenda")}));
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received.at(1).at(0).toString(), QStringLiteral("/tmp/b.kolvenda"));
        QCOMPARE(seams.messages, QStringList());
    }

    // Something else that listens in the socket's place, run by another
    // user: the later launch writes nothing to it, tells the player and
    // fails.
    void senderRefusesAnotherUsersServer()
    {
        if (geteuid() != 0)
            QSKIP("a server of another user needs root");
        Places places;
        const QString run = places.path("run");
        // The copy that runs, as far as the lock goes.
        QLockFile held(QDir(run).filePath(LockName));
        QVERIFY(held.tryLock(0));
        const QByteArray path = QFile::encodeName(QDir(run).filePath(SocketName));
        const uid_t other = nobody();
        // It gets its place as root, then listens as the other user: its
        // peer's credentials are those it listened with. Its result: how
        // many bytes it was sent (at most 200).
        Child server([path, other] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un address = addressOf(path);
            if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
                || ::setgid(other) != 0 || ::setuid(other) != 0 || ::listen(fd, 4) != 0)
                return 255;
            pollfd poll{fd, POLLIN, 0};
            if (::poll(&poll, 1, 15000) <= 0)
                return 254;
            const int connection = ::accept(fd, nullptr, nullptr);
            int total = 0;
            char buffer[256];
            pollfd more{connection, POLLIN, 0};
            while (total < 200 && ::poll(&more, 1, 5000) > 0) {
                const ssize_t n = ::read(connection, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                total += int(n);
            }
            return std::min(total, 200);
        });
        QVERIFY(server.started());

        SeamRecorder seams;
        SingleInstance later;
        QCOMPARE(later.start(), SingleInstance::Launch::Later);
        QVERIFY(!later.handOver({QStringLiteral("/home/player/secret plans.kolvenda")}));
        QCOMPARE(server.result(), 0);
        QCOMPARE(seams.messages, QStringList{Message + QStringLiteral("the copy that answers is not the user's own.")});
    }

    // A sender of another user that reached the socket (were the folder
    // ever open): the copy that runs reads nothing from it.
    void serverRefusesAnotherUsersSender()
    {
        if (geteuid() != 0)
            QSKIP("a sender of another user needs root");
        Places places;
        SingleInstance first;
        QCOMPARE(first.start(), SingleInstance::Launch::First);
        QSignalSpy received(&first, &SingleInstance::documentReceived);
        QSignalSpy launched(&first, &SingleInstance::launched);
        const QByteArray path = QFile::encodeName(QDir(places.path("run")).filePath(SocketName));
        const uid_t other = nobody();
        // The effective user is the other one, whose credentials the socket
        // carries; the files are reached as root, so that the private
        // folder lets it through as a misplaced one would.
        Child sender([path, other] {
            if (::setresuid(0, other, 0) != 0)
                return 255;
            ::setfsuid(0);
            if (int(::setfsuid(uid_t(-1))) != 0)
                return 254;
            return clientChild(path, "/tmp/other user.kolvenda\n", true);
        });
        QVERIFY(sender.started());
        const int tenths = sender.result();
        QVERIFY2(tenths >= 0 && tenths <= 250, qPrintable(QString::number(tenths)));

        // A launch of the user's own, after it, is dealt with.
        SingleInstance later;
        QCOMPARE(later.start(), SingleInstance::Launch::Later);
        QVERIFY(later.handOver({QStringLiteral("/tmp/own.kolvenda")}));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("/tmp/own.kolvenda"));
        QCOMPARE(launched.size(), 1);
    }

    // What a local sender may do to the copy that runs: every connection
    // over a bound is cut, and nothing it sent is dealt with.
    void floodsAndStallsAreCut_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("cutByTime");
        QTest::addColumn<QStringList>("dealt");
        const QByteArray line("/tmp/x.kolvenda\n");
        QTest::newRow("a launch's message") << line << true << false << QStringList{QStringLiteral("/tmp/x.kolvenda")};
        QTest::newRow("a line longer than allowed")
            << QByteArray(SingleInstance::MaxLineBytes + 10, 'a') + '\n' + line << true << false << QStringList();
        QTest::newRow("more than allowed in all")
            << line.repeated(int(SingleInstance::MaxMessageBytes / line.size()) + 1) << true << false << QStringList();
        QTest::newRow("a line never ended") << line.chopped(1) << false << true << QStringList();
        QTest::newRow("whole lines, never closed") << line << false << true << QStringList();
    }
    void floodsAndStallsAreCut()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, close);
        QFETCH(bool, cutByTime);
        QFETCH(QStringList, dealt);
        Places places;
        SingleInstance first;
        QCOMPARE(first.start(), SingleInstance::Launch::First);
        QStringList received;
        connect(&first, &SingleInstance::documentReceived, this, [&](const QString &path) { received << path; });
        const QByteArray path = QFile::encodeName(QDir(places.path("run")).filePath(SocketName));

        Child sender([path, data, close] { return clientChild(path, data, close); });
        const int tenths = sender.result();
        QVERIFY2(tenths >= 0 && tenths <= 250, qPrintable(QString::number(tenths)));
        // Within its time, or not before it.
        if (cutByTime)
            QVERIFY(tenths >= SingleInstance::ConnectionMs / 100 - 2);
        else
            QVERIFY(tenths < SingleInstance::ConnectionMs / 100);
        QTest::qWait(200);
        QCOMPARE(received, dealt);
    }

    // Connections beyond those served at once wait, unread, until one ends:
    // six stalled senders hold the copy for two rounds of their time, and
    // a launch behind them is dealt with after the first round.
    void connectionsAtOnceAreBounded()
    {
        Places places;
        SingleInstance first;
        QCOMPARE(first.start(), SingleInstance::Launch::First);
        QElapsedTimer clock;
        clock.start();
        qint64 receivedAt = -1;
        connect(&first, &SingleInstance::documentReceived, this, [&] { receivedAt = clock.elapsed(); });
        const QByteArray path = QFile::encodeName(QDir(places.path("run")).filePath(SocketName));

        constexpr int Stalled = SingleInstance::MaxConnections + 2;
        std::vector<std::unique_ptr<Child>> senders;
        for (int i = 0; i < Stalled; ++i)
            senders.push_back(std::make_unique<Child>([path] { return clientChild(path, {}, false); }));
        QTest::qWait(300);
        SingleInstance later;
        QCOMPARE(later.start(), SingleInstance::Launch::Later);
        QVERIFY(later.handOver({QStringLiteral("/tmp/behind.kolvenda")}));

        int longest = 0;
        for (const auto &sender : senders) {
            const int tenths = sender->result();
            QVERIFY2(tenths >= 0 && tenths <= 250, qPrintable(QString::number(tenths)));
            longest = std::max(longest, tenths);
        }
        QVERIFY2(longest >= 2 * SingleInstance::ConnectionMs / 100 - 4, qPrintable(QString::number(longest)));
        QTRY_VERIFY(receivedAt >= 0);
        QVERIFY2(receivedAt >= SingleInstance::ConnectionMs - 300, qPrintable(QString::number(receivedAt)));
    }

    // Dealing with a document may run a dialog's event loop. The documents
    // come from the event loop once the connection that brought them has
    // been let go, one at a time: the next waits for the receiver of the
    // one before it to return, whatever arrives meanwhile; in order.
    void documentsComeOneAtATimeFromTheEventLoop()
    {
        Places places;
        SingleInstance first;
        QCOMPARE(first.start(), SingleInstance::Launch::First);
        QSignalSpy launched(&first, &SingleInstance::launched);
        QStringList received;
        QStringList inDialog;
        // The listening socket's, and whatever else this process had.
        const int sockets = openSockets();
        QVERIFY(sockets > 0);
        bool connectionOpen = false;
        connect(&first, &SingleInstance::documentReceived, this, [&](const QString &path) {
            connectionOpen = connectionOpen || openSockets() != sockets;
            received << path;
            if (received.size() > 1)
                return;
            // A dialog, during which the later launch ends, its connection
            // goes, and another launch hands its document over.
            QEventLoop dialog;
            QTimer::singleShot(300, &dialog, [&] {
                SingleInstance another;
                if (another.start() == SingleInstance::Launch::Later)
                    another.handOver({QStringLiteral("/tmp/c.kolvenda")});
            });
            QTimer::singleShot(1000, &dialog, &QEventLoop::quit);
            dialog.exec();
            inDialog = received;
        });

        const QStringList documents{QStringLiteral("/tmp/a.kolvenda"), QStringLiteral("/tmp/b.kolvenda")};
        SingleInstance later;
        QCOMPARE(later.start(), SingleInstance::Launch::Later);
        QVERIFY(later.handOver(documents));
        QTRY_COMPARE(received.size(), 3);
        QCOMPARE(received, documents + QStringList{QStringLiteral("/tmp/c.kolvenda")});
        QCOMPARE(inDialog, QStringList{documents.first()});
        QVERIFY(!connectionOpen);
        QCOMPARE(launched.size(), 2);
    }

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
        QTest::newRow("two launches 0.3 s apart") << "apart" << QStringList{damaged, notes}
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
            Places::setRuntime(home.path(QStringLiteral("run")));
            SingleInstance later;
            QCOMPARE(later.start(), SingleInstance::Launch::Later);
            QVERIFY(later.handOver(paths));
        } else if (when == QLatin1String("idle")) {
            Run later(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), paths);
            QCOMPARE(later.exitStatus(), 0);
        } else {
            Run one(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), {paths.at(0)});
            QTest::qSleep(300);
            Run two(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), {paths.at(1)});
            QCOMPARE(one.exitStatus(), 0);
            QCOMPARE(two.exitStatus(), 0);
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
    // "Annuler" keeps the game and drops the document.
    void modifiedGameIsOfferedForSavingFirst()
    {
        Home home;
        prepareGame(home);
        const QString other = home.dir.filePath(QStringLiteral("other.kolvenda"));
        makeFile(other, gameText(Row{-2, 5, 4, 3, 2, -2}, Row{-2, -1, -1, -1, -1, -2}));
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_REPORT_BUSY"), QStringLiteral("1"));
        env.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("try"));
        env.insert(QStringLiteral("HARNESS_ANSWER"), QStringLiteral("Annuler"));
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(first.waitFor(QStringLiteral("busy")));
        QVERIFY(first.waitFor(QStringLiteral("quiet")));
        const qsizetype mark = first.lines().size();

        Run later(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), {other});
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

    // The socket's place is taken by something that cannot be removed: the
    // first copy cannot listen. It says so once and goes on, since it holds
    // the lock; a later launch cannot reach it, says so and fails, and does
    // not run on the same preferences file.
    void listenFailureIsTold()
    {
        Home home;
        prepareGame(home);
        QVERIFY(QDir().mkpath(QDir(home.path(QStringLiteral("run"))).filePath(SocketName) + QStringLiteral("/taken")));
        Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(first.waitFor(QStringLiteral("started")));
        const QStringList told = first.lines().filter(QStringLiteral("message "));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QStringLiteral("message Error ! Please contact the authors.\\nSingleInstance, "
                                                         "later launches cannot reach this copy: ")),
                 qPrintable(told.first()));

        Run later(QStringLiteral(KOLVENDA_HARNESS), home.environment(), {home.dir.filePath(QStringLiteral("a.kolvenda"))});
        QCOMPARE(later.exitStatus(20000), 1);
        QCOMPARE(later.lines().size(), 1);
        QVERIFY2(later.lines().first().startsWith(QStringLiteral("message Error ! Please contact the authors.\\nSingleInstance, "
                                                                 "the copy that runs cannot be reached: ")),
                 qPrintable(later.lines().first()));

        QVERIFY(first.running());
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(first.lines().filter(QStringLiteral("message ")).size(), 1);
    }
};

KOLVENDA_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
