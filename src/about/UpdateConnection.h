#pragma once
// The connection that fetches the version file: one request at a time, sent
// once on a connection of its own, over in at most the source's deadline,
// whose answer has a head of at most 64 KiB and a body of at most 1 MiB.
// Qt's network access manager sends a request again when the server closes
// early and keeps a head of any size, so the few lines of HTTP/1.1 that the
// version file needs are spoken here on a socket.
#include "HttpAnswer.h"
#include "VersionSocket.h"

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <memory>

class UpdateConnection : public QObject
{
    Q_OBJECT
public:
    explicit UpdateConnection(QObject *parent = nullptr);
    ~UpdateConnection() override;

    // The largest body taken as an answer.
    static constexpr qint64 maxBodyBytes = 1024 * 1024;

    // Sends a GET of the version file (Seams::versionFileSource); false, and
    // nothing sent, while an earlier request has not ended.
    bool send();
    // From the send to the answer or the error.
    bool pending() const { return mPending; }

signals:
    // The server answered, whatever its HTTP status.
    void contentReceived(const QUrl &url, int status, const QByteArray &body);
    // No whole answer: no connection, a refused certificate, the deadline
    // passed, an answer cut short, malformed or too large. The numbers are
    // those of QNetworkReply::NetworkError.
    void error(int number, const QString &message);

private:
    void sendRequest();
    void readAnswer();
    void connectionEnded();
    void socketFailed();
    // Ends the fetch: the socket goes (later: this may run in its handler).
    void dropSocket();
    void finish(int number, const QString &message);

    // The fetch's socket, while it runs.
    std::unique_ptr<VersionSocket> mSocket;
    bool mPending = false;
    QUrl mAddress;
    HttpAnswer mAnswer;
    // Counts the whole fetch, connection and handshake included.
    QTimer mDeadline;
};
