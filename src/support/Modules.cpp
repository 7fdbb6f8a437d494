#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace Modules {

QString fileOf(const QString &programFolder, const QString &fileName)
{
    const QDir program(programFolder);
    if (program.exists(fileName))
        return program.filePath(fileName);
    return QDir::cleanPath(program.filePath(QStringLiteral(KOLVENDA_INSTALLED_MODULES "/") + fileName));
}

void *entry(const QString &fileName, const char *symbol)
{
    // QLibrary loads a library once however many objects name it, and
    // never unloads it when they go: what a module made lives until the
    // application object goes.
    QLibrary module(fileOf(QCoreApplication::applicationDirPath(), fileName));
    void *found = reinterpret_cast<void *>(module.resolve(symbol));
    if (!found)
        qWarning("Module %s: %s", qPrintable(fileName), qPrintable(module.errorString()));
    return found;
}

} // namespace Modules
