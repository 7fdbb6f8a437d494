#include "SingleInstance.h"
#include "support/Globals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace {

// How long a later launch tries to reach a first copy still starting up.
constexpr int HandOverMs = 5000;

QString baseName()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString name = QString::fromLatin1(Fncts::Identifier) + QLatin1Char('-') + QString::number(getuid());
    return runtime.isEmpty() ? QDir::temp().filePath(name) : QDir(runtime).filePath(name);
}

} // namespace

SingleInstance::SingleInstance()
    : mLock(lockPath())
{
    // Only the user's own launches may hand documents over.
    mServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&mServer, &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
}

QString SingleInstance::lockPath()
{
    return baseName() + QStringLiteral(".lock");
}

QString SingleInstance::serverName()
{
    return baseName() + QStringLiteral(".socket");
}

bool SingleInstance::becomeFirst()
{
    // A lock left by a copy that died is taken over.
    mLock.setStaleLockTime(0);
    if (!mLock.tryLock(0) && mLock.error() == QLockFile::LockFailedError)
        return false;
    // Without a lock (no runtime folder) the program runs all the same.
    QLocalServer::removeServer(serverName());
    mServer.listen(serverName());
    return true;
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
        socket.connectToServer(serverName());
        if (socket.waitForConnected(HandOverMs))
            break;
        if (clock.elapsed() > HandOverMs)
            return false;
        QThread::msleep(50);
    }
    socket.write(message);
    if (!message.isEmpty() && !socket.waitForBytesWritten(HandOverMs))
        return false;
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(HandOverMs);
}

void SingleInstance::takeConnection()
{
    while (QLocalSocket *socket = mServer.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, this, &SingleInstance::launched);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received = qint64(0)]() mutable {
            // Whole lines are paths; a sender that writes too much is cut off.
            // Every line is read before any document is dealt with: that can
            // run a dialog's event loop, in which the sender's end deletes
            // the socket.
            QStringList paths;
            bool tooMuch = false;
            while (!tooMuch && socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                received += line.size();
                tooMuch = received > MaxMessageBytes;
                const QString path = QString::fromUtf8(line).chopped(1);
                if (!tooMuch && QDir::isAbsolutePath(path))
                    paths << path;
            }
            tooMuch = tooMuch || socket->bytesAvailable() > MaxMessageBytes;
            const QPointer<QLocalSocket> alive(socket);
            for (const QString &path : std::as_const(paths))
                emit documentReceived(path);
            if (tooMuch && alive)
                alive->abort();
        });
    }
}
