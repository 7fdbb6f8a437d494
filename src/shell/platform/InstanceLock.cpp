#include "InstanceLock.h"
#include "support/Globals.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A folder that is the user's own and that no one else can enter or list.
bool isPrivate(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0777) == 0700;
}

// The folder at `path`, not a link, checked private; its descriptor, or -1.
// The descriptor is checked to be that same folder, so that what is used
// afterwards is what was checked.
int openPrivate(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat seen {};
    if (!QDir::isAbsolutePath(path) || ::lstat(name.constData(), &seen) != 0 || !isPrivate(seen))
        return -1;
    const int fd = ::open(name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened {};
    if (fd != -1 && (::fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The program's identifier, the name of every lock and socket of ours.
QString identifier()
{
    return QString::fromLatin1(Fncts::Identifier);
}

// The folder that holds the data folder and our own.
QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Our own folder beside the data folder: made private when missing, and
// made private again when it is ours with other permissions (a umask that
// took bits away, say).
QString ownFolder()
{
    const QString parent = dataHome();
    if (parent.isEmpty())
        return {};
    // Where it cannot be made, the player is told which folder.
    QDir().mkpath(parent);
    const QString path = QDir(parent).filePath(identifier() + QStringLiteral(" Runtime"));
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name.constData(), 0700);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
        && (info.st_mode & 0777) != 0700)
        ::chmod(name.constData(), 0700);
    return path;
}

// The name of the lock in the runtime folder: the data home's place, its
// links resolved, as a digest that fits a socket's name. The program reads
// and writes its data folder by that path: a copy is found there whatever
// became of the folders themselves (ours removed and made again by a later
// launch, the data home itself restored), where their inodes would change.
QString runtimeName()
{
    const QString home = dataHome();
    const QString canonical = QFileInfo(home).canonicalFilePath();
    const QByteArray place = QFile::encodeName(canonical.isEmpty() ? QDir::cleanPath(home) : canonical);
    const QByteArray digest = QCryptographicHash::hash(place, QCryptographicHash::Sha256);
    return identifier() + QLatin1Char('.') + QString::fromLatin1(digest.first(16).toHex());
}

bool sameFolder(int a, int b)
{
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

} // namespace

InstanceLock::~InstanceLock()
{
    for (const Place &place : mPlaces) {
        if (place.lockFd != -1)
            ::close(place.lockFd);
        ::close(place.folderFd);
    }
}

bool InstanceLock::open()
{
    mFolder = ownFolder();
    if (!addPlace(mFolder, identifier()))
        return false;
    // In the runtime folder, the names are the data home's: another data
    // folder has others. Elsewhere than in a private runtime folder, our own
    // folder alone.
    addPlace(qEnvironmentVariable("XDG_RUNTIME_DIR"), runtimeName());
    return true;
}

bool InstanceLock::addPlace(const QString &folder, const QString &name)
{
    Place place;
    place.folder = folder;
    place.name = name;
    place.folderFd = openPrivate(folder);
    if (place.folderFd == -1)
        return false;
    for (const Place &other : mPlaces) {
        if (sameFolder(other.folderFd, place.folderFd)) {
            ::close(place.folderFd);
            return true;
        }
    }
    mPlaces.push_back(place);
    return true;
}

QString InstanceLock::lockPath() const
{
    return QDir::toNativeSeparators(QDir(mFolder).filePath(identifier() + QStringLiteral(".lock")));
}

QByteArray InstanceLock::pathIn(int place, const char *suffix) const
{
    const Place &in = mPlaces.at(size_t(place));
    const QString name = in.name + QLatin1String(suffix);
    const QByteArray direct = QFile::encodeName(QDir(in.folder).filePath(name));
    if (direct.size() < qsizetype(sizeof(sockaddr_un::sun_path)))
        return direct;
    return QFile::encodeName(QStringLiteral("/proc/self/fd/%1/").arg(in.folderFd) + name);
}

bool InstanceLock::openLock(Place &place)
{
    // Locking needs no right to write: on a read-only file system the file
    // already there serves.
    const QByteArray name = QFile::encodeName(place.name + QStringLiteral(".lock"));
    place.lockFd = ::openat(place.folderFd, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (place.lockFd == -1 && (errno == EROFS || errno == EACCES)) {
        const int error = errno;
        place.lockFd = ::openat(place.folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (place.lockFd == -1)
            errno = error;
    }
    return place.lockFd != -1;
}

InstanceLock::State InstanceLock::take()
{
    int ownError = 0;
    bool any = false;
    for (size_t i = 0; i < mPlaces.size(); ++i) {
        Place &place = mPlaces[i];
        if (!place.held) {
            int taken = -1;
            if (place.lockFd != -1 || openLock(place)) {
                do
                    taken = ::flock(place.lockFd, LOCK_EX | LOCK_NB);
                while (taken == -1 && errno == EINTR);
            }
            if (taken == -1 && errno == EWOULDBLOCK) {
                letGo();
                return State::Held;
            }
            place.held = taken == 0;
            if (i == 0 && !place.held)
                ownError = errno;
        }
        any = any || place.held;
    }
    if (any)
        return State::Taken;
    errno = ownError;
    return State::Failed;
}

void InstanceLock::letGo()
{
    for (Place &place : mPlaces) {
        if (place.held)
            ::flock(place.lockFd, LOCK_UN);
        place.held = false;
    }
}
