#pragma once
// Interface texts, one function per key. Each asks the installed translators
// anew (context "Localisation", the key's name as source text) and falls back
// to the French default.
#include "LocalisationTexts.h"
#include <QLocale>
#include <QString>

class QTranslator;

namespace Localisation {

#define KOLVENDA_DECLARE_TEXT(key, text) QString key();
KOLVENDA_LOCALISATION(KOLVENDA_DECLARE_TEXT)
#undef KOLVENDA_DECLARE_TEXT

// Installs the translation "kolvenda_<language>.qm" of the first of the
// locale's languages found in the resource folder's "translations" folder.
// Returns the installed translator (owned by the application), or null when
// none was found.
QTranslator *InstallTranslation(const QLocale &locale = QLocale());

} // namespace Localisation
