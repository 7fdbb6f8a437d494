#pragma once
// The program's own data folder, which holds the preferences file.
#include <QString>

namespace Fncts {

// The preferences file inside the data folder.
inline constexpr char PrefsFileName[] = "Kolvenda Prefs.txt";

// The data folder's name: the program's identifier and " Datas".
QString DataFolderName();

// Finds the data folder in the user's data location or makes it, first moving
// into place what older versions kept in the user's configuration folder (a
// folder "Kolvenda", or else a preferences file), and keeps it in
// DossierPref. False when there is no usable data folder afterwards: start-up
// cannot go on. A step that fails (the user's data location included) is
// reported with three beeps and a developer message, and leaves DossierPref
// none.
bool DefDossAppDataPref();

} // namespace Fncts
