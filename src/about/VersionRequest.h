#pragma once
// Where the version file is fetched from and the one request that fetches it.
#include <QNetworkRequest>
#include <QUrl>
#include <functional>

// The address of the version file and the longest a fetch of it may last.
struct VersionFileSource
{
    QUrl address;
    int deadlineMs = 0;
};

namespace Seams {

// The version file's source, in code only: the maker's web host fixed at
// build time, 10 seconds. A test points it at a server of its own; no
// setting, argument or environment variable reaches it.
extern std::function<VersionFileSource()> versionFileSource;

} // namespace Seams

// Every request of the version file: redirects come back as answers instead
// of being followed, and the certificate checks are the ordinary ones.
QNetworkRequest versionFileRequest(const QUrl &address);
