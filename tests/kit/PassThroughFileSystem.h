#pragma once
// A folder that behaves as a local disk but for what a network home may do,
// as a test sets it: its locks fail with ENOLCK (as on an NFS home whose
// lock service is missing) or work, and may start or stop working while it
// is mounted; each fsync of a file may take long (a loaded disk, a late
// server). The program mounts/passthrough_fs.c mirrors a temporary folder
// of its own onto it, a FUSE mount made only inside the private mount
// namespace of enterPrivateMountNamespace() (SmallFileSystem.h), so mounting
// needs root; the tests that need it skip otherwise, saying why.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>

// How the mount behaves at first: whether its locks work, and how long each
// fsync of a file waits.
struct PassThroughOptions
{
    bool locksWork = false;
    int fsyncMs = 0;
};

class PassThroughFileSystem
{
public:
    // Mounts it on `mountPoint`, an existing empty folder, hidden while
    // mounted.
    explicit PassThroughFileSystem(const QString &mountPoint, PassThroughOptions options = {});
    ~PassThroughFileSystem();
    PassThroughFileSystem(const PassThroughFileSystem &) = delete;
    PassThroughFileSystem &operator=(const PassThroughFileSystem &) = delete;

    // Why it could not be mounted, for QSKIP; empty once mounted.
    const QString &failure() const { return mFailure; }
    const QString &path() const { return mPath; }

    // Locks work, or fail, from the moment this returns true.
    bool setLocksWork(bool work);

private:
    bool mountedOver() const;

    QTemporaryDir mBacking;
    QProcess mProgram;
    QString mPath;
    QString mFailure;
    dev_t mDevice = 0;
    bool mStarted = false;
};
