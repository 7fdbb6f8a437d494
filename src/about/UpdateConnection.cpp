#include "UpdateConnection.h"
#include "VersionRequest.h"

#include <QNetworkReply>
#include <QSslSocket>

namespace {

// What is read from the socket at a time: with the caps, the most the
// fetch ever holds.
constexpr qint64 readChunkBytes = 64 * 1024;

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

} // namespace

UpdateConnection::UpdateConnection(QObject *parent)
    : QObject(parent)
    , mAnswer(maxBodyBytes)
{
    mDeadline.setSingleShot(true);
    connect(&mDeadline, &QTimer::timeout, this,
            [this] { finish(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled")); });
}

UpdateConnection::~UpdateConnection()
{
    if (mSocket) {
        mSocket->disconnect(this);
        delete mSocket;
    }
}

bool UpdateConnection::send()
{
    if (pending())
        return false;
    const VersionFileSource source = Seams::versionFileSource();
    mAddress = source.address;
    mAnswer = HttpAnswer(maxBodyBytes);
    // A child, so that a socket dropped from its own handler and still
    // waiting for its deletion goes with the connection at the latest.
    mSocket = new QSslSocket(this);
    QSslSocket *socket = mSocket;
    // The socket never holds more than a chunk: the rest waits in the
    // system until the answer's caps have looked at what came before.
    socket->setReadBufferSize(readChunkBytes);
    connect(socket, &QSslSocket::readyRead, this, &UpdateConnection::readAnswer);
    connect(socket, &QSslSocket::disconnected, this, &UpdateConnection::connectionEnded);
    connect(socket, &QSslSocket::errorOccurred, this, &UpdateConnection::socketFailed);
    mDeadline.start(source.deadlineMs);
    const QString scheme = mAddress.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        connect(socket, &QSslSocket::encrypted, this, &UpdateConnection::sendRequest);
        socket->connectToHostEncrypted(mAddress.host(), quint16(mAddress.port(443)));
    } else if (scheme == QLatin1String("http")) {
        connect(socket, &QSslSocket::connected, this, &UpdateConnection::sendRequest);
        socket->connectToHost(mAddress.host(), quint16(mAddress.port(80)));
    } else {
        // Told from the event loop, as every other outcome.
        QMetaObject::invokeMethod(
            this, [this] { finish(QNetworkReply::ProtocolUnknownError, QStringLiteral("Protocol unknown")); },
            Qt::QueuedConnection);
    }
    return true;
}

void UpdateConnection::sendRequest()
{
    // The one time the request is written: nothing here sends it again.
    mSocket->write(versionFileRequest(mAddress));
}

void UpdateConnection::readAnswer()
{
    while (mSocket && mSocket->bytesAvailable() > 0) {
        const HttpAnswer::State state = mAnswer.read(mSocket->read(readChunkBytes));
        if (state == HttpAnswer::State::Complete || mAnswer.failed()) {
            connectionEnded();
            return;
        }
    }
}

void UpdateConnection::connectionEnded()
{
    if (!mSocket)
        return;
    // What was received before the end is read first.
    while (mSocket->bytesAvailable() > 0 && !mAnswer.failed() && mAnswer.state() != HttpAnswer::State::Complete)
        mAnswer.read(mSocket->read(readChunkBytes));
    if (mAnswer.state() == HttpAnswer::State::Head || mAnswer.state() == HttpAnswer::State::Body)
        mAnswer.connectionEnded();
    switch (mAnswer.state()) {
    case HttpAnswer::State::Head:
    case HttpAnswer::State::Body:
    case HttpAnswer::State::Complete:
        break;
    case HttpAnswer::State::TooLarge:
        finish(mAnswer.status() ? QNetworkReply::UnknownContentError : QNetworkReply::ProtocolFailure,
               mAnswer.status() ? QStringLiteral("Answer larger than 1 MiB")
                                : QStringLiteral("Answer headers larger than 64 KiB"));
        return;
    case HttpAnswer::State::Malformed:
        finish(QNetworkReply::ProtocolFailure, QStringLiteral("Malformed answer"));
        return;
    case HttpAnswer::State::CutShort:
        finish(QNetworkReply::RemoteHostClosedError,
               QStringLiteral("Connection closed before the whole answer was received"));
        return;
    }
    const QByteArray body = mAnswer.body();
    const int status = mAnswer.status();
    dropSocket();
    mAnswer = HttpAnswer(maxBodyBytes);
    emit contentReceived(mAddress, status, body);
}

void UpdateConnection::socketFailed()
{
    if (!mSocket)
        return;
    // The server's close ends an answer without a length: disconnected()
    // follows and reads what is left first.
    if (mSocket->error() == QAbstractSocket::RemoteHostClosedError
        && mSocket->state() != QAbstractSocket::UnconnectedState)
        return;
    finish(networkError(mSocket->error()), mSocket->errorString());
}

void UpdateConnection::dropSocket()
{
    mDeadline.stop();
    mSocket->disconnect(this);
    mSocket->abort();
    mSocket->deleteLater();
    mSocket = nullptr;
}

void UpdateConnection::finish(int number, const QString &message)
{
    if (!mSocket)
        return;
    dropSocket();
    mAnswer = HttpAnswer(maxBodyBytes);
    emit error(number, message);
}
