#include "UpdateConnection.h"
#include "VersionRequest.h"

#include <QNetworkReply>

UpdateConnection::UpdateConnection(QObject *parent)
    : QObject(parent)
{
    mDeadline.setSingleShot(true);
    connect(&mDeadline, &QTimer::timeout, this, [this] {
        if (mReply)
            mReply->abort();
    });
}

bool UpdateConnection::send()
{
    if (pending())
        return false;
    const VersionFileSource source = Seams::versionFileSource();
    mTooLarge = false;
    mReply = mManager.get(versionFileRequest(source.address));
    connect(mReply, &QNetworkReply::readyRead, this, &UpdateConnection::refuseIfTooLarge);
    connect(mReply, &QNetworkReply::finished, this, &UpdateConnection::finish);
    mDeadline.start(source.deadlineMs);
    return true;
}

void UpdateConnection::refuseIfTooLarge()
{
    if (mReply->bytesAvailable() <= maxBodyBytes)
        return;
    mTooLarge = true;
    mReply->abort();
}

void UpdateConnection::finish()
{
    mDeadline.stop();
    QNetworkReply *reply = mReply;
    mReply.clear();
    reply->deleteLater();
    if (mTooLarge) {
        emit error(QNetworkReply::UnknownContentError, QStringLiteral("Answer larger than 1 MiB"));
        return;
    }
    // Any reply with an HTTP status is an answer: a redirect, a missing page
    // or a server error is read as a version file like the rest. Without a
    // status (refused, untrusted, timed out) it is an error.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && reply->error() != QNetworkReply::OperationCanceledError)
        emit contentReceived(reply->request().url(), status.toInt(), reply->readAll());
    else
        emit error(reply->error(), reply->errorString());
}
