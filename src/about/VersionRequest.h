#pragma once
// Where the version file is fetched from and the one request that fetches it.
#include <QByteArray>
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

// The bytes of every request of the version file: one GET over HTTP/1.1 on a
// connection of its own, closed after the answer; the answer is asked for as
// it is stored, without compression.
QByteArray versionFileRequest(const QUrl &address);
