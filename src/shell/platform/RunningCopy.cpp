#include "RunningCopy.h"
#include "CopyConnection.h"
#include "HandOverWire.h"
#include "InstanceLock.h"
#include "LocalSockets.h"

#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How soon connections are taken again after the system refused one.
constexpr int AcceptRetryMs = 100;

// A launch that this copy cannot take now: it tries again a little later.
void answerBusy(int fd)
{
    LocalSockets::sendByte(fd, HandOver::Busy);
    LocalSockets::release(fd);
}

} // namespace

struct HandOverReceipt::Ticket
{
    QPointer<RunningCopy> owner;
    QPointer<CopyConnection> connection;
    ~Ticket();
};

bool HandOverReceipt::refused() const
{
    return mTicket && (!mTicket->owner || mTicket->owner->refusing());
}

HandOverReceipt::Ticket::~Ticket()
{
    // Once the copy quits, a document that goes has not been dealt with:
    // its launch is cut with the others once the copy has ended, and opens
    // it itself. Only a quit from outside lets a document go meanwhile,
    // and such a quit always ends.
    if (connection && owner && !owner->refusing()) {
        connection->answerTaken();
        --owner->mAwaitingAnswer;
        // A connection that waited for room is served, from the event loop:
        // a receipt may go at any moment.
        QTimer::singleShot(0, owner, &RunningCopy::takeConnections);
    }
}

RunningCopy::RunningCopy(const InstanceLock &lock)
    : mLock(lock)
{
    mDeliver.setSingleShot(true);
    mDeliver.setInterval(0);
    connect(&mDeliver, &QTimer::timeout, this, &RunningCopy::deliverNext);
}

RunningCopy::~RunningCopy()
{
    refuseFromNowOn();
    // This copy has ended: the launches it held learn it while its other
    // names are still there, and its lock goes next.
    for (QObject *child : children())
        if (auto *connection = dynamic_cast<CopyConnection *>(child))
            connection->cut();
    mPending.clear();
    mEmptyHeld.clear();
    for (const Server &server : mServers) {
        if (server.quitting == -1)
            continue;
        ::unlink(mLock.pathIn(server.place, HandOver::QuittingSuffix).constData());
        LocalSockets::release(server.quitting);
    }
}

bool RunningCopy::listen()
{
    int error = 0;
    for (int place = 0; place < mLock.placeCount(); ++place) {
        if (!mLock.holds(place))
            continue;
        // The lock is held here: a socket left here is that of a copy that
        // has ended.
        const QByteArray socket = mLock.pathIn(place, HandOver::SocketSuffix);
        ::unlink(socket.constData());
        ::unlink(mLock.pathIn(place, HandOver::QuittingSuffix).constData());
        // Only the user's own launches may hand documents over: the socket
        // is the user's alone, as is its folder.
        const int fd = LocalSockets::listenAt(socket);
        if (fd != -1)
            mServers.push_back({place, fd, -1, nullptr});
        else if (error == 0)
            error = errno;
    }
    errno = error;
    return !mServers.empty();
}

void RunningCopy::serve()
{
    if (mRefusing)
        return;
    for (Server &server : mServers) {
        server.listener = std::make_unique<QSocketNotifier>(server.fd, QSocketNotifier::Read);
        connect(server.listener.get(), &QSocketNotifier::activated, this, &RunningCopy::takeConnections);
    }
}

void RunningCopy::refuseFromNowOn()
{
    if (mRefusing)
        return;
    mRefusing = true;
    for (Server &server : mServers) {
        // Later launches learn that this copy quits, however long writing
        // its game takes, and wait for it: it listens under its other name,
        // with no event loop needed, until it has ended or listens again.
        // Before its usual name goes, so that a launch finds one of them.
        const QByteArray quitting = mLock.pathIn(server.place, HandOver::QuittingSuffix);
        ::unlink(quitting.constData());
        server.quitting = LocalSockets::listenAt(quitting);
        server.listener.reset();
        ::unlink(mLock.pathIn(server.place, HandOver::SocketSuffix).constData());
        // No launch is cut while the copy may still listen again: it would
        // take the cut, from a copy that listens, for a refusal. The system
        // refuses those that come from now on, and the copy tells those it
        // has queued to try again.
        ::shutdown(server.fd, SHUT_RD);
        for (int fd; (fd = LocalSockets::accept(server.fd)) != -1 || errno == ECONNABORTED;)
            if (fd != -1)
                answerBusy(fd);
        LocalSockets::release(server.fd);
        server.fd = -1;
    }
    for (const int fd : mWaiting)
        answerBusy(fd);
    mWaiting.clear();
    for (QObject *child : children())
        if (auto *connection = dynamic_cast<CopyConnection *>(child); connection && connection->answerBusy())
            --mConnections;
    mDeliver.stop();
}

bool RunningCopy::listenAgain()
{
    if (!mRefusing)
        return true;
    mRefusing = false;
    // Listening again removes the other names: a launch that finds neither
    // name for a moment tries again.
    for (const Server &server : mServers)
        if (server.quitting != -1)
            LocalSockets::release(server.quitting);
    mServers.clear();
    mEmptyHeld.clear();
    const bool listening = listen();
    serve();
    if (!mPending.empty())
        mDeliver.start();
    return listening;
}

void RunningCopy::takeConnections()
{
    serveWaiting();
    for (Server &server : mServers)
        takeFrom(server);
}

void RunningCopy::takeFrom(Server &server)
{
    // A new connection is taken from the system before anything is read
    // from it, and one that waits for its turn is not read at all: a flood
    // stays in the system's buffer.
    while (server.listener && server.listener->isEnabled()) {
        const int fd = LocalSockets::accept(server.fd);
        if (fd == -1) {
            const int error = errno;
            if (error == ECONNABORTED)
                continue;
            // Out of descriptors, say: the connection stays queued, and is
            // tried for again a little later rather than at once.
            if (error != EAGAIN) {
                QSocketNotifier *listener = server.listener.get();
                listener->setEnabled(false);
                QTimer::singleShot(AcceptRetryMs, listener, [listener] { listener->setEnabled(true); });
            }
            break;
        }
        // A defence should the folder ever be open to others: nothing is
        // read from another user.
        if (!LocalSockets::peerIsUser(fd)) {
            LocalSockets::release(fd);
            continue;
        }
        if (answersHeld() || mWaiting.size() >= HandOver::MaxWaiting) {
            answerBusy(fd);
            continue;
        }
        mWaiting.push_back(fd);
        serveWaiting();
    }
}

void RunningCopy::serveWaiting()
{
    while (!mRefusing && mConnections < HandOver::MaxConnections && !mWaiting.empty()) {
        const int fd = mWaiting.front();
        mWaiting.pop_front();
        if (answersHeld()) {
            answerBusy(fd);
            continue;
        }
        ++mConnections;
        new CopyConnection(fd, this, [this](bool whole, const QStringList &paths, CopyConnection *connection) {
            received(whole, paths, connection);
        });
    }
}

bool RunningCopy::answersHeld() const
{
    // Those being read wait for their answer next.
    return mConnections + mAwaitingAnswer >= HandOver::MaxAwaitingAnswer;
}

void RunningCopy::received(bool whole, const QStringList &paths, CopyConnection *connection)
{
    --mConnections;
    // A connection that waited its turn is served.
    QTimer::singleShot(0, this, &RunningCopy::takeConnections);
    if (!whole)
        return;
    // Documents and the window's raising are dealt with from the event
    // loop, never inside the socket's handlers: dealing with a document may
    // run a dialog, in whose event loop the socket would be deleted.
    QTimer::singleShot(0, this, &RunningCopy::launched);
    ++mAwaitingAnswer;
    // The launch is told its documents are taken when the last of them is
    // dealt with: at once when it sent none.
    HandOverReceipt receipt;
    receipt.mTicket = std::make_shared<HandOverReceipt::Ticket>();
    receipt.mTicket->owner = this;
    receipt.mTicket->connection = connection;
    for (const QString &path : paths)
        mPending.emplace_back(path, receipt);
    // A launch without documents, met while the copy quits, is told it is
    // done only if the copy quits no more.
    if (paths.isEmpty() && mRefusing)
        mEmptyHeld.push_back(receipt);
    if (!mDelivering && !mPending.empty())
        mDeliver.start();
}

void RunningCopy::deliverNext()
{
    if (mDelivering || mPending.empty() || mRefusing)
        return;
    mDelivering = true;
    auto [path, receipt] = std::move(mPending.front());
    mPending.pop_front();
    emit documentReceived(path, receipt);
    mDelivering = false;
    if (!mPending.empty())
        mDeliver.start();
}
