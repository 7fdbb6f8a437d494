#include "UrlRecorder.h"

#include <QDesktopServices>
#include <QTcpServer>

namespace {

const QStringList Schemes{QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("mailto"),
                          QStringLiteral("file"), QStringLiteral("ftp")};

} // namespace

UrlRecorder::UrlRecorder()
{
    for (const QString &scheme : Schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlRecorder::~UrlRecorder()
{
    for (const QString &scheme : Schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

QStringList UrlRecorder::addresses() const
{
    QStringList texts;
    for (const QUrl &url : opened)
        texts << url.toString();
    return texts;
}

void UrlRecorder::open(const QUrl &url)
{
    opened << url;
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
