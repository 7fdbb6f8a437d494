#include "FileItems.h"
#include "Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStorageInfo>

namespace Fncts {

namespace {

struct Volume
{
    QString name;
    QString root;
};

// The mounted file systems a colon path may start from, the root first. A
// hidden or unreadable mount is left out: a colon path then goes through it
// from the root, which the system crosses on its own.
QList<Volume> usableVolumes()
{
    QList<Volume> volumes{{QString::fromLatin1(RootVolumeName), QStringLiteral("/")}};
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        const QString root = QDir::cleanPath(storage.rootPath());
        if (root == QLatin1String("/") || !storage.isValid() || !storage.isReady())
            continue;
        const QFileInfo mountPoint(root);
        if (mountPoint.isHidden() || !mountPoint.isReadable())
            continue;
        volumes.append({mountPoint.fileName(), root});
    }
    return volumes;
}

const Volume *volumeAt(const QList<Volume> &volumes, const QString &path)
{
    for (const Volume &volume : volumes)
        if (volume.root == path)
            return &volume;
    return nullptr;
}

QString cleanAbsolute(const QFileInfo &item)
{
    const QString path = item.filePath();
    return QDir::cleanPath(path.startsWith(QLatin1Char(':')) ? FromCurrentFolder(path) : item.absoluteFilePath());
}

// The item itself is there, whether or not a link leads anywhere.
bool existsItself(const QFileInfo &item)
{
    return item.exists() || item.isSymLink();
}

// Where a link leads: the final item, or the link's own target when the
// chain ends nowhere (an item that does not exist).
QFileInfo resolved(const QFileInfo &item)
{
    if (!item.isSymLink())
        return item;
    const QString canonical = item.canonicalFilePath();
    return QFileInfo(canonical.isEmpty() ? item.symLinkTarget() : canonical);
}

// Deletes one file or link (never what it leads to); True when it is gone.
bool removeOne(const QString &path)
{
    return QFile::remove(path) || !existsItself(QFileInfo(path));
}

bool refused(bool stopOnError)
{
    if (stopOnError)
        ArretUrg = true;
    return true;
}

} // namespace

bool IsNone_f(const QFileInfo &item)
{
    return item.filePath().isEmpty();
}

QFileInfo Child_f(const QFileInfo &folder, const QString &name, bool followAlias)
{
    const QString folderPath = cleanAbsolute(folder);
    QFileInfo child(folderPath == QLatin1String("/") ? folderPath + name : folderPath + QLatin1Char('/') + name);
    if (!existsItself(child)) {
        // Linux keeps names as they were written: one stored decomposed is
        // found by its composed form, the form colon paths hold.
        const QString composed = name.normalized(QString::NormalizationForm_C);
        const QStringList entries = QDir(folderPath).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries)
            if (entry.normalized(QString::NormalizationForm_C) == composed) {
                child = QFileInfo(QDir(folderPath).filePath(entry));
                break;
            }
    }
    return followAlias ? resolved(child) : child;
}

bool IsPackage_f(const QFileInfo &)
{
    return false;
}

bool IsDoss_f(const QFileInfo &item)
{
    return QFileInfo(cleanAbsolute(item)).isDir() && !IsPackage_f(item);
}

QString Extension_f(const QFileInfo &item, bool noFolderExtension)
{
    if (noFolderExtension && IsDoss_f(item))
        return {};
    const QFileInfo file(cleanAbsolute(item));
    const QString extension = file.suffix();
    if (extension.isEmpty())
        return {};
    const QString dotted = QLatin1Char('.') + extension;
    if (dotted.compare(file.fileName(), Qt::CaseInsensitive) == 0)
        return {};
    return dotted;
}

bool PasNil_Existe_Alias(const QFileInfo &item, bool checkAlias)
{
    if (IsNone_f(item))
        return false;
    const QFileInfo fresh(cleanAbsolute(item));
    if (!existsItself(fresh))
        return false;
    if (checkAlias && fresh.isSymLink())
        return !IsNone_f(GetItemMoT_f(fresh, true));
    return true;
}

QFileInfo GetItemMoT_f(const QFileInfo &item, bool resolve)
{
    if (IsNone_f(item))
        return {};
    const QString path = cleanAbsolute(item);
    const QFileInfo fresh(path);
    if (path == QLatin1String("/"))
        return fresh.exists() ? fresh : QFileInfo();
    if (!resolve || !fresh.isSymLink())
        return fresh;
    const QFileInfo target = resolved(fresh);
    if (!target.exists() || cleanAbsolute(target) == path)
        return {};
    return target;
}

QString AbsPath_f(const QFileInfo &item, bool folderColon)
{
    const QList<Volume> volumes = usableVolumes();
    auto nameOf = [&](const QString &path) {
        const Volume *volume = volumeAt(volumes, path);
        return Naff(volume ? volume->name : QFileInfo(path).fileName(), true, true);
    };
    QString path = cleanAbsolute(item);
    QString colonPath = nameOf(path);
    if (folderColon && QFileInfo(path).isDir())
        colonPath += QLatin1Char(':');
    // The walk also ends at an item that is its own parent (a relative path
    // once the current folder is gone) and at a parent without a name.
    while (!volumeAt(volumes, path)) {
        const QString parent = QDir::cleanPath(QFileInfo(path).absolutePath());
        if (parent == path)
            break;
        const QString name = nameOf(parent);
        if (name.isEmpty())
            break;
        colonPath.prepend(name + QLatin1Char(':'));
        path = parent;
    }
    return colonPath;
}

QFileInfo GetFitemAbsPath(const QString &colonPath, bool followAlias)
{
    QString text = colonPath;
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    QStringList names = NrmStgEnc(text, NrmDefault).split(QLatin1Char(':'));
    for (QString &name : names)
        name.replace(QLatin1Char('/'), QLatin1Char(':'));
    if (names.first().isEmpty())
        return {};
    const qsizetype last = names.size() - 1;

    QFileInfo chosen;
    QFileInfo fallback;
    for (const Volume &volume : usableVolumes()) {
        if (NrmStgEnc(volume.name, NrmDefault).compare(names.first(), Qt::CaseInsensitive) != 0)
            continue;
        QFileInfo folder(volume.root);
        bool walked = true;
        for (qsizetype i = 1; i < last && walked; ++i) {
            walked = !names[i].isEmpty();
            if (walked) {
                folder = Child_f(folder, names[i], false);
                walked = folder.exists();
            }
        }
        if (!walked)
            continue;
        if (last == 0) {
            chosen = folder;
            break;
        }
        if (names[last].isEmpty())
            continue;
        const QFileInfo found = Child_f(folder, names[last], false);
        if (existsItself(found)) {
            chosen = found;
            break;
        }
        if (IsNone_f(fallback))
            fallback = found;
    }
    const QFileInfo item = IsNone_f(chosen) ? fallback : chosen;
    return followAlias && !IsNone_f(item) && last > 0 ? resolved(item) : item;
}

QString Naff(const QString &name, bool toSlash, bool normalise)
{
    QString text = name;
    if (!toSlash)
        return text.replace(QLatin1Char('/'), QLatin1Char(':'));
    text.replace(QLatin1Char(':'), QLatin1Char('/'));
    return normalise ? NrmStgEnc(text, NrmDefault) : text;
}

QString NrmStgEnc(const QString &text, quint32 form)
{
    if (text.isEmpty())
        return text;
    switch (form) {
    case 0:
        return text.normalized(QString::NormalizationForm_D);
    case 1:
        return text.normalized(QString::NormalizationForm_KD);
    case 2:
    case NrmDefault:
        return text.normalized(QString::NormalizationForm_C);
    case 3:
        return text.normalized(QString::NormalizationForm_KC);
    default:
        return text;
    }
}

QString FromCurrentFolder(const QString &path)
{
    if (!path.startsWith(QLatin1Char(':')))
        return QDir::current().absoluteFilePath(path);
    const QString folder = QDir::currentPath();
    return folder.endsWith(QLatin1Char('/')) ? folder + path : folder + QLatin1Char('/') + path;
}

QFileInfo RetDossCetApp()
{
    return QFileInfo(QCoreApplication::applicationDirPath());
}

bool RemoveFileOrFolder(const QFileInfo &item, bool stopOnError)
{
    if (stopOnError && ArretUrg)
        return true;
    const QString path = cleanAbsolute(item);
    const QFileInfo self(path);
    if (!self.isDir() || self.isSymLink())
        return removeOne(path) ? false : refused(stopOnError);

    QList<QFileInfo> files;
    QList<QFileInfo> folders;
    const QFileInfoList children = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &child : children)
        (child.isDir() && !child.isSymLink() ? folders : files).append(child);
    for (const QFileInfo &file : files)
        if (!removeOne(file.filePath()))
            return refused(stopOnError);
    bool left = false;
    for (const QFileInfo &folder : folders)
        left = RemoveFileOrFolder(folder, stopOnError) || left;
    if (!QDir().rmdir(path) && existsItself(QFileInfo(path)))
        return refused(stopOnError);
    return left;
}

} // namespace Fncts
