/*
 * Fixed addresses are literals joined at compile time; the mail link alone is assembled from
 * arguments.
 */
#include "AboutLinks.h"

namespace AboutLinks {

QString makersSite()
{
    return QStringLiteral(KOLVENDA_WEB_HOST);
}

QString authorsMail()
{
    return QStringLiteral("contact@kolvenda.org");
}

QUrl faqPage()
{
    return QUrl(QStringLiteral(KOLVENDA_WEB_HOST "/Ombrik/PgAide/Kolvenda_FAQ.html"));
}

QUrl buildToolSite()
{
    return QUrl(QStringLiteral("https://www.qt.io"));
}

QUrl mailTo(const QString &address, const QString &subject)
{
    // Encoding turns "&" into %26 and "?" into %3F, so the subject stays one field of the link.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(address) + "?Subject="
        + QUrl::toPercentEncoding(subject);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace AboutLinks
