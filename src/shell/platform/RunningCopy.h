#pragma once
// The copy that runs, as later launches see it: it listens beside its lock,
// in every place it holds it (a launch may find only one of them: our own
// folder removed meanwhile, or another runtime folder), takes their
// connections up within the bounds (HandOverWire.h), hands
// their documents on one at a time from the event loop and tells each
// launch once its documents have been dealt with; once it quits, it
// refuses them, and says so under its other name until it has ended, or
// until it quits no more (its game could not be written) and listens
// again.
#include "HandOverReceipt.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class CopyConnection;
class InstanceLock;
class QSocketNotifier;

class RunningCopy : public QObject
{
    Q_OBJECT
public:
    // `lock` is held, and outlives this copy.
    explicit RunningCopy(const InstanceLock &lock);
    ~RunningCopy() override;

    // Listens in every place of the lock where it can (false, with errno,
    // when it can nowhere). Connections wait in the system's queue
    // until `serve`.
    bool listen();
    // Takes connections from the event loop on.
    void serve();

    // The copy is quitting: later launches are answered no more, and those
    // not yet told their documents are taken are refused. Those it has not
    // spoken to yet are told to try again; the others are held, their
    // documents no longer dealt with, and cut once the copy has ended.
    void refuseFromNowOn();
    bool refusing() const { return mRefusing; }
    // The copy quits no more: it listens under its usual name again (false,
    // with errno, when it can nowhere), and deals with the documents it
    // holds. Nothing has been cut meanwhile: the launches it held carry on,
    // and those told to try again find it.
    bool listenAgain();

signals:
    // A later launch handed this document over. Sent from the event loop,
    // one document at a time, in the order they came: the next one waits
    // until the receiver of this one has returned. The receiver keeps the
    // receipt until it has dealt with the document.
    void documentReceived(const QString &path, const HandOverReceipt &receipt);
    // A later launch has handed over its documents, if any.
    void launched();

private:
    friend struct HandOverReceipt::Ticket;

    // Where it listens, and its other name there once it quits.
    struct Server
    {
        int place = -1;
        int fd = -1;
        int quitting = -1;
        std::unique_ptr<QSocketNotifier> listener;
    };

    void takeConnections();
    void takeFrom(Server &server);
    void serveWaiting();
    bool answersHeld() const;
    void received(bool whole, const QStringList &paths, CopyConnection *connection);
    void deliverNext();

    const InstanceLock &mLock;
    std::vector<Server> mServers;
    std::deque<int> mWaiting;
    int mConnections = 0;
    int mAwaitingAnswer = 0;
    std::deque<std::pair<QString, HandOverReceipt>> mPending;
    std::vector<HandOverReceipt> mEmptyHeld;
    QTimer mDeliver;
    bool mDelivering = false;
    bool mRefusing = false;
};
