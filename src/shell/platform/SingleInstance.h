#pragma once
// One running copy of the program per user. The first copy holds a lock and
// listens on a local socket; a later launch hands its documents to it, so
// that two copies never write one preferences file.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    SingleInstance();

    // True when no other copy runs: this one now listens for the documents
    // of later launches. False when another copy holds the lock.
    bool becomeFirst();
    // Sends the documents' absolute paths to the copy that runs; True when
    // it took them.
    bool handOver(const QStringList &paths);

    // The lock and the socket, in the user's runtime folder, named after
    // the program's identifier and the user.
    static QString lockPath();
    static QString serverName();

    // The longest message a later launch may send: more is dropped.
    static constexpr qint64 MaxMessageBytes = 64 * 1024;

signals:
    // A later launch handed this document over.
    void documentReceived(const QString &path);
    // A later launch has handed over its documents, if any, and ended.
    void launched();

private:
    void takeConnection();

    QLockFile mLock;
    QLocalServer mServer;
};
