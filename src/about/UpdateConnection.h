#pragma once
// The connection that fetches the version file: one request at a time, over
// in at most the source's deadline, whose answer is a body of at most 1 MiB.
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QNetworkReply;

class UpdateConnection : public QObject
{
    Q_OBJECT
public:
    explicit UpdateConnection(QObject *parent = nullptr);

    // The largest body taken as an answer.
    static constexpr qint64 maxBodyBytes = 1024 * 1024;

    // Sends a GET of the version file (Seams::versionFileSource); false, and
    // nothing sent, while an earlier request has not ended.
    bool send();
    bool pending() const { return !mReply.isNull(); }

signals:
    // The server answered, whatever its HTTP status.
    void contentReceived(const QUrl &url, int status, const QByteArray &body);
    // No answer: no connection, a refused certificate, the deadline passed,
    // a body too large.
    void error(int number, const QString &message);

private:
    void refuseIfTooLarge();
    void finish();

    QNetworkAccessManager mManager;
    QPointer<QNetworkReply> mReply;
    // The transfer time-out only counts silence; this counts the whole fetch.
    QTimer mDeadline;
    bool mTooLarge = false;
};
