#pragma once
// One running copy of the program per user. The first copy holds a lock and
// listens on a local socket, both in a folder that only the user can enter;
// a later launch hands its documents to it, so that two copies never write
// one preferences file.
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <memory>

class QSocketNotifier;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // What a launch is: the first copy, a later launch while another copy
    // holds the lock, or refused (no private place for the lock: the player
    // has been told).
    enum class Launch { First, Later, Refused };

    SingleInstance();
    ~SingleInstance() override;

    // Finds the private folder and takes the lock. The first copy then
    // listens for the documents of later launches; a failure to listen is
    // told once and the copy goes on, since it holds the lock.
    Launch start();
    // For a later launch: sends the documents' absolute paths to the copy
    // that runs, once it is known to be the user's own. False, the player
    // told, when that copy could not be reached within a few seconds or is
    // not the user's.
    bool handOver(const QStringList &paths);

    // The folder of the lock and the socket: the runtime folder when it is
    // the user's own and no one else can enter it, else a folder of ours
    // beside the data folder, made so. Empty when neither is.
    QString folder() const { return mFolder; }

    // Bounds of what a later launch may send on one connection: a line is
    // one path and its end, the message all its lines. Over a bound, or
    // still open after the time allowed once it is served, a connection is
    // cut and nothing it sent is dealt with. Connections beyond the number
    // served at once wait, read no further than a line, until one ends;
    // beyond the number that may wait, they are cut at once.
    static constexpr qint64 MaxLineBytes = 4096;
    static constexpr qint64 MaxMessageBytes = 64 * 1024;
    static constexpr int MaxConnections = 4;
    static constexpr qsizetype MaxWaiting = 16;
    static constexpr int ConnectionMs = 3000;

signals:
    // A later launch handed this document over. Sent from the event loop,
    // one document at a time, in the order they came: the next one waits
    // until the receiver of this one has returned.
    void documentReceived(const QString &path);
    // A later launch has handed over its documents, if any, and ended.
    void launched();

private:
    void takeConnections();
    void received(bool whole, const QStringList &paths);
    void deliverNext();

    QString mFolder;
    int mFolderFd = -1;
    QString mSocketPath;
    std::unique_ptr<QLockFile> mLock;
    std::unique_ptr<QSocketNotifier> mListener;
    std::deque<int> mWaiting;
    int mConnections = 0;
    std::deque<QString> mPending;
    QTimer mDeliver;
    bool mDelivering = false;
};
