#pragma once
// Interface texts, one function per key. Each asks the installed translators
// anew (context "Localisation", the key's name as source text) and falls back
// to the French default.
#include "LocalisationTexts.h"
#include <QLocale>
#include <QString>

class QObject;
class QTranslator;

namespace Localisation {

#define KOLVENDA_DECLARE_TEXT(key, text) QString key();
KOLVENDA_LOCALISATION(KOLVENDA_DECLARE_TEXT)
#undef KOLVENDA_DECLARE_TEXT

// Installs the translation "kolvenda_<language>.qm" of the first of the
// locale's languages found in the resource folder's "translations" folder.
// Returns the installed translator (owned by the application), or null when
// none was found. Qt's own texts (the file, colour and message dialogs'
// labels and buttons) follow: Qt's translation of that language, owned by
// the returned translator, or of French, the interface's own language,
// when none was found.
QTranslator *InstallTranslation(const QLocale &locale = QLocale());

// Installs Qt's own translation of `language` ("fr", "de_AT") from Qt's
// translations folder, owned by `owner`. Null when Qt has none.
QTranslator *InstallQtTranslation(const QString &language, QObject *owner);

} // namespace Localisation
