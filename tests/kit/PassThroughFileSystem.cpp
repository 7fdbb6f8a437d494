#include "PassThroughFileSystem.h"
#include "SmallFileSystem.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for the program to start and mount on a busy machine.
constexpr int MountTime = 10000;

} // namespace

PassThroughFileSystem::PassThroughFileSystem(const QString &mountPoint, PassThroughOptions options)
    : mPath(mountPoint)
{
    const QString program = QStringLiteral(KOLVENDA_PASSTHROUGH_FS);
    struct stat before{};
    mFailure = privateMountFailure(QStringLiteral("a pass-through file system"));
    if (!mFailure.isEmpty())
        return;
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        mFailure = QStringLiteral("no /dev/fuse here: ") + QString::fromLocal8Bit(std::strerror(errno));
    else if (program.isEmpty())
        mFailure = QStringLiteral("passthrough_fs was not built: libfuse 3 was missing");
    else if (!QFileInfo(program).isExecutable())
        mFailure = QStringLiteral("passthrough_fs was not built: no ") + program;
    else if (!mBacking.isValid())
        mFailure = QStringLiteral("no backing folder: ") + mBacking.errorString();
    else if (::stat(QFile::encodeName(mPath).constData(), &before) != 0)
        mFailure = QStringLiteral("no mount point ") + mPath + QStringLiteral(": ")
                   + QString::fromLocal8Bit(std::strerror(errno));
    if (!mFailure.isEmpty())
        return;
    mDevice = before.st_dev;

    QStringList arguments;
    if (options.locksWork)
        arguments << QStringLiteral("--locks");
    if (options.fsyncMs > 0)
        arguments << QStringLiteral("--fsync-ms") << QString::number(options.fsyncMs);
    mProgram.start(program, arguments << mBacking.path() << mPath);
    mStarted = true;
    if (!mProgram.waitForStarted()) {
        mFailure = QStringLiteral("passthrough_fs did not start: ") + mProgram.errorString();
        return;
    }
    // Mounted once the folder is on another device; the wait for the
    // program's end paces the polling.
    const QDeadlineTimer deadline(MountTime);
    while (!mountedOver()) {
        if (mProgram.waitForFinished(20)) {
            mFailure = QStringLiteral("passthrough_fs ended before mounting, status %1: %2")
                           .arg(mProgram.exitCode())
                           .arg(QString::fromLocal8Bit(mProgram.readAllStandardError()).trimmed());
            return;
        }
        if (deadline.hasExpired()) {
            mFailure = QStringLiteral("passthrough_fs did not mount in %1 s").arg(MountTime / 1000);
            return;
        }
    }
}

PassThroughFileSystem::~PassThroughFileSystem()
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

bool PassThroughFileSystem::setLocksWork(bool work)
{
    if (!mFailure.isEmpty())
        return false;
    ::kill(pid_t(mProgram.processId()), work ? SIGUSR2 : SIGUSR1);
    const QByteArray told = work ? "locks work\n" : "locks fail\n";
    const QDeadlineTimer deadline(MountTime);
    while (!mProgram.canReadLine()) {
        if (deadline.hasExpired() || !mProgram.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return mProgram.readLine() == told;
}

// Whether something is mounted on the folder: it is on another device, or
// cannot be reached, as when the program ended while mounted.
bool PassThroughFileSystem::mountedOver() const
{
    struct stat now{};
    return ::stat(QFile::encodeName(mPath).constData(), &now) != 0 || now.st_dev != mDevice;
}
