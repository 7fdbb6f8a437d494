#pragma once
// Replacing one of our files (the preferences file, a saved game) all at
// once. The new text goes to a temporary file beside the old one, is synced
// to the disk, and only then takes the old file's name: until then the old
// file stays whole, and a failure anywhere (a full disk included) leaves it
// as it was, with no temporary file left behind.
#include <QByteArray>
#include <QString>

namespace FileReplacement {

// What stands at the place of a file to write.
enum class Place {
    Free,    // nothing that can be seen
    File,    // a regular file, or links that end at one
    Refused, // anything else: a folder, a device, a fifo, a socket, or links
             // that end at one of these, nowhere or in a loop
};

Place placeOf(const QString &path);

// Only a regular file is replaced: whatever else stands there belongs to
// the player or to the system and is never written through or removed.
inline bool canReplace(const QString &path)
{
    return placeOf(path) != Place::Refused;
}

// Writes `bytes` as the file at `path`, or, where links lead from `path` to
// a regular file, as that file (the links stay). A replaced file keeps its
// permissions, a read-only one included as long as its folder may be
// written; a new one gets those the user's file-creation mask leaves. False
// when the place is refused (errno EEXIST) or anything failed (errno saying
// what).
bool replace(const QString &path, const QByteArray &bytes);

// Whether `name` is a temporary name the writer gives while it replaces a
// file: ".kolvenda-" and six ASCII letters; or, for the file named
// `fileName`, the name earlier versions gave: that name, a dot and six ASCII
// letters (the form of Qt's QSaveFile).
bool isTemporaryName(const QString &name, const QString &fileName);

// Removes from `folder` the regular files of a temporary name, of
// `fileName` for the earlier form: writes that never ended, the program
// having been killed. Nothing else is touched.
void removeLeftovers(const QString &folder, const QString &fileName);

} // namespace FileReplacement
