#include "Localisation.h"
#include "Seams.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QString lookUp(const char *key, const char *storedDefault)
{
    const QString found = QCoreApplication::translate("Localisation", key);
    if (found != QLatin1String(key))
        return found;
    // The stored default begins with its "‡" marker, which is never shown.
    return QString::fromUtf8(storedDefault).mid(1);
}

} // namespace

namespace Localisation {

#define KOLVENDA_DEFINE_TEXT(key, text) \
    QString key() { return lookUp(#key, text); }
KOLVENDA_LOCALISATION(KOLVENDA_DEFINE_TEXT)
#undef KOLVENDA_DEFINE_TEXT

QTranslator *InstallTranslation(const QLocale &locale)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, QStringLiteral("kolvenda"), QStringLiteral("_"),
                         Seams::resourceFolder() + QStringLiteral("/translations"))
        && QCoreApplication::installTranslator(translator)) {
        // "kolvenda_de_AT.qm" speaks "de_AT"; Qt's own goes with it.
        InstallQtTranslation(QFileInfo(translator->filePath()).completeBaseName().mid(9), translator);
        return translator;
    }
    delete translator;
    // Without a translation the interface speaks its own texts' French.
    InstallQtTranslation(QStringLiteral("fr"), QCoreApplication::instance());
    return nullptr;
}

QTranslator *InstallQtTranslation(const QString &language, QObject *owner)
{
    // Only the file of Qt's widgets and dialogs: "qt_<language>" would load
    // every module's at start-up.
    auto *translator = new QTranslator(owner);
    if (translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace Localisation
