#pragma once
// The program's whole layer over files and folders. A file item is a
// QFileInfo; one without a path stands for none; one whose path starts with
// ":" is a file of the current folder, never one of Qt's resources. An
// alias is a symbolic link.
// A volume is a mounted file system: the root one is named RootVolumeName,
// the others after their mount point.
#include <QFileInfo>
#include <QString>

namespace Fncts {

// The root file system's name in colon paths: Linux gives it none, and a
// colon path must start with a volume name to be found again.
inline constexpr char RootVolumeName[] = "Root";

// Form code of NrmStgEnc that stands for the default, Normalization Form C.
inline constexpr quint32 NrmDefault = quint32(-128);

// True for the item that stands for none.
bool IsNone_f(const QFileInfo &item);

// The folder's child of that name; with `followAlias`, where a link leads.
QFileInfo Child_f(const QFileInfo &folder, const QString &name, bool followAlias);

// Linux has no packages (folders shown as one document): always False.
bool IsPackage_f(const QFileInfo &item);

// A folder that is not a package; a link to a folder counts as a folder.
bool IsDoss_f(const QFileInfo &item);

// "." and the text after the name's last dot, or empty: for a folder when
// `noFolderExtension`, for a name without a dot and for a name that is only a
// dot and an extension (".profile").
QString Extension_f(const QFileInfo &item, bool noFolderExtension);

// The item exists (a link counts as existing even when it leads nowhere);
// with `checkAlias`, a link must also lead to an existing item.
bool PasNil_Existe_Alias(const QFileInfo &item, bool checkAlias);

// A fresh item for the same path; with `resolve`, a link is replaced by the
// item it leads to, or none when it leads nowhere.
QFileInfo GetItemMoT_f(const QFileInfo &item, bool resolve);

// The colon path of the item: its volume's name, then each folder down to the
// item, joined by ":" (a ":" inside a name becomes "/"); with
// `folderColon` a folder's path ends with ":".
QString AbsPath_f(const QFileInfo &item, bool folderColon);

// The item a colon path names, found from the volume of its first name; with
// `followAlias` a link in the last place is followed. When the folders exist
// but not the last item, an item that does not exist; none when no usable
// volume holds the folders.
QFileInfo GetFitemAbsPath(const QString &colonPath, bool followAlias);

// A name in colon-path form (`toSlash`: every ":" becomes "/", then the text
// is composed when `normalise`) or back (every "/" becomes ":").
QString Naff(const QString &name, bool toSlash, bool normalise);

// The text in a Unicode normalization form: 0 D, 1 KD, 2 C, 3 KC,
// NrmDefault C; any other code leaves it unchanged.
QString NrmStgEnc(const QString &text, quint32 form);

// A path given from the current folder (a command line's), from the root.
// A path that starts with ":" names a file there: Qt takes it for one of its
// resources, more of them in each version, and a file item never is one.
QString FromCurrentFolder(const QString &path);

// The folder that holds the program (in the build tree and once installed).
QFileInfo RetDossCetApp();

// Deletes a file, or a folder with all it holds; links are deleted, never
// followed. Returns True when something is left or a delete was refused.
// With `stopOnError`, a refusal sets ArretUrg and later calls with the flag
// delete nothing and answer True.
bool RemoveFileOrFolder(const QFileInfo &item, bool stopOnError);

} // namespace Fncts
