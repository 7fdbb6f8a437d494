#include "VersionRequest.h"

#include <QCoreApplication>

namespace {

VersionFileSource makersVersionFile()
{
    return {QUrl(QStringLiteral(KOLVENDA_WEB_HOST "/Ombrik/NtVers/Kolvenda_V.txt")), 10000};
}

} // namespace

namespace Seams {

std::function<VersionFileSource()> versionFileSource = makersVersionFile;

} // namespace Seams

QByteArray versionFileRequest(const QUrl &address)
{
    QByteArray target = address.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (address.hasQuery())
        target += '?' + address.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray host = address.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1();
    const QByteArray agent = (QCoreApplication::applicationName() + QLatin1Char('/')
                              + QCoreApplication::applicationVersion()).toLatin1();
    return "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: " + agent
        + "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
}
