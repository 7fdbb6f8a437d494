#include "SingleInstance.h"
#include "LocalSockets.h"
#include "support/Globals.h"
#include "support/MsgBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a later launch tries to reach a first copy still starting up.
constexpr int HandOverMs = 5000;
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
// took bits away, say). The data folder's parent is the user's own and
// stable: every launch that would share the preferences file finds the
// same folder, unlike the shared temporary folder, where anyone can take a
// predictable name first.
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

// One later launch's connection: its lines read within the bounds, then the
// socket closed. `ended` learns whether the sender closed it after whole
// lines, and gets their paths; a connection cut gives nothing.
class Connection : public QObject
{
public:
    using Ended = std::function<void(bool whole, const QStringList &paths)>;

    Connection(int fd, QObject *parent, Ended ended)
        : QObject(parent)
        , mFd(fd)
        , mNotifier(fd, QSocketNotifier::Read)
        , mEnded(std::move(ended))
    {
        connect(&mNotifier, &QSocketNotifier::activated, this, &Connection::read);
        mDeadline.setSingleShot(true);
        mDeadline.setInterval(SingleInstance::ConnectionMs);
        connect(&mDeadline, &QTimer::timeout, this, [this] { end(false); });
        mDeadline.start();
        // A connection that waited for its turn may hold its whole message,
        // and be closed, already.
        read();
    }

    ~Connection() override { close(); }

private:
    // What the system holds, no more than a line's bound at a time.
    void read()
    {
        char data[SingleInstance::MaxLineBytes];
        while (mFd != -1) {
            const ssize_t n = LocalSockets::receive(mFd, data, size_t(SingleInstance::MaxLineBytes - mPartial.size()));
            if (n == -1 && errno == EAGAIN)
                return;
            // The sender's clean end counts only after whole lines.
            if (n <= 0) {
                end(n == 0 && mPartial.isEmpty());
                return;
            }
            mPartial.append(data, n);
            takeLines();
        }
    }

    void takeLines()
    {
        for (qsizetype lineEnd; mFd != -1 && (lineEnd = mPartial.indexOf('\n')) != -1;) {
            mReceived += lineEnd + 1;
            if (mReceived > SingleInstance::MaxMessageBytes) {
                end(false);
                return;
            }
            const QString path = QString::fromUtf8(mPartial.first(lineEnd));
            mPartial.remove(0, lineEnd + 1);
            if (QDir::isAbsolutePath(path))
                mPaths << path;
        }
        // A line longer than allowed fills its room without an end.
        if (mFd != -1 && mPartial.size() >= SingleInstance::MaxLineBytes)
            end(false);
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

    // The socket is closed at once, this connection later: this may run
    // inside its notifier's signal.
    void end(bool whole)
    {
        if (mFd == -1)
            return;
        mDeadline.stop();
        close();
        deleteLater();
        mEnded(whole, whole ? mPaths : QStringList());
    }

    int mFd;
    QSocketNotifier mNotifier;
    Ended mEnded;
    QTimer mDeadline;
    QByteArray mPartial;
    qint64 mReceived = 0;
    QStringList mPaths;
};

} // namespace

SingleInstance::SingleInstance()
{
    mDeliver.setSingleShot(true);
    mDeliver.setInterval(0);
    connect(&mDeliver, &QTimer::timeout, this, &SingleInstance::deliverNext);
}

SingleInstance::~SingleInstance()
{
    for (const int fd : mWaiting)
        LocalSockets::release(fd);
    if (mListener) {
        const int fd = int(mListener->socket());
        mListener.reset();
        LocalSockets::release(fd);
        // Its name may go through the folder's descriptor.
        ::unlink(QFile::encodeName(mSocketPath).constData());
    }
    if (mFolderFd != -1)
        ::close(mFolderFd);
}

SingleInstance::Launch SingleInstance::start()
{
    // The runtime folder as the system gives it: Qt's fallback for a
    // missing one is a predictable name in the shared temporary folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    mFolderFd = openPrivate(runtime);
    mFolder = runtime;
    if (mFolderFd == -1) {
        mFolder = ownFolder();
        mFolderFd = openPrivate(mFolder);
    }
    if (mFolderFd == -1) {
        tell(QStringLiteral("no private folder for the lock: ") + QDir::toNativeSeparators(mFolder));
        return Launch::Refused;
    }

    // A socket's path holds at most 107 bytes. A longer one is reached
    // through this process's own descriptor of the folder, which names the
    // same folder in a few bytes.
    const QString direct = QDir(mFolder).filePath(ownName(".socket"));
    mSocketPath = QFile::encodeName(direct).size() < qsizetype(sizeof(sockaddr_un::sun_path))
                      ? direct
                      : QStringLiteral("/proc/self/fd/%1/").arg(mFolderFd) + ownName(".socket");

    mLock = std::make_unique<QLockFile>(QDir(mFolder).filePath(ownName(".lock")));
    // A lock left by a copy that died is taken over.
    mLock->setStaleLockTime(0);
    if (!mLock->tryLock(0)) {
        if (mLock->error() == QLockFile::LockFailedError)
            return Launch::Later;
        tell(QStringLiteral("the lock cannot be taken: ") + QDir::toNativeSeparators(mLock->fileName()));
        return Launch::Refused;
    }
    // We hold the lock: a socket left there belongs to a copy that died.
    const QByteArray socketName = QFile::encodeName(mSocketPath);
    ::unlink(socketName.constData());
    // Only the user's own launches may hand documents over: the socket is
    // the user's alone, as is its folder.
    const int server = LocalSockets::listenAt(socketName);
    if (server == -1) {
        tell(QStringLiteral("later launches cannot reach this copy: ") + LocalSockets::errorText(errno));
        return Launch::First;
    }
    mListener = std::make_unique<QSocketNotifier>(server, QSocketNotifier::Read);
    connect(mListener.get(), &QSocketNotifier::activated, this, &SingleInstance::takeConnections);
    return Launch::First;
}

bool SingleInstance::handOver(const QStringList &paths)
{
    QByteArray message;
    for (const QString &path : paths)
        message += path.toUtf8() + '\n';
    const QByteArray socketName = QFile::encodeName(mSocketPath);
    QElapsedTimer clock;
    clock.start();
    int fd;
    while ((fd = LocalSockets::connectTo(socketName)) == -1) {
        if (clock.elapsed() > HandOverMs) {
            tell(QStringLiteral("the copy that runs cannot be reached: ") + LocalSockets::errorText(errno));
            return false;
        }
        QThread::msleep(50);
    }
    // Nothing goes to a server that is not the user's own.
    if (!LocalSockets::peerIsUser(fd)) {
        LocalSockets::release(fd);
        tell(QStringLiteral("the copy that answers is not the user's own."));
        return false;
    }
    const bool sent = LocalSockets::sendAll(fd, message, HandOverMs);
    const int error = errno;
    LocalSockets::release(fd);
    if (!sent)
        tell(QStringLiteral("the copy that runs did not take the documents: ") + LocalSockets::errorText(error));
    return sent;
}

void SingleInstance::takeConnections()
{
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
                QTimer::singleShot(AcceptRetryMs, this, [this] { mListener->setEnabled(true); });
            }
            break;
        }
        // A defence should the folder ever be open to others: nothing is
        // read from another user.
        if (mWaiting.size() >= MaxWaiting || !LocalSockets::peerIsUser(fd)) {
            LocalSockets::release(fd);
            continue;
        }
        mWaiting.push_back(fd);
    }
    while (mConnections < MaxConnections && !mWaiting.empty()) {
        const int fd = mWaiting.front();
        mWaiting.pop_front();
        ++mConnections;
        new Connection(fd, this, [this](bool whole, const QStringList &paths) { received(whole, paths); });
    }
}

void SingleInstance::received(bool whole, const QStringList &paths)
{
    --mConnections;
    // Documents and the window's raising are dealt with from the event
    // loop, never inside the socket's handlers: dealing with a document may
    // run a dialog, in whose event loop the socket would be deleted.
    if (whole)
        QTimer::singleShot(0, this, &SingleInstance::launched);
    mPending.insert(mPending.end(), paths.begin(), paths.end());
    if (!mDelivering && !mPending.empty())
        mDeliver.start();
    // A connection that waited its turn is served.
    QTimer::singleShot(0, this, &SingleInstance::takeConnections);
}

void SingleInstance::deliverNext()
{
    if (mDelivering || mPending.empty())
        return;
    mDelivering = true;
    const QString path = mPending.front();
    mPending.pop_front();
    emit documentReceived(path);
    mDelivering = false;
    if (!mPending.empty())
        mDeliver.start();
}
