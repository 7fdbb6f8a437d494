#pragma once
// The program's modules: libraries of its own that bring in a large part
// of Qt (and what Qt brings) only when they are first needed, such as the
// sound effects' at the first sound and the network's at the first update
// check.
#include <QString>

namespace Modules {

// The file of a module named `fileName` for a program in `programFolder`:
// beside it in the build tree, in the installation's library folder
// otherwise.
QString fileOf(const QString &programFolder, const QString &fileName);

// The entry `symbol` of the running program's module `fileName`, loaded at
// the first call and kept until the program ends; null, with a developer's
// warning on the standard error, when it cannot be loaded.
void *entry(const QString &fileName, const char *symbol);

// The same, as the function type it has.
template<typename Function>
Function entryAs(const QString &fileName, const char *symbol)
{
    return reinterpret_cast<Function>(entry(fileName, symbol));
}

} // namespace Modules
