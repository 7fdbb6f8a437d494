#include "AppSettings.h"

#include <QtGlobal>

namespace {

AppSettings *current = nullptr;

} // namespace

AppSettings::AppSettings()
{
    Q_ASSERT(!current);
    current = this;
}

AppSettings::~AppSettings()
{
    if (current == this)
        current = nullptr;
}

AppSettings &appSettings()
{
    Q_ASSERT(current);
    return *current;
}
