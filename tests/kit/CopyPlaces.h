#pragma once
// The single running copy's places as a test in the same process sees them:
// the names of its lock and sockets, and this process's home, runtime, data
// and temporary folders in a folder of the test's own.
#include "shell/platform/LaunchNotice.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <sys/types.h>

namespace CopyNames {
inline const QString Socket = QStringLiteral("org.kolvenda.Kolvenda.socket");
inline const QString Quitting = QStringLiteral("org.kolvenda.Kolvenda.quitting");
inline const QString Lock = QStringLiteral("org.kolvenda.Kolvenda.lock");
inline const QString OwnFolder = QStringLiteral("org.kolvenda.Kolvenda Runtime");
} // namespace CopyNames

// This process's home, runtime, data, configuration and temporary folders,
// in a folder of the test's own, for the life of one object. Later launches
// started from the test inherit them.
class Places
{
public:
    Places();
    ~Places();
    Places(const Places &) = delete;
    Places &operator=(const Places &) = delete;

    QString path(const char *sub) const { return mBase.filePath(QString::fromLatin1(sub)); }
    QString ownFolder() const;
    QByteArray socketPath() const;
    QByteArray lockPath() const;
    static void setRuntime(const QString &folder);

    // The lock in our own folder, taken by this process as the copy that
    // runs takes it: its descriptor, or -1.
    int holdLock() const;

private:
    QTemporaryDir mBase;
    QList<std::optional<QByteArray>> mSaved;
};

struct Entry
{
    bool exists = false;
    bool isLink = false;
    mode_t type = 0;
    mode_t mode = 0;
    uid_t owner = 0;
};

// What lstat says of a path.
Entry entryAt(const QString &path);
// A folder only its owner, this test's user, can enter.
bool isPrivateFolder(const QString &path);
// Every entry of a folder, hidden ones too.
QStringList entriesOf(const QString &folder);
// Another user's id.
uid_t nobody();
// The name of the lock and its sockets in the session's runtime folder, for
// the data folders in `dataHome` (which exists).
QString runtimeName(const QString &dataHome);
// What the developers read of each notice of a launch.
QStringList detailsOf(const QList<LaunchNotice> &notices);
// Takes the lock file at `path` (made private when missing) as the copy
// that runs does: its descriptor, or -1.
int takeLockAt(const QByteArray &path);
