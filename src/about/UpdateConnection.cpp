#include "UpdateConnection.h"
#include "VersionRequest.h"

#include "support/Modules.h"

#include <QNetworkReply>

namespace {

// What is read from the socket at a time: with the caps, the most the
// fetch ever holds.
constexpr qint64 readChunkBytes = 64 * 1024;

// Looked for once: without the module (a broken installation) every check
// fails as a connection that cannot be made.
VersionSocketMaker socketMaker()
{
    static const auto maker =
        Modules::entryAs<VersionSocketMaker>(QStringLiteral(KOLVENDA_NETWORK_MODULE), versionSocketMakerName);
    return maker;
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

UpdateConnection::~UpdateConnection() = default;

bool UpdateConnection::send()
{
    if (pending())
        return false;
    const VersionFileSource source = Seams::versionFileSource();
    mAddress = source.address;
    mAnswer = HttpAnswer(maxBodyBytes);
    mPending = true;
    mDeadline.start(source.deadlineMs);
    const QString scheme = mAddress.scheme().toLower();
    const bool tls = scheme == QLatin1String("https");
    const VersionSocketMaker make = socketMaker();
    if (!make || (!tls && scheme != QLatin1String("http"))) {
        // Told from the event loop, as every other outcome.
        const int number = make ? QNetworkReply::ProtocolUnknownError : QNetworkReply::UnknownNetworkError;
        const QString message = make ? QStringLiteral("Protocol unknown") : QStringLiteral("No network module");
        QMetaObject::invokeMethod(
            this, [this, number, message] { finish(number, message); }, Qt::QueuedConnection);
        return true;
    }
    // The socket is a child, so that one dropped from its own handler and
    // still waiting for its deletion goes with the connection at the latest.
    // It never holds more than a chunk: the rest waits in the system until
    // the answer's caps have looked at what came before.
    mSocket.reset(make(this, readChunkBytes,
                       {[this] { sendRequest(); }, [this] { readAnswer(); }, [this] { connectionEnded(); },
                        [this] { socketFailed(); }}));
    mSocket->connectTo(mAddress.host(), quint16(mAddress.port(tls ? 443 : 80)), tls);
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
    if (mSocket->closedByServer())
        return;
    finish(mSocket->error(), mSocket->errorString());
}

void UpdateConnection::dropSocket()
{
    mPending = false;
    mDeadline.stop();
    mSocket.reset();
}

void UpdateConnection::finish(int number, const QString &message)
{
    if (!pending())
        return;
    dropSocket();
    mAnswer = HttpAnswer(maxBodyBytes);
    emit error(number, message);
}
