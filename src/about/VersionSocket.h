#pragma once
// The socket that fetches the version file, made by the network module (a
// library of its own, loaded at the first update check): the program does
// not link Qt Network, whose libraries (Kerberos, the proxy resolver, TLS)
// would otherwise be mapped at every start. The module drives a QSslSocket
// and calls the handlers from its signals.
#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

class VersionSocket
{
public:
    struct Handlers
    {
        // Connected, and encrypted for TLS: the request may be written.
        std::function<void()> ready;
        std::function<void()> readyRead;
        std::function<void()> disconnected;
        std::function<void()> failed;
    };

    // Lets the socket go, its handlers silenced, later (this may run
    // inside one of them).
    virtual ~VersionSocket() = default;

    // Starts connecting to a host; with TLS, encrypted.
    virtual void connectTo(const QString &host, quint16 port, bool tls) = 0;
    virtual void write(const QByteArray &bytes) = 0;
    virtual QByteArray read(qint64 maxBytes) = 0;
    virtual qint64 bytesAvailable() const = 0;
    // The last error, under the numbers of QNetworkReply::NetworkError,
    // with its text.
    virtual int error() const = 0;
    virtual QString errorString() const = 0;
    // The server closed the connection while it was still open on our side:
    // what it sent before is still to be read.
    virtual bool closedByServer() const = 0;
};

// A socket that never holds more than `readBufferBytes` read from the
// system, owned by `parent`.
using VersionSocketMaker = VersionSocket *(*)(QObject *parent, qint64 readBufferBytes,
                                              VersionSocket::Handlers handlers);

inline constexpr char versionSocketMakerName[] = "kolvendaVersionSocket";
