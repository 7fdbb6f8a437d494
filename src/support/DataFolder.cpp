#include "DataFolder.h"
#include "Ticks.h"
#include "FileItems.h"
#include "Globals.h"
#include "MsgBox.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Fncts {

namespace {

// The folder in which older versions kept their data.
constexpr char OldFolderName[] = "Kolvenda";

// A step of the set-up that the system refused; what was done before stays.
struct Refused
{
};

void require(bool done)
{
    if (!done)
        throw Refused{};
}

void createFolder(const QFileInfo &folder)
{
    require(QDir().mkdir(folder.absoluteFilePath()));
}

// Moves the item into the folder, or gives it a new name in its own folder.
void moveTo(const QFileInfo &item, const QFileInfo &folder, const QString &name)
{
    require(QFile::rename(item.absoluteFilePath(), QDir(folder.absoluteFilePath()).filePath(name)));
}

// The user's data or configuration location. XDG asks a program that writes
// there to make the base folder when it is missing, as it is for a new user:
// one that cannot be made is a folder of ours that cannot be made.
QFileInfo userFolder(QStandardPaths::StandardLocation location, bool makeWhenMissing)
{
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty())
        return {};
    if (makeWhenMissing)
        require(QDir().mkpath(path));
    return QFileInfo(path);
}

bool exists(const QFileInfo &item)
{
    return QFileInfo::exists(item.absoluteFilePath());
}

// The steps that may find, move or make the data folder; True once
// DossierPref names it.
bool setUp()
{
    const QFileInfo support = userFolder(QStandardPaths::GenericDataLocation, true);
    if (!PasNil_Existe_Alias(support, true) || !IsDoss_f(support)) {
        DossierPref = QFileInfo();
        return false;
    }
    DossierPref = Child_f(support, DataFolderName(), true);
    if (PasNil_Existe_Alias(DossierPref, false)) {
        // Something of that name that is no folder belongs to the user and
        // cannot hold our files: the data folder cannot be made.
        require(IsDoss_f(DossierPref));
        return PasNil_Existe_Alias(DossierPref, true);
    }

    const QFileInfo preferences = userFolder(QStandardPaths::GenericConfigLocation, false);
    if (!PasNil_Existe_Alias(preferences, true)) {
        createFolder(DossierPref);
    } else if (const QFileInfo oldFolder = Child_f(preferences, QString::fromLatin1(OldFolderName), true); IsDoss_f(oldFolder)) {
        moveTo(oldFolder, support, oldFolder.fileName());
        const QFileInfo moved = Child_f(support, QString::fromLatin1(OldFolderName), true);
        if (exists(moved))
            moveTo(moved, support, DataFolderName());
        if (!exists(DossierPref))
            createFolder(DossierPref);
    } else {
        createFolder(DossierPref);
        const QFileInfo oldPrefs = Child_f(preferences, QString::fromLatin1(PrefsFileName), true);
        if (exists(oldPrefs) && exists(DossierPref))
            moveTo(oldPrefs, DossierPref, QString::fromLatin1(PrefsFileName));
    }

    DossierPref = exists(DossierPref) ? QFileInfo(DossierPref.absoluteFilePath()) : QFileInfo();
    return PasNil_Existe_Alias(DossierPref, true);
}

} // namespace

QString DataFolderName()
{
    return QString::fromLatin1(Identifier) + QStringLiteral(" Datas");
}

bool DefDossAppDataPref()
{
    try {
        return setUp();
    } catch (const Refused &) {
        // Whatever was found or half made, there is no data folder to use.
        DossierPref = QFileInfo();
        BeepNbT(3);
        MsgBox(DevErrorText(QStringLiteral("DefDossAppDataPref, problem while creating Preferences folder!")));
        return false;
    }
}

} // namespace Fncts
