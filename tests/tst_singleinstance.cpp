// The single running copy: where its lock and socket live, who may talk to
// it, how much it reads of a later launch and how many it holds at once,
// its answers, and the documents a later launch hands over, dealt with from
// the event loop one at a time. Then the same hand-over on the real program
// (the harness, see harness/program_harness.cpp) while it scores a row,
// with a damaged document, with two at once, with a modified game, with no
// socket to listen on, whatever the runtime folder, and while it quits.
#include "PassThroughFileSystem.h"
#include "ProgramRun.h"
#include "SmallFileSystem.h"
#include "TempFiles.h"
#include "game/GameState.h"
#include "shell/App.h"
#include "shell/platform/CommandLine.h"
#include "shell/platform/HandOverWire.h"
#include "shell/platform/SingleInstance.h"
#include "storage/PrefsWriter.h"

#include <QDir>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <map>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString SocketName = QStringLiteral("org.kolvenda.Kolvenda.socket");
const QString QuittingName = QStringLiteral("org.kolvenda.Kolvenda.quitting");
const QString LockName = QStringLiteral("org.kolvenda.Kolvenda.lock");
const QString OwnFolderName = QStringLiteral("org.kolvenda.Kolvenda Runtime");
const QString Message = QStringLiteral("Error ! Please contact the authors.\nSingleInstance, ");

// This process's home, runtime, data and temporary folders, in a folder of
// the test's own, for the life of one object. Later launches started from
// the test inherit them.
class Places
{
public:
    Places()
    {
        for (const char *sub : {"home", "run", "data", "config", "tmp"})
            QDir(mBase.path()).mkpath(QString::fromLatin1(sub));
        ::chmod(QFile::encodeName(path("run")).constData(), 0700);
        for (const char *name : Names)
            mSaved << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        setRuntime(path("run"));
        qputenv("HOME", QFile::encodeName(path("home")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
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
    QByteArray socketPath() const { return QFile::encodeName(QDir(ownFolder()).filePath(SocketName)); }
    static void setRuntime(const QString &folder) { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder)); }

    // The lock in our own folder, taken by this process as the copy that
    // runs takes it: its descriptor, or -1.
    int holdLock() const
    {
        const QString own = ownFolder();
        if (!QDir().mkpath(own) || ::chmod(QFile::encodeName(own).constData(), 0700) != 0)
            return -1;
        const int fd = ::open(QFile::encodeName(QDir(own).filePath(LockName)).constData(), O_RDWR | O_CREAT, 0600);
        if (fd != -1 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

private:
    static constexpr const char *Names[] = {"XDG_RUNTIME_DIR", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR"};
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

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

uid_t nobody()
{
    const passwd *user = ::getpwnam("nobody");
    return user ? user->pw_uid : 65534;
}

// A forked process: `child` runs in it (plain system calls only) and its
// result comes back through a pipe. The parent's event loop runs while it
// waits, so the program's side goes on.
class Child
{
public:
    explicit Child(const std::function<QByteArray()> &child)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        mPid = ::fork();
        if (mPid == 0) {
            // Nothing of this process's stays open in the child but its
            // result's pipe: the copy's end of a connection closed there
            // must be closed for the sender too.
            ::dup2(ends[1], 3);
            ::close_range(4, ~0U, 0);
            const QByteArray result = child();
            (void)::write(3, result.constData(), size_t(result.size()));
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
    bool done()
    {
        mDone = mDone || ::waitpid(mPid, nullptr, WNOHANG) == mPid;
        return mDone;
    }
    // Waits, the event loop running, for the child's result; "none" when
    // it did not end within `ms`.
    QByteArray result(int ms = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QTest::qWait(10);
        if (!mDone)
            return "none";
        QByteArray result;
        char buffer[256];
        for (ssize_t n; (n = ::read(mPipe, buffer, sizeof buffer)) > 0;)
            result.append(buffer, n);
        return result;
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
// side when `close`, and reads what the copy that runs answers until it
// ends the connection. The result: the answers, a space and the tenths of
// a second that took (at most 250); "unconnected"; or the answers and
// " open" when the connection was not ended within 10 s.
QByteArray clientChild(const QByteArray &path, const QByteArray &data, bool close)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return "unconnected";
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
    QByteArray answers;
    char buffer[256];
    pollfd poll{fd, POLLIN, 0};
    while (::poll(&poll, 1, 10000) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            timespec now{};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            const long tenths = (now.tv_sec - start.tv_sec) * 10 + (now.tv_nsec - start.tv_nsec) / 100000000;
            return answers + ' ' + QByteArray::number(std::min(tenths, 250L));
        }
        answers.append(buffer, n);
    }
    return answers + " open";
}

// The answers in a client's result, and the tenths it took (-1: none).
std::pair<QByteArray, int> clientEnd(const QByteArray &result)
{
    const qsizetype space = result.lastIndexOf(' ');
    bool number = false;
    const int tenths = result.mid(space + 1).toInt(&number);
    return {result.first(std::max<qsizetype>(space, 0)), number ? tenths : -1};
}

// The copy that runs, in this process, taking later launches up.
bool serving(SingleInstance &copy)
{
    if (copy.start() != SingleInstance::Launch::First)
        return false;
    copy.serve();
    return true;
}

// How many sockets this process has open.
int openSockets()
{
    return openSocketsOf(::getpid());
}

// A later launch of the program, in this process's environment, handing
// `documents` over; its report is read as it comes.
Run laterLaunch(const QStringList &documents)
{
    return Run(QStringLiteral(KOLVENDA_HARNESS), QProcessEnvironment::systemEnvironment(), documents);
}

// Waits, the event loop running (this process may be the copy that runs),
// for `run` to end; its exit status, or -1 when it did not end in time.
int endOf(Run &run, int ms = Slow)
{
    QElapsedTimer clock;
    clock.start();
    while (run.running() && clock.elapsed() < ms)
        QTest::qWait(20);
    return run.running() ? -1 : run.exitStatus(0);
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
const Row EmptyRow{-2, -1, -1, -1, -1, -2};
const Row OtherSecret{-2, 5, 4, 3, 2, -2};

// A row as the harness reports it.
QString rowText(const Row &row)
{
    QStringList values;
    for (const qint8 v : row)
        values << QString::number(v);
    return values.join(QLatin1Char(','));
}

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

// Saved games in a home, and their secrets as the harness reports them: a
// secret of its own in each, as a beginner's (four colours of six, all
// different), none the prepared game's.
std::pair<QStringList, QSet<QString>> savedGames(const Home &home, int count)
{
    QStringList documents;
    QSet<QString> secrets;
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

// A launch of `program` for each document, all at once.
std::vector<std::unique_ptr<Run>> launchEach(const QString &program, const QProcessEnvironment &env,
                                             const QStringList &documents)
{
    std::vector<std::unique_ptr<Run>> runs;
    for (const QString &document : documents)
        runs.push_back(std::make_unique<Run>(program, env, QStringList{document}));
    return runs;
}

// The secrets of the games the harness has reported.
QSet<QString> shownSecrets(const QStringList &lines)
{
    QSet<QString> shown;
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("game ")))
            shown << line.section(QLatin1Char(' '), 1, 1);
    return shown;
}

// The harness's report of a developer message, as it escapes line feeds.
QString messageLine(const QString &detail)
{
    return QStringLiteral("message ") + QString(Message).replace(QLatin1Char('\n'), QStringLiteral("\\n")) + detail;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<HandOverReceipt>(); }

    // The lock and the socket live in our own folder beside the data folder,
    // whatever the runtime folder is: a launch with another runtime folder,
    // or none, finds them there. The folder is the user's own with mode
    // 0700, and so is the socket: no other user can reach it. Nothing goes
    // to the shared temporary folder, nor to the runtime folder.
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
        QCOMPARE(first.notices(), QStringList());
        const QString folder = places.ownFolder();
        QCOMPARE(first.folder(), folder);
        QVERIFY(isPrivateFolder(folder));
        const Entry socket = entryAt(QDir(folder).filePath(SocketName));
        QCOMPARE(socket.type, mode_t(S_IFSOCK));
        QCOMPARE(socket.mode, mode_t(0700));
        QCOMPARE(socket.owner, geteuid());
        QCOMPARE(entryAt(QDir(folder).filePath(LockName)).type, mode_t(S_IFREG));
        QCOMPARE(entriesOf(places.path("tmp")), QStringList());
        // A private runtime folder holds the lock too, and nothing else.
        if (QFileInfo(run).isDir())
            QCOMPARE(entriesOf(run), runtime == QLatin1String("private") ? QStringList{LockName} : QStringList());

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
            QCOMPARE(first.notices(), QStringList());
            return;
        }
        const Entry before = entryAt(own);
        QCOMPARE(first.start(), SingleInstance::Launch::Refused);
        QCOMPARE(first.notices(), QStringList{Message + QStringLiteral("no private folder for the lock: ") + own});
        const Entry after = entryAt(own);
        QCOMPARE(after.mode, before.mode);
        QCOMPARE(after.owner, before.owner);
        QVERIFY(!QFileInfo::exists(QDir(own).filePath(SocketName)));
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
        QCOMPARE(first.folder(), QDir(data).filePath(OwnFolderName));
        const Entry socket = entryAt(QDir(first.folder()).filePath(SocketName));
        QCOMPARE(socket.type, mode_t(S_IFSOCK));
        QCOMPARE(socket.mode, mode_t(0700));
        // A signal spy would keep the receipts.
        QStringList received;
        connect(&first, &SingleInstance::documentReceived, this, [&](const QString &path) { received << path; });
        Run later = laterLaunch({QStringLiteral("/tmp/a.kolvenda"), QStringLiteral("/tmp/b.kolvenda")});
        QCOMPARE(endOf(later), 0);
        QCOMPARE(later.lines(), QStringList());
        QCOMPARE(received, (QStringList{QStringLiteral("/tmp/a.kolvenda"), QStringLiteral("/tmp/b.kolvenda")}));
        QCOMPARE(first.notices(), QStringList());
    }

    // The documents of a launch's command line, read before Qt has taken
    // its own options out: every argument but those options and their
    // values, made absolute; an argument Qt does not take stays a document,
    // as Qt leaves it.
    void documentsOfTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("documents");
        const QDir here = QDir::current();
        const QString a = here.filePath(QStringLiteral("a.kolvenda"));
        const QString b = here.filePath(QStringLiteral("b.kolvenda"));
        QTest::newRow("a saved game") << QStringList{QStringLiteral("/home/p/a.kolvenda")}
                                      << QStringList{QStringLiteral("/home/p/a.kolvenda")};
        QTest::newRow("relative") << QStringList{QStringLiteral("a.kolvenda")} << QStringList{a};
        QTest::newRow("Qt's options and their values")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("a.kolvenda"),
                           QStringLiteral("--style"), QStringLiteral("Fusion"), QStringLiteral("-reverse"),
                           QStringLiteral("-stylesheet=x.qss"), QStringLiteral("b.kolvenda")}
            << QStringList{a, b};
        QTest::newRow("an option without its value") << QStringList{QStringLiteral("a.kolvenda"), QStringLiteral("-display")}
                                                     << QStringList{a};
        QTest::newRow("not one of Qt's") << QStringList{QStringLiteral("-a.kolvenda")}
                                         << QStringList{here.filePath(QStringLiteral("-a.kolvenda"))};
        QTest::newRow("a name with a line feed") << QStringList{QStringLiteral("/tmp/a\nb.kolvenda")}
                                                 << QStringList{QStringLiteral("/tmp/a\nb.kolvenda")};
    }
    void documentsOfTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, documents);
        std::vector<QByteArray> held{"kolvenda"};
        for (const QString &argument : std::as_const(arguments))
            held.push_back(QFile::encodeName(argument));
        std::vector<char *> argv;
        for (QByteArray &argument : held)
            argv.push_back(argument.data());
        QCOMPARE(CommandLine::documents(int(argv.size()), argv.data()), documents);
    }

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
            (void)::send(connection, &HandOver::Ready, 1, MSG_NOSIGNAL);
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
        QCOMPARE(later.notices(), QStringList{Message + QStringLiteral("the copy that answers is not the user's own.")});
        ::close(held);
    }

    // A sender of another user that reached the socket (were the folder
    // ever open), with a message the copy would take from the user's own
    // launch: the copy that runs reads nothing from it and answers nothing.
    void serverRefusesAnotherUsersSender()
    {
        if (geteuid() != 0)
            QSKIP("a sender of another user needs root");
        Places places;
        SingleInstance first;
        QVERIFY(serving(first));
        // A signal spy would keep the receipts.
        QStringList received;
        connect(&first, &SingleInstance::documentReceived, this, [&](const QString &path) { received << path; });
        QSignalSpy launched(&first, &SingleInstance::launched);
        const QByteArray path = places.socketPath();
        const uid_t other = nobody();
        // The effective user is the other one, whose credentials the socket
        // carries; the files are reached as root, so that the private
        // folder lets it through as a misplaced one would.
        Child sender([path, other] {
            if (::setresuid(0, other, 0) != 0)
                return QByteArray("no user");
            ::setfsuid(0);
            if (int(::setfsuid(uid_t(-1))) != 0)
                return QByteArray("no file user");
            return clientChild(path, QByteArray("/tmp/other user.kolvenda", 25), true);
        });
        QVERIFY(sender.started());
        const auto [answers, tenths] = clientEnd(sender.result());
        QCOMPARE(answers, QByteArray());
        QVERIFY2(tenths >= 0 && tenths <= 250, qPrintable(QString::number(tenths)));

        // A launch of the user's own, after it, is dealt with.
        Run later = laterLaunch({QStringLiteral("/tmp/own.kolvenda")});
        QCOMPARE(endOf(later), 0);
        QCOMPARE(received, QStringList{QStringLiteral("/tmp/own.kolvenda")});
        QCOMPARE(launched.size(), 1);
    }

    // What one local sender may do to the copy that runs, at and beyond
    // each bound: the copy answers it is ready; within them, the message is
    // answered as received, its documents are dealt with and the sender is
    // told they were taken; beyond one, the connection is cut, unanswered,
    // and nothing it sent is dealt with.
    void boundsOfOneConnection_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("cutByTime");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("dealt");
        const QByteArray path("/tmp/x.kolvenda", 16);
        QCOMPARE(path.back(), '\0');
        QTest::newRow("a launch's message") << path << true << false << true << 1;
        QTest::newRow("no documents") << QByteArray() << true << false << true << 0;
        QTest::newRow("names with a line feed and a return")
            << QByteArray("/tmp/a\nb.kolvenda\0/tmp/c\r\n.kolvenda\0", 36) << true << false << true << 2;
        const QByteArray longest = '/' + QByteArray(HandOver::MaxPathBytes - 2, 'a') + '\0';
        QCOMPARE(longest.size(), HandOver::MaxPathBytes);
        QTest::newRow("a path as long as allowed") << longest + path << true << false << true << 2;
        QTest::newRow("a path one byte longer") << '/' + longest + path << true << false << false << 0;
        const QByteArray most = path.repeated(int(HandOver::MaxMessageBytes / path.size()));
        QCOMPARE(most.size(), HandOver::MaxMessageBytes);
        QTest::newRow("as much as allowed in all") << most << true << false << true << int(most.size() / path.size());
        QTest::newRow("one byte more in all") << '/' + most << true << false << false << 0;
        // Never told "taken" for what it could not deal with.
        QTest::newRow("a relative path among them") << path + QByteArray("x.kolvenda", 11) + path << true << false << false << 0;
        QTest::newRow("an empty path among them") << path + QByteArray(1, '\0') + path << true << false << false << 0;
        QTest::newRow("lines, as an earlier version sent") << QByteArray("/tmp/x.kolvenda\n") << true << false << false << 0;
        QTest::newRow("a path never ended") << path.chopped(1) << true << false << false << 0;
        QTest::newRow("a path never ended, never closed") << path.chopped(1) << false << true << false << 0;
        QTest::newRow("whole paths, never closed") << path << false << true << false << 0;
    }
    void boundsOfOneConnection()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, close);
        QFETCH(bool, cutByTime);
        QFETCH(bool, whole);
        QFETCH(int, dealt);
        Places places;
        SingleInstance first;
        QVERIFY(serving(first));
        int received = 0;
        connect(&first, &SingleInstance::documentReceived, this, [&] { ++received; });
        const QByteArray path = places.socketPath();
        const int sockets = openSockets();

        Child sender([path, data, close] { return clientChild(path, data, close); });
        const auto [answers, tenths] = clientEnd(sender.result());
        QVERIFY2(tenths >= 0 && tenths <= 250, qPrintable(QString::number(tenths)));
        QCOMPARE(answers, whole ? QByteArray("yrt") : QByteArray("y"));
        // Within its time, or not before it.
        if (cutByTime)
            QVERIFY(tenths >= HandOver::ConnectionMs / 100 - 2);
        else
            QVERIFY(tenths < HandOver::ConnectionMs / 100);
        QTest::qWait(200);
        QCOMPARE(received, dealt);
        // Nothing of it is held open.
        QCOMPARE(openSockets(), sockets);
    }

    // Connections beyond those served at once wait, unread, until one ends:
    // six stalled senders hold the copy for two rounds of their time, and
    // a launch behind them is dealt with after the first round.
    void connectionsAtOnceAreBounded()
    {
        Places places;
        SingleInstance first;
        QVERIFY(serving(first));
        QElapsedTimer clock;
        clock.start();
        qint64 receivedAt = -1;
        connect(&first, &SingleInstance::documentReceived, this, [&] { receivedAt = clock.elapsed(); });
        const QByteArray path = places.socketPath();

        constexpr int Stalled = HandOver::MaxConnections + 2;
        std::vector<std::unique_ptr<Child>> senders;
        for (int i = 0; i < Stalled; ++i)
            senders.push_back(std::make_unique<Child>([path] { return clientChild(path, {}, false); }));
        QTest::qWait(300);
        Run later = laterLaunch({QStringLiteral("/tmp/behind.kolvenda")});

        int longest = 0;
        for (const auto &sender : senders) {
            const int tenths = clientEnd(sender->result()).second;
            QVERIFY2(tenths >= 0 && tenths <= 250, qPrintable(QString::number(tenths)));
            longest = std::max(longest, tenths);
        }
        QVERIFY2(longest >= 2 * HandOver::ConnectionMs / 100 - 4, qPrintable(QString::number(longest)));
        QCOMPARE(endOf(later), 0);
        QVERIFY(receivedAt >= 0);
        QVERIFY2(receivedAt >= HandOver::ConnectionMs - 300, qPrintable(QString::number(receivedAt)));
    }

    // What the copy that runs holds open, whatever the bounds' names say: 4
    // senders read at once and 16 more waiting, unread; 16 whose documents
    // are being dealt with, awaiting their answer. Any other is answered
    // "busy" at once and let go, to try again later. Once the senders are
    // gone, nothing is left open but the socket it listens on.
    void connectionsHeldOpenAreBounded()
    {
        Places places;
        SingleInstance first;
        QVERIFY(serving(first));
        std::map<QString, HandOverReceipt> kept;
        connect(&first, &SingleInstance::documentReceived, this,
                [&](const QString &document, const HandOverReceipt &receipt) { kept[document] = receipt; });
        const QByteArray path = places.socketPath();
        const int listening = openSockets();
        // Ours: each child's end of its result pipe is not a socket.
        const auto heldBeyond = [&] { return openSockets() - listening; };
        const auto document = [](const char *name) { return QByteArray("/tmp/") + name + QByteArray(".kolvenda", 10); };

        // Stalled senders: as many as are read and may wait, then one more.
        std::vector<std::unique_ptr<Child>> stalled;
        for (int i = 0; i < 20; ++i)
            stalled.push_back(std::make_unique<Child>([path] { return clientChild(path, {}, false); }));
        QTRY_COMPARE(heldBeyond(), 20);
        Child beyond([&] { return clientChild(path, document("beyond"), true); });
        const auto [answers, tenths] = clientEnd(beyond.result());
        QCOMPARE(answers, QByteArray("b"));
        QVERIFY2(tenths >= 0 && tenths < 10, qPrintable(QString::number(tenths)));
        QCOMPARE(heldBeyond(), 20);
        // Gone: let go, nothing of them dealt with.
        stalled.clear();
        QTRY_COMPARE(heldBeyond(), 0);
        kept.clear();

        // Senders whose documents the copy keeps: each answered as
        // received, and held open until its documents are dealt with.
        std::vector<std::unique_ptr<Child>> keeping;
        for (int i = 0; i < 16; ++i) {
            const QByteArray name = document(("kept" + QByteArray::number(i)).constData());
            keeping.push_back(std::make_unique<Child>([path, name] { return clientChild(path, name, true); }));
        }
        QTRY_COMPARE(int(kept.size()), 16);
        QCOMPARE(heldBeyond(), 16);
        // Any other is told to come back later, whether it has sent its
        // message yet or not.
        Child stalledMeanwhile([path] { return clientChild(path, {}, false); });
        Child busy([&] { return clientChild(path, document("busy"), true); });
        QCOMPARE(clientEnd(busy.result()).first, QByteArray("b"));
        QCOMPARE(clientEnd(stalledMeanwhile.result()).first, QByteArray("b"));
        QCOMPARE(int(kept.size()), 16);
        QVERIFY(!keeping.front()->done());
        // One dealt with: room for one more.
        QCOMPARE(kept.erase(QStringLiteral("/tmp/kept0.kolvenda")), size_t(1));
        QCOMPARE(clientEnd(keeping.front()->result()).first, QByteArray("yrt"));
        Child again([&] { return clientChild(path, document("again"), true); });
        QTRY_COMPARE(int(kept.size()), 16);
        QVERIFY(kept.count(QStringLiteral("/tmp/again.kolvenda")));
        kept.clear();
        QCOMPARE(clientEnd(again.result()).first, QByteArray("yrt"));
        for (auto sender = keeping.begin() + 1; sender != keeping.end(); ++sender)
            QCOMPARE(clientEnd((*sender)->result()).first, QByteArray("yrt"));
        QTRY_COMPARE(heldBeyond(), 0);
    }

    // Dealing with a document may run a dialog's event loop. The documents
    // come from the event loop, one at a time: the next waits for the
    // receiver of the one before it to return, whatever arrives meanwhile;
    // in order. A later launch is told its documents are taken, and ends,
    // only once the receiver has let go of every one of them.
    void documentsComeOneAtATimeFromTheEventLoop()
    {
        Places places;
        SingleInstance first;
        QVERIFY(serving(first));
        QSignalSpy launched(&first, &SingleInstance::launched);
        QStringList received;
        QStringList inDialog;
        std::unique_ptr<Run> another;
        Run *one = nullptr;
        bool oneEndedInDialog = true;
        connect(&first, &SingleInstance::documentReceived, this, [&](const QString &path) {
            received << path;
            if (received.size() > 1)
                return;
            // A dialog, during which another launch hands its document
            // over.
            QEventLoop dialog;
            QTimer::singleShot(300, &dialog, [&] {
                another = std::make_unique<Run>(QStringLiteral(KOLVENDA_HARNESS), QProcessEnvironment::systemEnvironment(),
                                                QStringList{QStringLiteral("/tmp/c.kolvenda")});
            });
            QTimer::singleShot(1500, &dialog, &QEventLoop::quit);
            dialog.exec();
            inDialog = received;
            oneEndedInDialog = !one->running();
        });

        const QStringList documents{QStringLiteral("/tmp/a.kolvenda"), QStringLiteral("/tmp/b.kolvenda")};
        Run later = laterLaunch(documents);
        one = &later;
        QCOMPARE(endOf(later), 0);
        QTRY_COMPARE(received.size(), 3);
        QCOMPARE(received, documents + QStringList{QStringLiteral("/tmp/c.kolvenda")});
        QCOMPARE(inDialog, QStringList{documents.first()});
        QVERIFY(!oneEndedInDialog);
        QVERIFY(another);
        QCOMPARE(endOf(*another), 0);
        QCOMPARE(launched.size(), 2);
    }

    // The copy that runs begins to quit: a later launch whose documents it
    // has not dealt with is told so, a new one finds it listening under its
    // other name only, and both wait for its lock; once it has ended, one
    // becomes the copy that runs and the other hands its document over to
    // it.
    void aQuittingCopyRefusesDocuments()
    {
        Places places;
        auto first = std::make_unique<SingleInstance>();
        QVERIFY(serving(*first));
        std::vector<HandOverReceipt> kept;
        connect(first.get(), &SingleInstance::documentReceived, this,
                [&](const QString &, const HandOverReceipt &receipt) { kept.push_back(receipt); });
        const QString notes = places.path("notes.txt");
        makeFile(notes, "notes");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("100"));
        Run held(QStringLiteral(KOLVENDA_HARNESS), env, {notes});
        QTRY_COMPARE_WITH_TIMEOUT(int(kept.size()), 1, Slow);
        QVERIFY(!kept.front().refused());
        const HandOverReceipt commandLine;
        QVERIFY(!commandLine.refused());

        first->refuseFromNowOn();
        QVERIFY(kept.front().refused());
        QVERIFY(!entryAt(QFile::decodeName(places.socketPath())).exists);
        QCOMPARE(entryAt(QDir(places.ownFolder()).filePath(QuittingName)).type, mode_t(S_IFSOCK));
        Run refused(QStringLiteral(KOLVENDA_HARNESS), env, {notes});
        QTest::qWait(1000);
        QVERIFY(held.running());
        QVERIFY(refused.running());
        QCOMPARE(held.lines(), QStringList());

        // The copy that ran has ended.
        first.reset();
        kept.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!held.running() || !refused.running(), Slow);
        Run &ended = held.running() ? refused : held;
        Run *running = held.running() ? &held : &refused;
        QCOMPARE(ended.exitStatus(), 0);
        QCOMPARE(ended.lines(), QStringList());
        QVERIFY(running->waitFor(QStringLiteral("started")));
        // The document, refused for its type: the last one handed over
        // while it started.
        QVERIFY(running->waitFor(QStringLiteral("beep")));
        running->terminate();
        QCOMPARE(running->exitStatus(), 0);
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
            qputenv("XDG_DATA_HOME", QFile::encodeName(home.path(QStringLiteral("data"))));
            SingleInstance later;
            QCOMPARE(later.start(paths), SingleInstance::Launch::HandedOver);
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
    // "Annuler" keeps the game and drops the document. The later launch
    // ends once the player has answered.
    void modifiedGameIsOfferedForSavingFirst()
    {
        Home home;
        prepareGame(home);
        const QString other = home.dir.filePath(QStringLiteral("other.kolvenda"));
        makeFile(other, gameText(OtherSecret, EmptyRow));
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

    // The socket's places, in our own folder and in the runtime folder, are
    // taken by something that cannot be removed: the first copy cannot
    // listen. It says so once and goes on, since it holds
    // the lock; a later launch cannot reach it, says so and fails, and does
    // not run on the same preferences file.
    void listenFailureIsTold()
    {
        Home home;
        prepareGame(home);
        const QString own = QDir(home.path(QStringLiteral("data"))).filePath(OwnFolderName);
        for (const QString &place : {own, home.path(QStringLiteral("run"))})
            QVERIFY(QDir().mkpath(QDir(place).filePath(SocketName) + QStringLiteral("/taken")));
        QCOMPARE(::chmod(QFile::encodeName(own).constData(), 0700), 0);
        Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(first.waitFor(QStringLiteral("started")));
        const QStringList told = first.lines().filter(QStringLiteral("message "));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QStringLiteral("message Error ! Please contact the authors.\\nSingleInstance, "
                                                         "later launches cannot reach this copy: ")),
                 qPrintable(told.first()));

        Run later(QStringLiteral(KOLVENDA_HARNESS), home.environment(), {home.dir.filePath(QStringLiteral("a.kolvenda"))});
        QCOMPARE(later.exitStatus(HandOver::SilenceMs + Slow), 1);
        QCOMPARE(later.lines().size(), 1);
        QVERIFY2(later.lines().first().startsWith(QStringLiteral("message Error ! Please contact the authors.\\nSingleInstance, "
                                                                 "the copy that runs cannot be reached: ")),
                 qPrintable(later.lines().first()));

        QVERIFY(first.running());
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(first.lines().filter(QStringLiteral("message ")).size(), 1);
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

    // A document handed over to a copy that quits: the copy has it, dealing
    // with it waits for the dialog it shows, and the system asks it to quit
    // at once or 20 s later (a launch's patience is no matter once the copy
    // has its message); or the copy is quitting already when the launch
    // comes; or both come together. The quitting copy is held in its quit
    // sequence for two seconds, or for longer than a launch goes on without
    // a sign of life: the launch waits for it, then becomes the copy that
    // runs and shows the document's game, which is the game written at the
    // end.
    void documentHandedOverWhileTheCopyQuits_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("quitAfterMs");
        QTest::addColumn<int>("holdMs");
        const int longer = HandOver::SilenceMs + 5000;
        QTest::newRow("received, then the quit") << "received" << 0 << 2000;
        QTest::newRow("received, then the quit 20 s later") << "received" << 20000 << 2000;
        QTest::newRow("received, then a quit held 20 s") << "received" << 0 << longer;
        QTest::newRow("the quit, then a launch") << "quit" << 0 << 2000;
        QTest::newRow("the quit held 20 s, then a launch") << "quit" << 0 << longer;
        for (const int ms : {0, 20})
            QTest::addRow("a launch, then the quit %d ms later", ms) << "launch" << ms << 2000;
    }
    void documentHandedOverWhileTheCopyQuits()
    {
        QFETCH(QString, order);
        QFETCH(int, quitAfterMs);
        QFETCH(int, holdMs);
        Home home;
        prepareGame(home);
        const QString document = home.dir.filePath(QStringLiteral("other.kolvenda"));
        makeFile(document, gameText(OtherSecret, EmptyRow));
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        const QString shown = QStringLiteral("game ") + rowText(OtherSecret) + QLatin1Char(' ');

        QProcessEnvironment firstEnv = env;
        firstEnv.insert(QStringLiteral("HARNESS_HOLD_QUIT_MS"), QString::number(holdMs));
        if (order == QLatin1String("received")) {
            // The player never answers the New game dialog.
            firstEnv.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("FichierNouvellePartie"));
            firstEnv.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("600000"));
        }
        Run first(QStringLiteral(KOLVENDA_HARNESS), firstEnv);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        std::unique_ptr<Run> later;
        const auto launch = [&] {
            later = std::make_unique<Run>(QStringLiteral(KOLVENDA_HARNESS), env, QStringList{document});
        };
        if (order == QLatin1String("received")) {
            QVERIFY(!first.waitForStart(QStringLiteral("modal WinNouvPart|")).isEmpty());
            const int sockets = openSocketsOf(first.pid());
            launch();
            // Its message read and answered: the copy holds the connection
            // until the document has been dealt with.
            QTRY_VERIFY_WITH_TIMEOUT(openSocketsOf(first.pid()) > sockets, Slow);
            QTest::qWait(quitAfterMs);
            QVERIFY(later->running());
            first.terminate();
        } else if (order == QLatin1String("quit")) {
            first.terminate();
            QVERIFY(first.waitFor(QStringLiteral("holding")));
            launch();
        } else {
            launch();
            QTest::qSleep(quitAfterMs);
            first.terminate();
        }
        QCOMPARE(first.exitStatus(), 0);
        // The later launch handed its document over, and the copy that ran
        // wrote its game; or it waited, and runs with it.
        if (later->waitFor(QStringLiteral("started"), HandOver::SilenceMs + Slow)) {
            QVERIFY2(!later->waitForStart(shown).isEmpty(), qPrintable(later->lines().join(QLatin1Char('\n'))));
            later->terminate();
        } else {
            QVERIFY2(order == QLatin1String("launch"), qPrintable(later->lines().join(QLatin1Char('\n'))));
            QCOMPARE(later->lines(), QStringList());
        }
        QCOMPARE(later->exitStatus(), 0);
        QCOMPARE(keyLine(contentOf(home.prefsFile()), QStringLiteral("Combinaison")),
                 keyLine(gameText(OtherSecret, EmptyRow), QStringLiteral("Combinaison")));
    }

    // Many saved games opened at once from the file manager, a launch each,
    // against a copy that is idle or shows a dialog for longer than a
    // launch waits for a sign of life: more than the copy holds at once.
    // Every launch ends normally once its game has been dealt with, and
    // every game is opened, one after the other.
    void manyLaunchesAtOnce_data()
    {
        QTest::addColumn<int>("launches");
        QTest::addColumn<QString>("play");
        QTest::newRow("50 launches, an idle copy") << 50 << QString();
        QTest::newRow("20 launches, a copy with the preferences up") << 20 << "ApplePrefs";
    }
    void manyLaunchesAtOnce()
    {
        QFETCH(int, launches);
        QFETCH(QString, play);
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
            QCOMPARE(run->lines(), QStringList());
        }
        QVERIFY2(first.waitUntil([&](const QStringList &lines) { return shownSecrets(lines).contains(secrets); }),
                 qPrintable(QStringLiteral("%1 of %2 games shown").arg((shownSecrets(first.lines()) & secrets).size()).arg(secrets.size())));
        // Nothing else: no game replaced by a new one for a failed opening.
        QCOMPARE(shownSecrets(first.lines()) - secrets, QSet<QString>{rowText(Secret)});
        QCOMPARE(first.lines().filter(QStringLiteral("message ")), QStringList());
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
    }

    // A saved game whose name holds line feeds or returns, as a name may:
    // handed over whole, its game opened, and the launch ends normally.
    void namesOfAnyCharacterAreHandedOver_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a line feed") << "line\nfeed.kolvenda";
        QTest::newRow("a return and a line feed") << "return\r\nand line feed.kolvenda";
        QTest::newRow("beginning with line feeds") << "\n\ngame.kolvenda";
    }
    void namesOfAnyCharacterAreHandedOver()
    {
        QFETCH(QString, name);
        Home home;
        prepareGame(home);
        const QString document = home.dir.filePath(name);
        makeFile(document, gameText(OtherSecret, EmptyRow));
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(first.waitFor(QStringLiteral("started")));

        Run later(QStringLiteral(KOLVENDA_PROGRAM), home.environment(), {document});
        QCOMPARE(later.exitStatus(), 0);
        QCOMPARE(later.lines(), QStringList());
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
        QCOMPARE(later.lines().filter(QStringLiteral("no file can have this name: ")).size(), toldTooLong);
        QVERIFY(first.waitUntil([&](const QStringList &lines) { return lines.count(QStringLiteral("beep")) >= documents - toldTooLong; }));
        QTest::qWait(500);
        first.waitUntil([](const QStringList &) { return true; }, 0);
        QCOMPARE(first.lines().count(QStringLiteral("beep")), documents - toldTooLong);
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
    }

    // More connections than a process may usually have descriptors, all
    // stalled, against the real program with that usual limit: it holds at
    // most 32 of them (16 waiting, 16 being read or awaiting their answer)
    // and answers the others busy, so that the player's Quit, chosen while
    // they are there, still writes the game.
    void floodOfConnectionsLeavesTheGameWritable()
    {
        constexpr int Flood = 1100;
        rlimit own{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &own), 0);
        if (own.rlim_max < rlim_t(Flood + 200))
            QSKIP("this process may not hold enough descriptors for the flood");
        const rlimit raised{std::max<rlim_t>(own.rlim_cur, Flood + 200), own.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &raised), 0);

        Home home;
        prepareGame(home);
        const QDateTime old(QDate(2020, 1, 1), QTime(12, 0));
        {
            QFile prefs(home.prefsFile());
            QVERIFY(prefs.open(QIODevice::ReadWrite) && prefs.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const QString ready = home.dir.filePath(QStringLiteral("flooded"));
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("FichierQuitter"));
        env.insert(QStringLiteral("HARNESS_PLAY_ON_FILE"), ready);
        Run first(QStringLiteral(KOLVENDA_HARNESS), env, {}, RunStart{{}, 1024});
        QVERIFY(first.waitFor(QStringLiteral("started")));
        const int before = openSocketsOf(first.pid());
        const QByteArray path =
            QFile::encodeName(QDir(QDir(home.path(QStringLiteral("data"))).filePath(OwnFolderName)).filePath(SocketName));

        std::vector<int> flood;
        QElapsedTimer clock;
        clock.start();
        while (int(flood.size()) < Flood && clock.elapsed() < Slow) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un address = addressOf(path);
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
                flood.push_back(fd);
                continue;
            }
            // The system's queue of connections not yet taken is full.
            ::close(fd);
            QTest::qWait(1);
        }
        QCOMPARE(int(flood.size()), Flood);
        QTest::qWait(500);
        const int held = openSocketsOf(first.pid()) - before;
        QVERIFY2(held > 0 && held <= 32, qPrintable(QString::number(held)));

        makeFile(ready);
        QVERIFY(first.waitFor(QStringLiteral("play FichierQuitter")));
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(first.lines().filter(QStringLiteral("message ")), QStringList());
        QVERIFY(QFileInfo(home.prefsFile()).lastModified() > old);
        for (const int fd : flood)
            ::close(fd);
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
        if (!runtime) {
            QCOMPARE(first.exitStatus(), 1);
            // At once: there is no copy to wait for.
            QVERIFY2(clock.elapsed() < HandOver::SilenceMs / 2, qPrintable(QString::number(clock.elapsed())));
            const QString lock = QDir(QDir(home.path(QStringLiteral("data"))).filePath(OwnFolderName)).filePath(LockName);
            QCOMPARE(first.lines(), QStringList{messageLine(QStringLiteral("the lock cannot be taken: ") + lock + QStringLiteral(": ")
                                                            + QString::fromLocal8Bit(std::strerror(ENOLCK)))});
            return;
        }
        QVERIFY2(first.waitFor(QStringLiteral("started")), qPrintable(first.lines().join(QLatin1Char('\n'))));
        QCOMPARE(first.lines().filter(QStringLiteral("message ")), QStringList());
        QVERIFY(QFileInfo::exists(QDir(home.path(QStringLiteral("run"))).filePath(SocketName)));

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

    // A copy that still listens, yet cuts a launch's connection without
    // taking its documents: one of an earlier version, which never answers
    // that it is ready and cuts what it cannot read once its time is up, or
    // one with a bound this launch does not know of, which reads the message
    // and cuts it. The launch tries once, tells the player that the
    // documents were not taken and ends with 1, well within its time
    // without a sign of life: it does not come back again and again for as
    // long as that copy runs.
    void aCopyThatCutsTheMessageRefusesIt_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::newRow("an earlier version's, cut unanswered at its time") << false;
        QTest::newRow("ready, the message read, then cut") << true;
    }
    void aCopyThatCutsTheMessageRefusesIt()
    {
        QFETCH(bool, ready);
        Places places;
        // The copy, as far as the lock goes.
        const int held = places.holdLock();
        QVERIFY(held != -1);
        const QByteArray path = places.socketPath();
        // It takes connections until none has come for 3 s. Its result: how
        // many it took.
        Child copy([path, ready] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un address = addressOf(path);
            if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0)
                return QByteArray("not listening");
            int connections = 0;
            pollfd waiting{fd, POLLIN, 0};
            while (::poll(&waiting, 1, connections == 0 ? 20000 : 3000) > 0) {
                const int connection = ::accept(fd, nullptr, nullptr);
                ++connections;
                if (ready)
                    (void)::send(connection, &HandOver::Ready, 1, MSG_NOSIGNAL);
                // Whatever comes, until the launch ends its side or the
                // copy's time for it is up.
                char buffer[256];
                pollfd more{connection, POLLIN, 0};
                while (::poll(&more, 1, HandOver::ConnectionMs) > 0 && ::read(connection, buffer, sizeof buffer) > 0) {
                }
                ::close(connection);
            }
            return QByteArray::number(connections);
        });
        QVERIFY(copy.started());
        QTRY_VERIFY(QFileInfo::exists(QFile::decodeName(path)));

        QElapsedTimer clock;
        clock.start();
        Run later = laterLaunch({QStringLiteral("/tmp/a.kolvenda")});
        QCOMPARE(endOf(later, HandOver::SilenceMs + Slow), 1);
        QVERIFY2(clock.elapsed() < HandOver::SilenceMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(later.lines(), QStringList{messageLine(QStringLiteral("the copy that runs did not take the documents."))});
        QCOMPARE(copy.result(), QByteArray("1"));
        ::close(held);
    }

    // A copy whose quit takes longer than a launch goes on without a sign
    // of life, for each fsync of its data folder's disk takes 20 s, whether
    // the system or the player asked it to quit: a launch made 0.5 s later
    // waits for it, then becomes the copy that runs and shows its
    // document's game.
    void aSlowQuitIsWaitedFor_data()
    {
        QTest::addColumn<QString>("quit");
        QTest::newRow("the system's quit") << "SIGTERM";
        QTest::newRow("the player's Quit") << "FichierQuitter";
    }
    void aSlowQuitIsWaitedFor()
    {
        QFETCH(QString, quit);
        const int fsyncMs = HandOver::SilenceMs + 5000;
        Home home;
        PassThroughFileSystem disk(home.path(QStringLiteral("data")), {true, fsyncMs});
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable(disk.failure()));
        prepareGame(home);
        const QString document = home.dir.filePath(QStringLiteral("other.kolvenda"));
        makeFile(document, gameText(OtherSecret, EmptyRow));
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        QProcessEnvironment firstEnv = env;
        const QString quitNow = home.dir.filePath(QStringLiteral("quit now"));
        if (quit != QLatin1String("SIGTERM")) {
            firstEnv.insert(QStringLiteral("HARNESS_PLAY"), quit);
            firstEnv.insert(QStringLiteral("HARNESS_PLAY_ON_FILE"), quitNow);
        }
        Run first(QStringLiteral(KOLVENDA_HARNESS), firstEnv);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        if (quit == QLatin1String("SIGTERM"))
            first.terminate();
        else
            makeFile(quitNow);
        QTest::qWait(500);

        Run later(QStringLiteral(KOLVENDA_HARNESS), env, {document});
        QCOMPARE(first.exitStatus(fsyncMs + Slow), 0);
        QVERIFY2(later.waitFor(QStringLiteral("started")), qPrintable(later.lines().join(QLatin1Char('\n'))));
        QVERIFY(!later.waitForStart(QStringLiteral("game ") + rowText(OtherSecret) + QLatin1Char(' ')).isEmpty());
        QCOMPARE(later.lines().filter(QStringLiteral("message ")), QStringList());
        // Its own quit would be as slow: the test ends it.
        later.signal(SIGKILL);
    }

    // A copy stopped (SIGSTOP) while launches come: each gives up once its
    // time without a sign of life is over, tells the player and ends with
    // 1; once the copy goes on, none of their games is opened, for none was
    // handed over.
    void launchesGivenUpOnAreNeverDealtWith()
    {
        Home home;
        prepareGame(home);
        const QStringList documents = savedGames(home, 6).first;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        first.signal(SIGSTOP);

        const std::vector<std::unique_ptr<Run>> runs =
            launchEach(QStringLiteral(KOLVENDA_HARNESS), home.environment(), documents);
        for (const auto &run : runs) {
            QCOMPARE(run->exitStatus(HandOver::SilenceMs + Slow), 1);
            QCOMPARE(run->lines().size(), 1);
            QVERIFY2(run->lines().first().startsWith(messageLine(QStringLiteral("the copy that runs cannot be reached: "))),
                     qPrintable(run->lines().first()));
        }
        first.signal(SIGCONT);
        QTest::qWait(3000);
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(shownSecrets(first.lines()), QSet<QString>{rowText(Secret)});
    }

    // Launches whose documents the copy had received, behind a dialog, when
    // it began to quit, a quit that then takes longer than a launch goes on
    // without a sign of life: none is told of a failure. One becomes the
    // copy that runs; the others hand their documents over to it and end
    // with 0.
    void launchesOfAQuittingCopyAllEndWell()
    {
        Home home;
        prepareGame(home);
        const QStringList documents = savedGames(home, 3).first;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        QProcessEnvironment firstEnv = env;
        const int holdMs = HandOver::SilenceMs + 5000;
        firstEnv.insert(QStringLiteral("HARNESS_PLAY"), QStringLiteral("ApplePrefs"));
        firstEnv.insert(QStringLiteral("HARNESS_ANSWER_MS"), QStringLiteral("600000"));
        firstEnv.insert(QStringLiteral("HARNESS_HOLD_QUIT_MS"), QString::number(holdMs));
        Run first(QStringLiteral(KOLVENDA_HARNESS), firstEnv);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        QVERIFY(!first.waitForStart(QStringLiteral("modal WinPrefs|")).isEmpty());
        const int sockets = openSocketsOf(first.pid());

        const std::vector<std::unique_ptr<Run>> runs = launchEach(QStringLiteral(KOLVENDA_HARNESS), env, documents);
        // Each message read and answered: the copy holds their connections.
        QTRY_VERIFY_WITH_TIMEOUT(openSocketsOf(first.pid()) >= sockets + 3, Slow);
        first.terminate();
        QCOMPARE(first.exitStatus(holdMs + Slow), 0);

        const auto settled = [&] {
            return std::all_of(runs.begin(), runs.end(), [](const std::unique_ptr<Run> &run) {
                return !run->running() || run->waitFor(QStringLiteral("started"), 0);
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), Slow);
        int copies = 0;
        for (const auto &run : runs) {
            if (run->running()) {
                ++copies;
                QCOMPARE(run->lines().filter(QStringLiteral("message ")), QStringList());
                run->terminate();
            }
            QCOMPARE(run->exitStatus(), 0);
            QCOMPARE(run->lines().filter(QStringLiteral("message ")), QStringList());
        }
        QCOMPARE(copies, 1);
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

        QProcessEnvironment env = home.environment(QStringLiteral("xcb"));
        int display = 900;
        while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
            ++display;
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        Run later(QStringLiteral(KOLVENDA_PROGRAM), env, {notes});
        QCOMPARE(later.exitStatus(), 0);
        QVERIFY(first.waitFor(QStringLiteral("beep")));
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
    }

    // A data home made read-only after the program ran there (its folder
    // and its lock file there already): the lock is taken all the same and
    // the game starts, restored. No socket can be made there: later
    // launches reach this copy through the runtime folder; without one, no
    // later launch can, and the player is told so once. The game cannot be
    // written at the end, and the player is told that too.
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
            QCOMPARE(told.size(), 1);
            QVERIFY2(told.first().endsWith(QStringLiteral("later launches cannot reach this copy: ")
                                           + QString::fromLocal8Bit(std::strerror(EROFS))),
                     qPrintable(told.first()));
        }
        run.terminate();
        QCOMPARE(run.exitStatus(), 0);
        told = run.lines().filter(QStringLiteral("message "));
        QCOMPARE(told.size(), runtime ? 1 : 2);
        QVERIFY2(told.last().endsWith(QStringLiteral("PrefsSauver, problem while writing file!")), qPrintable(told.last()));
    }
};

KOLVENDA_TEST_MAIN_WITH_MOUNTS(TestSingleInstance)

#include "tst_singleinstance.moc"
