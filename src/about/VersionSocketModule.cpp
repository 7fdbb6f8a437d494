// The network module, loaded at the first update check: the version file's
// socket on Qt Network.
#include "VersionSocket.h"

#include <QNetworkReply>
#include <QPointer>
#include <QSslSocket>

namespace {

// The socket's errors under the numbers the network access manager gives.
QNetworkReply::NetworkError networkError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyConnectionRefusedError:
        return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError:
        return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyNotFoundError:
        return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return QNetworkReply::ProxyTimeoutError;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

// A handler may let the socket go, handlers and all: it runs from a copy.
void run(std::function<void()> handler)
{
    handler();
}

class SslVersionSocket final : public VersionSocket
{
public:
    SslVersionSocket(QObject *parent, qint64 readBufferBytes, Handlers handlers)
        : mSocket(new QSslSocket(parent))
        , mHandlers(std::move(handlers))
    {
        mSocket->setReadBufferSize(readBufferBytes);
        QObject::connect(mSocket, &QSslSocket::readyRead, mSocket, [this] { run(mHandlers.readyRead); });
        QObject::connect(mSocket, &QSslSocket::disconnected, mSocket, [this] { run(mHandlers.disconnected); });
        QObject::connect(mSocket, &QSslSocket::errorOccurred, mSocket, [this] { run(mHandlers.failed); });
    }

    ~SslVersionSocket() override
    {
        // A parent that goes first takes the socket with it.
        if (!mSocket)
            return;
        mSocket->disconnect();
        mSocket->abort();
        mSocket->deleteLater();
    }

    void connectTo(const QString &host, quint16 port, bool tls) override
    {
        if (tls) {
            QObject::connect(mSocket, &QSslSocket::encrypted, mSocket, [this] { run(mHandlers.ready); });
            mSocket->connectToHostEncrypted(host, port);
        } else {
            QObject::connect(mSocket, &QSslSocket::connected, mSocket, [this] { run(mHandlers.ready); });
            mSocket->connectToHost(host, port);
        }
    }

    void write(const QByteArray &bytes) override { mSocket->write(bytes); }
    QByteArray read(qint64 maxBytes) override { return mSocket->read(maxBytes); }
    qint64 bytesAvailable() const override { return mSocket->bytesAvailable(); }
    int error() const override { return networkError(mSocket->error()); }
    QString errorString() const override { return mSocket->errorString(); }

    bool closedByServer() const override
    {
        return mSocket->error() == QAbstractSocket::RemoteHostClosedError
               && mSocket->state() != QAbstractSocket::UnconnectedState;
    }

private:
    QPointer<QSslSocket> mSocket;
    Handlers mHandlers;
};

} // namespace

extern "C" Q_DECL_EXPORT VersionSocket *kolvendaVersionSocket(QObject *parent, qint64 readBufferBytes,
                                                              VersionSocket::Handlers handlers)
{
    return new SslVersionSocket(parent, readBufferBytes, std::move(handlers));
}
