// The copy that runs, as later launches meet it: who may talk to it, its
// hello, how much it reads of a launch and how many it holds at once, its
// answers, launches of an earlier version served as they expect, a launch
// that leaves once it has sent, and the documents dealt with from the event
// loop one at a time; once it quits, it refuses them. In this process with
// senders forked from it, then on the real program (the harness, see
// harness/program_harness.cpp).
#include "CopyPlaces.h"
#include "HandOverRuns.h"
#include "LocalPeers.h"
#include "ProgramRun.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "shell/App.h"
#include "shell/platform/HandOverWire.h"
#include "shell/platform/SingleInstance.h"

#include <QDir>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <map>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace CopyNames;

Q_DECLARE_METATYPE(Speech)

namespace {

// In a child: the previous version's launch of one message, as it was
// written: its paths sent at once, then one answer read; `Received` is
// followed by `Taken`, `Busy` tries again 250 ms later and anything else
// 50 ms later, for as long as the copy's process lives. Its result: "taken"
// and the tries it took, or "gone" once the copy has ended, or "still
// trying" after 20 s.
QByteArray earlierLaunchChild(const QByteArray &path, const QByteArray &message, pid_t copy)
{
    for (int tries = 1; tries <= 400; ++tries) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(path);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
            (void)::send(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_WR);
            char answer = 0;
            pollfd poll{fd, POLLIN, 0};
            ssize_t n = ::poll(&poll, 1, 15000) > 0 ? ::read(fd, &answer, 1) : -1;
            if (n == 1 && answer == HandOver::Received)
                n = ::read(fd, &answer, 1);
            ::close(fd);
            if (n == 1 && answer == HandOver::Taken)
                return "taken after " + QByteArray::number(tries);
            if (n == 1 && answer == HandOver::Busy) {
                ::usleep(250000);
                continue;
            }
        }
        if (::kill(copy, 0) != 0)
            return "gone";
        ::usleep(50000);
    }
    return "still trying";
}

} // namespace

class TestRunningCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<HandOverReceipt>(); }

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
    // each bound. A launch of this version says its hello and the copy
    // answers with its own ("h"); one of version 2 sends its paths at once.
    // Within the bounds, the message is answered as received, its documents
    // are dealt with and the sender is told they were taken; beyond one,
    // the connection is cut, unanswered, and nothing it sent is dealt with.
    void boundsOfOneConnection_data()
    {
        QTest::addColumn<Speech>("speech");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("cutByTime");
        QTest::addColumn<QByteArray>("answers");
        QTest::addColumn<int>("dealt");
        const QByteArray path("/tmp/x.kolvenda", 16);
        QCOMPARE(path.back(), '\0');
        const QByteArray taken("hrt");
        QTest::newRow("a launch's message") << Speech::Hello << path << true << false << taken << 1;
        QTest::newRow("no documents") << Speech::Hello << QByteArray() << true << false << taken << 0;
        QTest::newRow("names with a line feed and a return")
            << Speech::Hello << QByteArray("/tmp/a\nb.kolvenda\0/tmp/c\r\n.kolvenda\0", 36) << true << false << taken << 2;
        const QByteArray longest = '/' + QByteArray(HandOver::MaxPathBytes - 2, 'a') + '\0';
        QCOMPARE(longest.size(), HandOver::MaxPathBytes);
        QTest::newRow("a path as long as allowed") << Speech::Hello << longest + path << true << false << taken << 2;
        QTest::newRow("a path one byte longer") << Speech::Hello << '/' + longest + path << true << false << QByteArray("h") << 0;
        const QByteArray most = path.repeated(int(HandOver::MaxMessageBytes / path.size()));
        QCOMPARE(most.size(), HandOver::MaxMessageBytes);
        QTest::newRow("as much as allowed in all")
            << Speech::Hello << most << true << false << taken << int(most.size() / path.size());
        QTest::newRow("one byte more in all") << Speech::Hello << '/' + most << true << false << QByteArray("h") << 0;
        // Never told "taken" for what it could not deal with.
        QTest::newRow("a relative path among them")
            << Speech::Hello << path + QByteArray("x.kolvenda", 11) + path << true << false << QByteArray("h") << 0;
        QTest::newRow("an empty path among them")
            << Speech::Hello << path + QByteArray(1, '\0') + path << true << false << QByteArray("h") << 0;
        QTest::newRow("a path never ended") << Speech::Hello << path.chopped(1) << true << false << QByteArray("h") << 0;
        QTest::newRow("a path never ended, never closed")
            << Speech::Hello << path.chopped(1) << false << true << QByteArray("h") << 0;
        QTest::newRow("whole paths, never closed") << Speech::Hello << path << false << true << QByteArray("h") << 0;
        // A hello of another version is answered, so that its launch can
        // tell the player, and nothing after it is read.
        QTest::newRow("a hello of another version")
            << Speech::AtOnce << HandOver::hello(HandOver::Version + 1) + path << true << false << QByteArray("h") << 0;
        QTest::newRow("a hello never ended")
            << Speech::AtOnce << HandOver::hello().chopped(1) << true << false << QByteArray() << 0;
        QTest::newRow("a hello over its bound")
            << Speech::AtOnce << HandOver::hello().chopped(1) + QByteArray(HandOver::MaxHelloBytes, '4') + '\0' + path
            << true << false << QByteArray() << 0;
        // Version 2's launch: its message at once, answered as it expects.
        QTest::newRow("an earlier launch's message") << Speech::AtOnce << path << true << false << QByteArray("rt") << 1;
        QTest::newRow("an earlier launch without documents")
            << Speech::AtOnce << QByteArray() << true << false << QByteArray("rt") << 0;
        QTest::newRow("an earlier launch's relative path")
            << Speech::AtOnce << QByteArray("x.kolvenda", 11) << true << false << QByteArray() << 0;
        QTest::newRow("lines, as the first version sent")
            << Speech::AtOnce << QByteArray("/tmp/x.kolvenda\n") << true << false << QByteArray() << 0;
        QTest::newRow("nothing, never closed") << Speech::AtOnce << QByteArray() << false << true << QByteArray() << 0;
    }
    void boundsOfOneConnection()
    {
        QFETCH(Speech, speech);
        QFETCH(QByteArray, data);
        QFETCH(bool, close);
        QFETCH(bool, cutByTime);
        QFETCH(QByteArray, answers);
        QFETCH(int, dealt);
        Places places;
        SingleInstance first;
        QVERIFY(serving(first));
        int received = 0;
        connect(&first, &SingleInstance::documentReceived, this, [&] { ++received; });
        QSignalSpy launched(&first, &SingleInstance::launched);
        const QByteArray path = places.socketPath();
        const int sockets = openSockets();

        Child sender([path, data, close, speech] { return clientChild(path, data, close, speech); });
        const auto [said, tenths] = clientEnd(sender.result());
        QVERIFY2(tenths >= 0 && tenths <= 250, qPrintable(QString::number(tenths)));
        QCOMPARE(said, answers);
        // Within its time, or not before it.
        if (cutByTime)
            QVERIFY(tenths >= HandOver::ConnectionMs / 100 - 2);
        else
            QVERIFY(tenths < HandOver::ConnectionMs / 100);
        QTest::qWait(200);
        QCOMPARE(received, dealt);
        QCOMPARE(launched.size(), answers.endsWith("rt") ? 1 : 0);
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

        // Stalled senders, each a whole path sent but its side never ended:
        // as many as are read and may wait, then one more.
        std::vector<std::unique_ptr<Child>> stalled;
        for (int i = 0; i < 20; ++i) {
            const QByteArray name = document(("stalled" + QByteArray::number(i)).constData());
            stalled.push_back(std::make_unique<Child>([path, name] { return clientChild(path, name, false); }));
        }
        QTRY_COMPARE(heldBeyond(), 20);
        Child beyond([&] { return clientChild(path, document("beyond"), true); });
        const auto [answers, tenths] = clientEnd(beyond.result());
        QCOMPARE(answers, QByteArray("b"));
        QVERIFY2(tenths >= 0 && tenths < 10, qPrintable(QString::number(tenths)));
        QCOMPARE(heldBeyond(), 20);
        // Gone: let go, nothing of them dealt with, though their paths were
        // whole.
        stalled.clear();
        QTRY_COMPARE(heldBeyond(), 0);
        QCOMPARE(int(kept.size()), 0);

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
        QCOMPARE(clientEnd(keeping.front()->result()).first, QByteArray("hrt"));
        Child again([&] { return clientChild(path, document("again"), true); });
        QTRY_COMPARE(int(kept.size()), 16);
        QVERIFY(kept.count(QStringLiteral("/tmp/again.kolvenda")));
        kept.clear();
        QCOMPARE(clientEnd(again.result()).first, QByteArray("hrt"));
        for (auto sender = keeping.begin() + 1; sender != keeping.end(); ++sender)
            QCOMPARE(clientEnd((*sender)->result()).first, QByteArray("hrt"));
        QTRY_COMPARE(heldBeyond(), 0);
    }

    // A launch that has gone once it has sent its message (killed, or of
    // version 2, which gives up on a copy that does not answer) has told
    // the player its documents were not taken: the copy that runs, stopped
    // meanwhile, deals with nothing of it. A launch after it is dealt with.
    void aLaunchGoneOnceItSentIsNotDealtWith_data()
    {
        QTest::addColumn<Speech>("speech");
        QTest::newRow("a launch of this version") << Speech::Hello;
        QTest::newRow("a launch of version 2") << Speech::AtOnce;
    }
    void aLaunchGoneOnceItSentIsNotDealtWith()
    {
        QFETCH(Speech, speech);
        Home home;
        prepareGame(home);
        Run first(QStringLiteral(KOLVENDA_HARNESS), home.environment());
        QVERIFY(first.waitFor(QStringLiteral("started")));
        const QByteArray path = socketOf(home);
        const QString notes = home.dir.filePath(QStringLiteral("notes.txt"));
        makeFile(notes, "notes");
        const QByteArray message = QFile::encodeName(notes) + '\0';
        const pid_t copy = first.pid();

        // Its message whole in the copy's buffer before the copy reads it,
        // and the launch gone.
        Child gone([path, message, speech, copy] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un address = addressOf(path);
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
                return QByteArray("unconnected");
            if (speech == Speech::Hello) {
                (void)::send(fd, HandOver::hello().constData(), size_t(HandOver::hello().size()), MSG_NOSIGNAL);
                QByteArray hello;
                char byte = 0;
                while (!hello.endsWith('\0') && ::read(fd, &byte, 1) == 1)
                    hello += byte;
                if (hello != HandOver::hello())
                    return "answered " + hello;
            }
            stopAndWait(copy);
            (void)::send(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
            return QByteArray("gone");
        });
        QTRY_VERIFY_WITH_TIMEOUT(gone.done(), Slow);
        QCOMPARE(gone.result(), QByteArray("gone"));
        const qsizetype mark = first.lines().size();
        first.signal(SIGCONT);

        // Served after the one before it: its document refused with a beep.
        Run later(QStringLiteral(KOLVENDA_HARNESS), home.environment(), {notes});
        QCOMPARE(later.exitStatus(), 0);
        QVERIFY(first.waitFor(QStringLiteral("beep"), Slow, mark));
        QTest::qWait(500);
        first.waitUntil([](const QStringList &) { return true; }, 0);
        QCOMPARE(reportAfter(first.lines(), mark), QStringList{QStringLiteral("beep")});
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
    }

    // The previous version's launch, still installed beside this one (a
    // packaged build, a downgrade), hands a saved game over: it is served
    // once, as that version expects, and the game is opened once; the
    // launch ends at its first try.
    void aLaunchOfVersion2IsServedOnce()
    {
        Home home;
        // Each opening of a game chimes.
        app().Sfx = true;
        prepareGame(home);
        const QString document = otherGame(home);
        app().Sfx = false;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        Run first(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(first.waitFor(QStringLiteral("started")));
        const QByteArray path = socketOf(home);
        const QByteArray message = QFile::encodeName(document) + '\0';
        const pid_t copy = first.pid();

        Child earlier([path, message, copy] { return earlierLaunchChild(path, message, copy); });
        QCOMPARE(earlier.result(30000), QByteArray("taken after 1"));
        QVERIFY(!first.waitForStart(QStringLiteral("game ") + rowText(OtherSecret)).isEmpty());
        // Nothing more comes of it.
        QTest::qWait(3000);
        first.waitUntil([](const QStringList &) { return true; }, 0);
        QCOMPARE(first.lines().count(QStringLiteral("sound Carillon")), 1);
        QCOMPARE(first.lines().filter(QStringLiteral("modal ")).filter(QStringLiteral("enregistrer")), QStringList());
        first.terminate();
        QCOMPARE(first.exitStatus(), 0);
        QCOMPARE(keyLine(contentOf(home.prefsFile()), QStringLiteral("Combinaison")),
                 keyLine(gameText(OtherSecret, EmptyRow), QStringLiteral("Combinaison")));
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
        QCOMPARE(entryAt(QDir(places.ownFolder()).filePath(Quitting)).type, mode_t(S_IFSOCK));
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

    // The copy begins to quit, then quits no more (its game could not be
    // written): nothing has been cut meanwhile. The launch whose document
    // it holds has it dealt with; one it had said nothing to was told to
    // try again; one that came meanwhile waited, and is served.
    void aCopyThatQuitsNoMoreServesItsLaunches()
    {
        Places places;
        SingleInstance first;
        QVERIFY(serving(first));
        std::map<QString, HandOverReceipt> kept;
        connect(&first, &SingleInstance::documentReceived, this,
                [&](const QString &document, const HandOverReceipt &receipt) { kept[document] = receipt; });
        const QByteArray path = places.socketPath();
        const int listening = openSockets();
        Child holding([path] { return clientChild(path, QByteArray("/tmp/held.kolvenda", 19), true); });
        QTRY_COMPARE_WITH_TIMEOUT(int(kept.size()), 1, Slow);
        // A launch of version 2 whose message has not ended yet.
        Child unspoken([path] { return clientChild(path, QByteArray("/tmp/unspoken", 14), false, Speech::AtOnce); });
        QTRY_COMPARE_WITH_TIMEOUT(openSockets() - listening, 2, Slow);

        first.refuseFromNowOn();
        QVERIFY(kept.begin()->second.refused());
        QCOMPARE(clientEnd(unspoken.result()).first, QByteArray("b"));
        const QString notes = places.path("notes.txt");
        makeFile(notes, "notes");
        Run meanwhile(QStringLiteral(KOLVENDA_HARNESS), QProcessEnvironment::systemEnvironment(), {notes});
        QTest::qWait(1000);
        QVERIFY(meanwhile.running());
        QVERIFY(!holding.done());
        QCOMPARE(int(kept.size()), 1);

        first.listenAgain();
        QVERIFY(!kept.begin()->second.refused());
        QCOMPARE(entryAt(QFile::decodeName(path)).type, mode_t(S_IFSOCK));
        QVERIFY(!entryAt(QDir(places.ownFolder()).filePath(Quitting)).exists);
        QTRY_COMPARE_WITH_TIMEOUT(int(kept.size()), 2, Slow);
        QVERIFY(kept.count(notes));
        kept.clear();
        QCOMPARE(clientEnd(holding.result()).first, QByteArray("hrt"));
        QCOMPARE(endOf(meanwhile), 0);
        QCOMPARE(meanwhile.lines(), QStringList());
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
        const QByteArray path = socketOf(home);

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
};

KOLVENDA_TEST_MAIN(TestRunningCopy)

#include "tst_runningcopy.moc"
