/*
 * Moves the process's environment into a temporary folder and inspects the files made there.
 * Places saves five variables, points them at subfolders and puts them back when destroyed; its
 * lock and socket paths follow from the data folder, not the runtime one. The environment is
 * shared by the whole process, so objects whose lives overlap must be destroyed in reverse order.
 */
#include "CopyPlaces.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The destructor pairs these with mSaved by index, so both must keep the same order.
constexpr const char *Names[] = {"XDG_RUNTIME_DIR", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR"};

} // namespace

Places::Places()
{
    for (const char *sub : {"home", "run", "data", "config", "tmp"})
        QDir(mBase.path()).mkpath(QString::fromLatin1(sub));
    ::chmod(QFile::encodeName(path("run")).constData(), 0700);
    // Must run before the first variable is set. An unset variable is kept as nullopt, apart from
    // one set to nothing, so that each returns to what it was.
    for (const char *name : Names)
        mSaved << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    setRuntime(path("run"));
    qputenv("HOME", QFile::encodeName(path("home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
    qputenv("TMPDIR", QFile::encodeName(path("tmp")));
}

Places::~Places()
{
    for (int i = 0; i < int(std::size(Names)); ++i) {
        if (mSaved.at(i))
            qputenv(Names[i], *mSaved.at(i));
        else
            qunsetenv(Names[i]);
    }
}

QString Places::ownFolder() const
{
    return QDir(path("data")).filePath(CopyNames::OwnFolder);
}

QByteArray Places::socketPath() const
{
    return QFile::encodeName(QDir(ownFolder()).filePath(CopyNames::Socket));
}

QByteArray Places::lockPath() const
{
    return QFile::encodeName(QDir(ownFolder()).filePath(CopyNames::Lock));
}

void Places::setRuntime(const QString &folder)
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

int Places::holdLock() const
{
    const QString own = ownFolder();
    // The chmod also covers a folder that already existed or was made with wider rights under the
    // umask.
    if (!QDir().mkpath(own) || ::chmod(QFile::encodeName(own).constData(), 0700) != 0)
        return -1;
    return takeLockAt(lockPath());
}

int takeLockAt(const QByteArray &path)
{
    // The caller owns the descriptor, and closing it frees the lock. A second open in the same
    // process is refused as well, since flock ties the lock to the open file.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd != -1 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

Entry entryAt(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    // A st_mode of 040700 is split into type 040000 and mode 0700.
    return {true, S_ISLNK(info.st_mode), mode_t(info.st_mode & S_IFMT), mode_t(info.st_mode & 07777), info.st_uid};
}

bool isPrivateFolder(const QString &path)
{
    // A link to a private folder does not pass, because lstat reports the link itself.
    const Entry e = entryAt(path);
    return e.exists && e.type == S_IFDIR && e.mode == 0700 && e.owner == geteuid();
}

QStringList entriesOf(const QString &folder)
{
    // System is needed for sockets to be listed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

uid_t nobody()
{
    const passwd *user = ::getpwnam("nobody");
    return user ? user->pw_uid : 65534;
}

QString runtimeName(const QString &dataHome)
{
    // Links are resolved first, so two spellings of one folder give the same name. The first 16
    // bytes of the hash become 32 hex digits.
    const QByteArray place = QFile::encodeName(QFileInfo(dataHome).canonicalFilePath());
    return QStringLiteral("org.kolvenda.Kolvenda.")
           + QString::fromLatin1(QCryptographicHash::hash(place, QCryptographicHash::Sha256).first(16).toHex());
}

QStringList detailsOf(const QList<LaunchNotice> &notices)
{
    QStringList details;
    for (const LaunchNotice &notice : notices)
        details << notice.detail;
    return details;
}
