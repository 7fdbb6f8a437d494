#include "LocklessFileSystem.h"
#include "SmallFileSystem.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for the program to start and mount on a busy machine.
constexpr int MountTime = 10000;

} // namespace

LocklessFileSystem::LocklessFileSystem(const QString &mountPoint)
    : mPath(mountPoint)
{
    const QString program = QStringLiteral(KOLVENDA_LOCKLESS_FS);
    struct stat before{};
    mFailure = privateMountFailure(QStringLiteral("a lockless file system"));
    if (!mFailure.isEmpty())
        return;
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        mFailure = QStringLiteral("no /dev/fuse here: ") + QString::fromLocal8Bit(std::strerror(errno));
    else if (program.isEmpty())
        mFailure = QStringLiteral("lockless_fs was not built: libfuse 3 was missing");
    else if (!QFileInfo(program).isExecutable())
        mFailure = QStringLiteral("lockless_fs was not built: no ") + program;
    else if (!mBacking.isValid())
        mFailure = QStringLiteral("no backing folder: ") + mBacking.errorString();
    else if (::stat(QFile::encodeName(mPath).constData(), &before) != 0)
        mFailure = QStringLiteral("no mount point ") + mPath + QStringLiteral(": ")
                   + QString::fromLocal8Bit(std::strerror(errno));
    if (!mFailure.isEmpty())
        return;
    mDevice = before.st_dev;

    mProgram.start(program, {mBacking.path(), mPath});
    mStarted = true;
    if (!mProgram.waitForStarted()) {
        mFailure = QStringLiteral("lockless_fs did not start: ") + mProgram.errorString();
        return;
    }
    // Mounted once the folder is on another device; the wait for the
    // program's end paces the polling.
    const QDeadlineTimer deadline(MountTime);
    while (!mountedOver()) {
        if (mProgram.waitForFinished(20)) {
            mFailure = QStringLiteral("lockless_fs ended before mounting, status %1: %2")
                           .arg(mProgram.exitCode())
                           .arg(QString::fromLocal8Bit(mProgram.readAllStandardError()).trimmed());
            return;
        }
        if (deadline.hasExpired()) {
            mFailure = QStringLiteral("lockless_fs did not mount in %1 s").arg(MountTime / 1000);
            return;
        }
    }
}

LocklessFileSystem::~LocklessFileSystem()
{
    if (!mStarted)
        return;
    // Detached at once even with files still open in it; the program ends
    // on its own once the kernel lets go of it, or at SIGTERM.
    if (mountedOver())
        ::umount2(QFile::encodeName(mPath).constData(), MNT_DETACH);
    mProgram.terminate();
    if (!mProgram.waitForFinished(MountTime)) {
        mProgram.kill();
        mProgram.waitForFinished();
    }
}

// Whether something is mounted on the folder: it is on another device, or
// cannot be reached, as when the program ended while mounted.
bool LocklessFileSystem::mountedOver() const
{
    struct stat now{};
    return ::stat(QFile::encodeName(mPath).constData(), &now) != 0 || now.st_dev != mDevice;
}
