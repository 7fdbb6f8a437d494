#include "VersionRequest.h"

namespace {

VersionFileSource makersVersionFile()
{
    return {QUrl(QStringLiteral(KOLVENDA_WEB_HOST "/Ombrik/NtVers/Kolvenda_V.txt")), 10000};
}

} // namespace

namespace Seams {

std::function<VersionFileSource()> versionFileSource = makersVersionFile;

} // namespace Seams

QNetworkRequest versionFileRequest(const QUrl &address)
{
    QNetworkRequest request(address);
    // Qt's default follows a redirect that stays on https; a redirect must
    // reach the check as an answer like any other.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}
