#include "SmallFileSystem.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace {

// Set for the program started again inside its own mount namespace: only
// there is a file system ever mounted.
constexpr char InsideVariable[] = "KOLVENDA_PRIVATE_MOUNTS";

} // namespace

void enterPrivateMountNamespace(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(InsideVariable) || ::geteuid() != 0)
        return;
    if (std::system("unshare --mount --propagation private true >/dev/null 2>&1") != 0)
        return;
    std::vector<char *> arguments{const_cast<char *>("unshare"), const_cast<char *>("--mount"),
                                  const_cast<char *>("--propagation"), const_cast<char *>("private"),
                                  const_cast<char *>("--")};
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    ::setenv(InsideVariable, "1", 1);
    ::execvp("unshare", arguments.data());
    ::unsetenv(InsideVariable);
}

QString privateMountFailure(const QString &what)
{
    if (::geteuid() != 0)
        return QStringLiteral("mounting ") + what + QStringLiteral(" needs root");
    if (!qEnvironmentVariableIsSet(InsideVariable))
        return QStringLiteral("no private mount namespace: unshare --mount does not work here");
    return {};
}

SmallFileSystem::SmallFileSystem(const QString &mountPoint, qint64 bytes)
    : mPath(mountPoint.isEmpty() ? mOwnFolder.path() : mountPoint)
{
    mFailure = privateMountFailure(QStringLiteral("a small file system"));
    if (!mFailure.isEmpty())
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(mPath).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
        != 0)
        mFailure = QStringLiteral("mounting a tmpfs failed: ") + QString::fromLocal8Bit(std::strerror(errno));
}

SmallFileSystem::~SmallFileSystem()
{
    if (mFailure.isEmpty())
        ::umount2(QFile::encodeName(mPath).constData(), MNT_DETACH);
}

bool SmallFileSystem::fill(qint64 room)
{
    const QByteArray path = QFile::encodeName(QDir(mPath).filePath(QString::fromLatin1(Filler)));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    qint64 size = 0;
    for (;;) {
        const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
        if (written <= 0)
            break;
        size += written;
    }
    const bool full = errno == ENOSPC;
    const bool freed = room == 0 || ::ftruncate(fd, size - room) == 0;
    return ::close(fd) == 0 && full && freed;
}

bool SmallFileSystem::makeReadOnly()
{
    return mFailure.isEmpty()
           && ::mount(nullptr, QFile::encodeName(mPath).constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                      nullptr)
                  == 0;
}
