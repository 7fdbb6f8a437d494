#pragma once
// A folder that behaves as a local disk in everything but locks: flock()
// and fcntl() locks on its files fail with ENOLCK, as on an NFS home whose
// lock service is missing. The program mounts/lockless_fs.c mirrors a
// temporary folder of its own onto it, a FUSE mount made only inside the
// private mount namespace of enterPrivateMountNamespace() (SmallFileSystem.h),
// so mounting needs root; the tests that need it skip otherwise, saying why.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>

class LocklessFileSystem
{
public:
    // Mounts it on `mountPoint`, an existing empty folder, hidden while
    // mounted.
    explicit LocklessFileSystem(const QString &mountPoint);
    ~LocklessFileSystem();
    LocklessFileSystem(const LocklessFileSystem &) = delete;
    LocklessFileSystem &operator=(const LocklessFileSystem &) = delete;

    // Why it could not be mounted, for QSKIP; empty once mounted.
    const QString &failure() const { return mFailure; }
    const QString &path() const { return mPath; }

private:
    bool mountedOver() const;

    QTemporaryDir mBacking;
    QProcess mProgram;
    QString mPath;
    QString mFailure;
    dev_t mDevice = 0;
    bool mStarted = false;
};
