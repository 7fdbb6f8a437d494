/*
 * Each text builds on the one before it: the stamp ends the build information, which the mail
 * subject puts after its prefix.
 */
#include "BuildInformation.h"
#include "BuildStamp.h"
#include "support/Conversions.h"

#include <QCoreApplication>

QString buildStamp()
{
    return QString::fromUtf8(KOLVENDA_BUILD_STAMP);
}

QString buildInformation()
{
    // The application's version must be set before this call.
    return QStringLiteral("Kolvenda v.") + QCoreApplication::applicationVersion() + QStringLiteral(" built for ")
        + Fncts::TypeCompil(QStringLiteral(" with ")) + QStringLiteral(" on ") + buildStamp();
}

QString mailSubject()
{
    return QStringLiteral("About ") + buildInformation();
}
