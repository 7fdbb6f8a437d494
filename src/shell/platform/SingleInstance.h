#pragma once
// One running copy of the program per data folder. The first copy holds a
// lock and listens on a local socket, both in a folder of ours beside the
// data folder that only the user can enter; a later launch hands its
// documents to it, so that two copies never write one preferences file,
// whatever else their environments say.
//
// The hand-over: the later launch sends the absolute paths of its
// documents, each ended by a NUL byte (a name may hold any other byte, a
// line feed included), and ends its side. The copy that runs answers
// `Received` once it has the whole message, then `Taken` once it has dealt
// with every document in it, and closes. A copy that holds all the
// launches it may answers `Busy` and closes: the launch tries again. A copy
// that is quitting closes without `Taken`: the launch then waits for the
// lock, as long as that copy lives, and becomes the copy that runs itself.
#include "HandOverReceipt.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <utility>

class QSocketNotifier;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // What a launch is: the copy that runs (the first, or a later one whose
    // copy ended while it waited), a later launch whose documents the copy
    // that runs has taken, or refused (no lock to be had, no copy to reach:
    // the player has been told).
    enum class Launch { First, HandedOver, Refused };

    SingleInstance();
    ~SingleInstance() override;

    // Finds the private folder and takes the lock; the copy that runs then
    // listens for later launches (a failure to listen is told once and the
    // copy goes on, since it holds the lock). Where the data folder's file
    // system cannot lock at all, the lock and the socket go to the
    // session's runtime folder instead. While another copy holds the lock,
    // `documents` (absolute paths) are handed over to it, once it is known
    // to be the user's own; a copy that quits is waited for.
    Launch start(const QStringList &documents = {});

    // What the copy that runs opens itself: the documents it was started
    // with, less those it has handed over before it became that copy.
    const QStringList &documentsToOpen() const { return mDocuments; }

    // The copy that runs is quitting: later launches are answered no more,
    // and those not yet told their documents are taken are refused.
    void refuseFromNowOn();

    // The folder of the lock and the socket: ours beside the data folder,
    // made private. Empty when it cannot be.
    QString folder() const { return mFolder; }

    // The answers of the copy that runs, a byte each.
    static constexpr char Received = 'r';
    static constexpr char Taken = 't';
    static constexpr char Busy = 'b';

    // Bounds of what a later launch may send on one connection: a path and
    // its end, the message all its paths (a launch with more sends them in
    // several messages). A path that is not absolute, over a bound, or a
    // connection still open after the time allowed once it is served, is
    // cut and nothing it sent is dealt with. Connections beyond the number
    // read at once wait, unread, until one ends; beyond the number that may
    // wait, they are answered `Busy`. Connections whose documents are being
    // dealt with stay open for their answer; while the most that may do so
    // are, with those being read, every other one is answered `Busy`. The
    // copy never holds more than MaxWaiting + MaxAwaitingAnswer of them.
    static constexpr qint64 MaxPathBytes = 4096;
    static constexpr qint64 MaxMessageBytes = 64 * 1024;
    static constexpr int MaxConnections = 4;
    static constexpr qsizetype MaxWaiting = 16;
    static constexpr int MaxAwaitingAnswer = 16;
    static constexpr int ConnectionMs = 3000;
    // How long a later launch goes on without a sign of life from the copy
    // that runs (an answer, or the end of a connection): a copy still
    // starting up, one that cannot listen, or one that does not answer. A
    // copy that has refused it because it quits is waited for as long as it
    // lives, and one that has its message for as long as it takes.
    static constexpr int HandOverMs = 15000;

signals:
    // A later launch handed this document over. Sent from the event loop,
    // one document at a time, in the order they came: the next one waits
    // until the receiver of this one has returned. The receiver keeps the
    // receipt until it has dealt with the document.
    void documentReceived(const QString &path, const HandOverReceipt &receipt);
    // A later launch has handed over its documents, if any.
    void launched();

private:
    class Connection;
    friend class HandOverReceipt;
    friend struct HandOverReceipt::Ticket;

    enum class Lock { Taken, Held, Failed };

    bool enter(const QString &folder);
    void leave();
    bool openLock();
    Lock takeLock();
    void listen();
    Launch handOver();
    Launch handOver(const QByteArray &message);
    void takeConnections();
    void serveWaiting();
    bool answersHeld() const;
    void received(bool whole, const QStringList &paths, Connection *connection);
    void deliverNext();

    QStringList mDocuments;
    QString mFolder;
    int mFolderFd = -1;
    QString mSocketPath;
    int mLockFd = -1;
    std::unique_ptr<QSocketNotifier> mListener;
    std::deque<int> mWaiting;
    int mConnections = 0;
    int mAwaitingAnswer = 0;
    std::deque<std::pair<QString, HandOverReceipt>> mPending;
    QTimer mDeliver;
    bool mDelivering = false;
    bool mRefusing = false;
};
