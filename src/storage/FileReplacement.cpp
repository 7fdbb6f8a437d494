#include "FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TemporaryLetters = 6;
constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int LetterCount = int(sizeof Letters) - 1;
// The writer's temporary names: hidden, and short whatever the name of the
// file written, which may already be as long as a name can be.
constexpr QLatin1StringView TemporaryPrefix(".kolvenda-");
// Names already taken are passed over; this many in a row means something
// else is wrong.
constexpr int NameTries = 64;

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Whether `name` ends in the random letters, from `at`.
bool endsInLetters(const QString &name, qsizetype at)
{
    if (name.size() != at + TemporaryLetters)
        return false;
    for (qsizetype i = at; i < name.size(); ++i)
        if (!isAsciiLetter(name.at(i)))
            return false;
    return true;
}

// Names, not the game's chance: the generator of the game's seam stays
// untouched.
QString temporaryPath(const QString &target)
{
    QString name = TemporaryPrefix;
    for (int i = 0; i < TemporaryLetters; ++i)
        name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(LetterCount)]);
    return QFileInfo(target).dir().filePath(name);
}

// The file a write replaces, its place and, for a file, its permissions.
struct Target
{
    FileReplacement::Place place = FileReplacement::Place::Free;
    QString path;
    mode_t mode = 0;
};

Target targetOf(const QString &path)
{
    using FileReplacement::Place;
    struct stat own;
    // Whatever cannot be seen is left to the write, which then fails or
    // makes the file.
    if (::lstat(QFile::encodeName(path).constData(), &own) != 0)
        return {Place::Free, path};
    if (S_ISREG(own.st_mode))
        return {Place::File, path, own.st_mode};
    if (!S_ISLNK(own.st_mode))
        return {Place::Refused, path};
    // Links are followed to their end, which must be a regular file.
    const QString end = QFileInfo(path).canonicalFilePath();
    struct stat target;
    if (end.isEmpty() || ::stat(QFile::encodeName(end).constData(), &target) != 0 || !S_ISREG(target.st_mode))
        return {Place::Refused, path};
    return {Place::File, end, target.st_mode};
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// The data on the disk before the rename: a rename that reaches the disk
// before the data would leave an empty file after a crash. A file system
// that offers no sync has nothing to wait for.
bool syncData(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno == EINVAL)
            return true;
        if (errno != EINTR)
            return false;
    }
    return true;
}

// The rename on the disk too. The new file is in place whatever this
// answers: a failure here is not a failed write.
void syncFolder(const QString &filePath)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(filePath).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

namespace FileReplacement {

Place placeOf(const QString &path)
{
    return targetOf(path).place;
}

bool replace(const QString &path, const QByteArray &bytes)
{
    const Target target = targetOf(path);
    if (target.place == Place::Refused) {
        errno = EEXIST;
        return false;
    }
    const bool replacing = target.place == Place::File;

    QByteArray temporary;
    int fd = -1;
    for (int i = 0; i < NameTries && fd < 0; ++i) {
        temporary = QFile::encodeName(temporaryPath(target.path));
        // A new file gets the permissions the user's mask leaves; a replaced
        // one is private until it has the old file's.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    replacing ? S_IRUSR | S_IWUSR : 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    // The old file's permissions, a read-only one's included: the write goes
    // through the descriptor already open, and the old file itself is never
    // opened, so its own permissions never stop the replacement.
    bool whole = (!replacing || ::fchmod(fd, target.mode & 0777) == 0) && writeAll(fd, bytes) && syncData(fd);
    // A network file system may report a failed write only at the close.
    whole = ::close(fd) == 0 && whole;
    if (whole && ::rename(temporary.constData(), QFile::encodeName(target.path).constData()) == 0) {
        syncFolder(target.path);
        return true;
    }
    const int error = errno;
    ::unlink(temporary.constData());
    errno = error;
    return false;
}

bool isTemporaryName(const QString &name, const QString &fileName)
{
    if (name.startsWith(TemporaryPrefix))
        return endsInLetters(name, TemporaryPrefix.size());
    return name.startsWith(fileName) && name.size() > fileName.size() && name.at(fileName.size()) == u'.'
           && endsInLetters(name, fileName.size() + 1);
}

void removeLeftovers(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!isTemporaryName(name, fileName))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat own;
        if (::lstat(path.constData(), &own) == 0 && S_ISREG(own.st_mode))
            ::unlink(path.constData());
    }
}

} // namespace FileReplacement
