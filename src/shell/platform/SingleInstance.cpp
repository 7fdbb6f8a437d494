#include "SingleInstance.h"
#include "support/Globals.h"
#include "support/MsgBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a later launch tries to reach a first copy still starting up.
constexpr int HandOverMs = 5000;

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

// The socket's peer runs as the same user as this program.
bool peerIsUser(qintptr descriptor)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return descriptor != -1 && ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
           && size == sizeof peer && peer.uid == geteuid();
}

// One later launch's connection: its lines read within the bounds, then the
// socket let go. `ended` learns whether the sender closed it after whole
// lines, and gets their paths; a connection cut gives nothing.
class Connection : public QObject
{
public:
    using Ended = std::function<void(bool whole, const QStringList &paths)>;

    Connection(QLocalSocket *socket, QObject *parent, Ended ended)
        : QObject(parent)
        , mSocket(socket)
        , mEnded(std::move(ended))
    {
        mSocket->setParent(this);
        connect(mSocket, &QLocalSocket::readyRead, this, &Connection::read);
        connect(mSocket, &QLocalSocket::disconnected, this, &Connection::close);
        mDeadline.setSingleShot(true);
        mDeadline.setInterval(SingleInstance::ConnectionMs);
        connect(&mDeadline, &QTimer::timeout, this, [this] { end(false); });
        mDeadline.start();
        // A connection that waited for its turn may have been read, or
        // closed, already.
        read();
        if (mSocket && mSocket->state() == QLocalSocket::UnconnectedState)
            close();
    }

    ~Connection() override
    {
        if (mSocket)
            mSocket->disconnect(this);
    }

private:
    void read()
    {
        while (mSocket && mSocket->canReadLine()) {
            const QByteArray line = mSocket->readLine();
            mReceived += line.size();
            if (mReceived > SingleInstance::MaxMessageBytes) {
                end(false);
                return;
            }
            const QString path = QString::fromUtf8(line.chopped(1));
            if (QDir::isAbsolutePath(path))
                mPaths << path;
        }
        // A line longer than allowed fills the buffer without an end.
        if (mSocket && mSocket->bytesAvailable() >= SingleInstance::MaxLineBytes)
            end(false);
    }

    void close()
    {
        read();
        if (mSocket)
            end(mSocket->bytesAvailable() == 0);
    }

    // The socket goes with this connection, later: this may run inside
    // one of its signals.
    void end(bool whole)
    {
        if (!mSocket)
            return;
        mDeadline.stop();
        mSocket->disconnect(this);
        mSocket->abort();
        mSocket = nullptr;
        deleteLater();
        mEnded(whole, whole ? mPaths : QStringList());
    }

    QLocalSocket *mSocket;
    Ended mEnded;
    QTimer mDeadline;
    qint64 mReceived = 0;
    QStringList mPaths;
};

} // namespace

SingleInstance::SingleInstance()
{
    // Only the user's own launches may hand documents over: the socket is
    // the user's alone, as is its folder.
    mServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&mServer, &QLocalServer::newConnection, this, &SingleInstance::takeConnections);
    mDeliver.setSingleShot(true);
    mDeliver.setInterval(0);
    connect(&mDeliver, &QTimer::timeout, this, &SingleInstance::deliverNext);
}

SingleInstance::~SingleInstance()
{
    // Its name may go through the folder's descriptor.
    mServer.close();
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
    QLocalServer::removeServer(mSocketPath);
    if (!mServer.listen(mSocketPath))
        tell(QStringLiteral("later launches cannot reach this copy: ") + mServer.errorString());
    return Launch::First;
}

bool SingleInstance::handOver(const QStringList &paths)
{
    QByteArray message;
    for (const QString &path : paths)
        message += path.toUtf8() + '\n';
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(mSocketPath);
        if (socket.waitForConnected(HandOverMs))
            break;
        if (clock.elapsed() > HandOverMs) {
            tell(QStringLiteral("the copy that runs cannot be reached: ") + socket.errorString());
            return false;
        }
        QThread::msleep(50);
    }
    // Nothing goes to a server that is not the user's own.
    if (!peerIsUser(socket.socketDescriptor())) {
        socket.abort();
        tell(QStringLiteral("the copy that answers is not the user's own."));
        return false;
    }
    socket.write(message);
    bool sent = message.isEmpty() || socket.waitForBytesWritten(HandOverMs);
    if (sent) {
        socket.disconnectFromServer();
        sent = socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(HandOverMs);
    }
    if (!sent)
        tell(QStringLiteral("the copy that runs did not take the documents: ") + socket.errorString());
    return sent;
}

void SingleInstance::takeConnections()
{
    // A new connection is taken from the server before anything is read
    // from it: Qt then reads no more than a line's bound from the system
    // while no whole line is there, and a flood stays in the system's
    // buffer.
    while (QLocalSocket *socket = mServer.nextPendingConnection()) {
        socket->setReadBufferSize(MaxLineBytes);
        // A defence should the folder ever be open to others: nothing is
        // read from another user.
        if (mWaiting.size() >= MaxWaiting || !peerIsUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        mWaiting.push_back(socket);
    }
    while (mConnections < MaxConnections && !mWaiting.empty()) {
        QLocalSocket *socket = mWaiting.front();
        mWaiting.pop_front();
        ++mConnections;
        new Connection(socket, this, [this](bool whole, const QStringList &paths) { received(whole, paths); });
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
