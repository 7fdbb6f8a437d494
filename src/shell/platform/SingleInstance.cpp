#include "SingleInstance.h"
#include "LocalSockets.h"
#include "support/Globals.h"
#include "support/MsgBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How often a later launch tries again to reach the copy that runs or to
// take its lock; and, more calmly, when that copy answered it is busy.
constexpr int RetryMs = 50;
constexpr int BusyRetryMs = 250;
// How soon connections are taken again after the system refused one.
constexpr int AcceptRetryMs = 100;

QString ownName(const char *suffix)
{
    return QString::fromLatin1(Fncts::Identifier) + QLatin1String(suffix);
}

void tell(const QString &detail)
{
    Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("SingleInstance, ") + detail));
}

// A folder that is the user's own and that no one else can enter or list.
bool isPrivate(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0777) == 0700;
}

// The folder at `path`, not a link, checked private; its descriptor, or -1.
// The descriptor is checked to be that same folder, so that what is used
// afterwards is what was checked.
int openPrivate(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat seen {};
    if (!QDir::isAbsolutePath(path) || ::lstat(name.constData(), &seen) != 0 || !isPrivate(seen))
        return -1;
    const int fd = ::open(name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened {};
    if (fd != -1 && (::fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Our own folder beside the data folder: made private when missing, and
// made private again when it is ours with other permissions (a umask that
// took bits away, say). Every launch that would share the preferences file
// finds the same folder, whatever its environment says of a runtime folder
// (a desktop's, none under ssh, a full one); and no one else can take a
// predictable name there first, as in the shared temporary folder.
QString ownFolder()
{
    const QString parent = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (parent.isEmpty() || !QDir().mkpath(parent))
        return {};
    const QString path = QDir(parent).filePath(ownName(" Runtime"));
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name.constData(), 0700);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
        && (info.st_mode & 0777) != 0700)
        ::chmod(name.constData(), 0700);
    return path;
}

// A launch that this copy cannot take now: it tries again a little later.
void answerBusy(int fd)
{
    LocalSockets::sendByte(fd, SingleInstance::Busy);
    LocalSockets::release(fd);
}

// A process still there, ours or not.
bool alive(pid_t pid)
{
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// A connection's whole message, or its end, or `Busy`: the copy that runs
// is there and reads its socket.
bool isSignOfLife(int answer, int error)
{
    return answer != -1 || error != ETIMEDOUT;
}

} // namespace

struct HandOverReceipt::Ticket
{
    QPointer<SingleInstance> owner;
    QPointer<SingleInstance::Connection> connection;
    ~Ticket();
};

bool HandOverReceipt::refused() const
{
    return mTicket && (!mTicket->owner || mTicket->owner->mRefusing);
}

// One later launch's connection: its paths read within the bounds, its
// `Received` answered, then, once every document in it has been dealt with,
// `Taken`. `ended` learns whether the sender ended its side after whole
// paths, and gets them; a connection cut gives nothing and is closed at
// once.
class SingleInstance::Connection : public QObject
{
public:
    using Ended = std::function<void(bool whole, const QStringList &paths, Connection *connection)>;

    Connection(int fd, QObject *parent, Ended ended)
        : QObject(parent)
        , mFd(fd)
        , mNotifier(fd, QSocketNotifier::Read)
        , mEnded(std::move(ended))
    {
        connect(&mNotifier, &QSocketNotifier::activated, this, &Connection::read);
        mDeadline.setSingleShot(true);
        mDeadline.setInterval(SingleInstance::ConnectionMs);
        connect(&mDeadline, &QTimer::timeout, this, [this] { endReading(false); });
        mDeadline.start();
        // A connection that waited for its turn may hold its whole message,
        // and be ended, already.
        read();
    }

    ~Connection() override { close(); }

    // Every document has been dealt with: the sender is told, if it still
    // listens, and the connection goes.
    void answerTaken()
    {
        if (mFd == -1)
            return;
        // A sender that has gone learns nothing.
        LocalSockets::sendByte(mFd, SingleInstance::Taken);
        cut();
    }

    // Closed without a word more: the sender learns its documents were
    // not taken.
    void cut()
    {
        mDeadline.stop();
        close();
        deleteLater();
    }

private:
    // What the system holds, no more than a path's bound at a time.
    void read()
    {
        char data[SingleInstance::MaxPathBytes];
        while (mReading) {
            const ssize_t n = LocalSockets::receive(mFd, data, size_t(SingleInstance::MaxPathBytes - mPartial.size()));
            if (n == -1 && errno == EAGAIN)
                return;
            // The sender's clean end counts only after whole paths.
            if (n <= 0) {
                endReading(n == 0 && mPartial.isEmpty());
                return;
            }
            mPartial.append(data, n);
            takePaths();
        }
    }

    void takePaths()
    {
        for (qsizetype end; mReading && (end = mPartial.indexOf('\0')) != -1;) {
            mReceived += end + 1;
            const QString path = QFile::decodeName(mPartial.first(end));
            mPartial.remove(0, end + 1);
            // Something that cannot be a document of a launch: nothing of
            // this message is dealt with, and its sender is not told it was.
            if (mReceived > SingleInstance::MaxMessageBytes || !QDir::isAbsolutePath(path)) {
                endReading(false);
                return;
            }
            mPaths << path;
        }
        // A path longer than allowed fills its room without an end.
        if (mReading && mPartial.size() >= SingleInstance::MaxPathBytes)
            endReading(false);
    }

    // The notifier stops watching before its descriptor goes.
    void close()
    {
        if (mFd == -1)
            return;
        mNotifier.setEnabled(false);
        LocalSockets::release(mFd);
        mFd = -1;
    }

    // Nothing more is read: a whole message is answered as received and the
    // connection waits for its documents to be dealt with; anything else is
    // cut. This may run inside the notifier's signal: the connection is
    // deleted later.
    void endReading(bool whole)
    {
        if (!mReading)
            return;
        mReading = false;
        mDeadline.stop();
        mNotifier.setEnabled(false);
        if (whole)
            LocalSockets::sendByte(mFd, SingleInstance::Received);
        else
            cut();
        mEnded(whole, whole ? mPaths : QStringList(), this);
    }

    int mFd;
    bool mReading = true;
    QSocketNotifier mNotifier;
    Ended mEnded;
    QTimer mDeadline;
    QByteArray mPartial;
    qint64 mReceived = 0;
    QStringList mPaths;
};

HandOverReceipt::Ticket::~Ticket()
{
    if (connection && owner) {
        connection->answerTaken();
        --owner->mAwaitingAnswer;
        // A connection that waited for room is served, from the event loop:
        // a receipt may go at any moment.
        QTimer::singleShot(0, owner, &SingleInstance::takeConnections);
    }
}

SingleInstance::SingleInstance()
{
    mDeliver.setSingleShot(true);
    mDeliver.setInterval(0);
    connect(&mDeliver, &QTimer::timeout, this, &SingleInstance::deliverNext);
}

SingleInstance::~SingleInstance()
{
    refuseFromNowOn();
    leave();
}

SingleInstance::Launch SingleInstance::start(const QStringList &documents)
{
    mDocuments = documents;
    const QString own = ownFolder();
    if (!enter(own)) {
        tell(QStringLiteral("no private folder for the lock: ") + QDir::toNativeSeparators(own));
        return Launch::Refused;
    }
    const QString ownLock = QDir::toNativeSeparators(QDir(own).filePath(ownName(".lock")));
    if (!openLock()) {
        tell(QStringLiteral("the lock cannot be taken: ") + ownLock + QStringLiteral(": ")
             + LocalSockets::errorText(errno));
        return Launch::Refused;
    }
    Lock lock = takeLock();
    if (lock == Lock::Failed) {
        // A file system that cannot lock at all (an NFS home without its
        // lock service): the session's runtime folder, on the machine
        // itself, can. Every launch on this data folder comes to the same
        // answer, and so to the same place, as long as it runs in the
        // session.
        const int error = errno;
        leave();
        if (!enter(qEnvironmentVariable("XDG_RUNTIME_DIR")) || !openLock()
            || (lock = takeLock()) == Lock::Failed) {
            tell(QStringLiteral("the lock cannot be taken: ") + ownLock + QStringLiteral(": ")
                 + LocalSockets::errorText(error));
            return Launch::Refused;
        }
    }
    if (lock == Lock::Taken) {
        listen();
        return Launch::First;
    }
    return handOver();
}

bool SingleInstance::enter(const QString &folder)
{
    mFolder = folder;
    mFolderFd = openPrivate(folder);
    if (mFolderFd == -1)
        return false;
    // A socket's path holds at most 107 bytes. A longer one is reached
    // through this process's own descriptor of the folder, which names the
    // same folder in a few bytes.
    const QString direct = QDir(folder).filePath(ownName(".socket"));
    mSocketPath = QFile::encodeName(direct).size() < qsizetype(sizeof(sockaddr_un::sun_path))
                      ? direct
                      : QStringLiteral("/proc/self/fd/%1/").arg(mFolderFd) + ownName(".socket");
    return true;
}

void SingleInstance::leave()
{
    if (mLockFd != -1)
        ::close(mLockFd);
    if (mFolderFd != -1)
        ::close(mFolderFd);
    mLockFd = mFolderFd = -1;
}

bool SingleInstance::openLock()
{
    // The lock is the system's, on a file that stays: it goes with the
    // process that holds it, however that process ends, and taking it
    // writes nothing, a full disk's folder included. Locking needs no
    // right to write: on a read-only file system the file already there
    // serves.
    const QByteArray name = QFile::encodeName(ownName(".lock"));
    mLockFd = ::openat(mFolderFd, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (mLockFd == -1 && (errno == EROFS || errno == EACCES)) {
        const int error = errno;
        mLockFd = ::openat(mFolderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (mLockFd == -1)
            errno = error;
    }
    return mLockFd != -1;
}

SingleInstance::Lock SingleInstance::takeLock()
{
    int taken;
    do
        taken = ::flock(mLockFd, LOCK_EX | LOCK_NB);
    while (taken == -1 && errno == EINTR);
    if (taken == 0)
        return Lock::Taken;
    return errno == EWOULDBLOCK ? Lock::Held : Lock::Failed;
}

void SingleInstance::listen()
{
    // We hold the lock: a socket left there belongs to a copy that died, or
    // to one that has just ended.
    const QByteArray socketName = QFile::encodeName(mSocketPath);
    ::unlink(socketName.constData());
    // Only the user's own launches may hand documents over: the socket is
    // the user's alone, as is its folder.
    const int server = LocalSockets::listenAt(socketName);
    if (server == -1) {
        tell(QStringLiteral("later launches cannot reach this copy: ") + LocalSockets::errorText(errno));
        return;
    }
    mListener = std::make_unique<QSocketNotifier>(server, QSocketNotifier::Read);
    connect(mListener.get(), &QSocketNotifier::activated, this, &SingleInstance::takeConnections);
}

SingleInstance::Launch SingleInstance::handOver()
{
    // A name too long for any file cannot be opened, by this copy or that
    // one.
    mDocuments.removeIf([](const QString &document) {
        if (QFile::encodeName(document).size() < MaxPathBytes)
            return false;
        tell(QStringLiteral("no file can have this name: ") + document);
        return true;
    });
    // The documents go in messages within the copy's bound, each once the
    // one before it has been taken; a launch without any sends one empty
    // message all the same, and the copy comes to the front.
    do {
        QByteArray message;
        qsizetype count = 0;
        for (; count < mDocuments.size(); ++count) {
            const QByteArray path = QFile::encodeName(mDocuments.at(count)) + '\0';
            if (message.size() + path.size() > MaxMessageBytes)
                break;
            message += path;
        }
        const Launch launch = handOver(message);
        if (launch != Launch::HandedOver)
            return launch;
        mDocuments.remove(0, count);
    } while (!mDocuments.isEmpty());
    return Launch::HandedOver;
}

SingleInstance::Launch SingleInstance::handOver(const QByteArray &message)
{
    const QByteArray socketName = QFile::encodeName(mSocketPath);
    QElapsedTimer sinceSignOfLife;
    sinceSignOfLife.start();
    // The copy that refused the message because it quits: its lock is free
    // once it has ended, its game written.
    pid_t quitting = 0;
    for (;;) {
        const int fd = LocalSockets::connectTo(socketName);
        // Why the copy was not reached, should it never be.
        int reason = errno;
        if (fd != -1) {
            // Nothing goes to a server that is not the user's own.
            if (!LocalSockets::peerIsUser(fd)) {
                LocalSockets::release(fd);
                tell(QStringLiteral("the copy that answers is not the user's own."));
                return Launch::Refused;
            }
            const pid_t copy = LocalSockets::peerProcess(fd);
            const int left = int(std::max<qint64>(0, HandOverMs - sinceSignOfLife.elapsed()));
            int answer = LocalSockets::sendAll(fd, message, left) && LocalSockets::endSending(fd)
                             ? LocalSockets::receiveByte(fd, left)
                             : -1;
            reason = errno;
            // Judged on the first answer, while errno is still its own.
            const bool heard = isSignOfLife(answer, reason);
            // Once the copy has the message, dealing with it may take the
            // player's time (a dialog up, the save prompt): the copy is
            // there, and ends the connection itself.
            if (answer == Received)
                answer = LocalSockets::receiveByte(fd, -1);
            LocalSockets::release(fd);
            if (answer == Taken)
                return Launch::HandedOver;
            if (heard)
                sinceSignOfLife.restart();
            if (answer == Busy) {
                QThread::msleep(BusyRetryMs);
                continue;
            }
            // Closed without taking the message: the copy is quitting (or
            // has died, its lock free at once).
            if (heard) {
                quitting = copy;
                reason = ECONNREFUSED;
            }
        }
        if (takeLock() == Lock::Taken) {
            listen();
            return Launch::First;
        }
        if (!alive(quitting) && sinceSignOfLife.elapsed() > HandOverMs) {
            tell(QStringLiteral("the copy that runs cannot be reached: ") + LocalSockets::errorText(reason));
            return Launch::Refused;
        }
        QThread::msleep(RetryMs);
    }
}

void SingleInstance::refuseFromNowOn()
{
    if (mRefusing)
        return;
    mRefusing = true;
    if (mListener) {
        const int fd = int(mListener->socket());
        mListener.reset();
        LocalSockets::release(fd);
        // Its name may go through the folder's descriptor. A later launch
        // then finds no one to talk to, and waits for the lock.
        ::unlink(QFile::encodeName(mSocketPath).constData());
    }
    for (const int fd : mWaiting)
        LocalSockets::release(fd);
    mWaiting.clear();
    for (QObject *child : children())
        if (auto *connection = dynamic_cast<Connection *>(child))
            connection->cut();
    mDeliver.stop();
    mPending.clear();
}

void SingleInstance::takeConnections()
{
    serveWaiting();
    // A new connection is taken from the system before anything is read
    // from it, and one that waits for its turn is not read at all: a flood
    // stays in the system's buffer.
    while (mListener && mListener->isEnabled()) {
        const int fd = LocalSockets::accept(int(mListener->socket()));
        if (fd == -1) {
            const int error = errno;
            if (error == ECONNABORTED)
                continue;
            // Out of descriptors, say: the connection stays queued, and is
            // tried for again a little later rather than at once.
            if (error != EAGAIN) {
                mListener->setEnabled(false);
                QTimer::singleShot(AcceptRetryMs, this, [this] {
                    if (mListener)
                        mListener->setEnabled(true);
                });
            }
            break;
        }
        // A defence should the folder ever be open to others: nothing is
        // read from another user.
        if (!LocalSockets::peerIsUser(fd)) {
            LocalSockets::release(fd);
            continue;
        }
        if (answersHeld() || mWaiting.size() >= MaxWaiting) {
            answerBusy(fd);
            continue;
        }
        mWaiting.push_back(fd);
        serveWaiting();
    }
}

void SingleInstance::serveWaiting()
{
    while (!mRefusing && mConnections < MaxConnections && !mWaiting.empty()) {
        const int fd = mWaiting.front();
        mWaiting.pop_front();
        if (answersHeld()) {
            answerBusy(fd);
            continue;
        }
        ++mConnections;
        new Connection(fd, this, [this](bool whole, const QStringList &paths, Connection *connection) {
            received(whole, paths, connection);
        });
    }
}

bool SingleInstance::answersHeld() const
{
    // Those being read wait for their answer next.
    return mConnections + mAwaitingAnswer >= MaxAwaitingAnswer;
}

void SingleInstance::received(bool whole, const QStringList &paths, Connection *connection)
{
    --mConnections;
    // A connection that waited its turn is served.
    QTimer::singleShot(0, this, &SingleInstance::takeConnections);
    if (!whole)
        return;
    // Documents and the window's raising are dealt with from the event
    // loop, never inside the socket's handlers: dealing with a document may
    // run a dialog, in whose event loop the socket would be deleted.
    QTimer::singleShot(0, this, &SingleInstance::launched);
    ++mAwaitingAnswer;
    // The sender is told its documents are taken when the last of them is
    // dealt with: at once when it sent none.
    HandOverReceipt receipt;
    receipt.mTicket = std::make_shared<HandOverReceipt::Ticket>();
    receipt.mTicket->owner = this;
    receipt.mTicket->connection = connection;
    for (const QString &path : paths)
        mPending.emplace_back(path, receipt);
    if (!mDelivering && !mPending.empty())
        mDeliver.start();
}

void SingleInstance::deliverNext()
{
    if (mDelivering || mPending.empty())
        return;
    mDelivering = true;
    auto [path, receipt] = std::move(mPending.front());
    mPending.pop_front();
    emit documentReceived(path, receipt);
    mDelivering = false;
    if (!mPending.empty())
        mDeliver.start();
}
