#include "CopyConnection.h"
#include "HandOverWire.h"
#include "LocalSockets.h"

#include <QDir>
#include <QFile>
#include <cerrno>

CopyConnection::CopyConnection(int fd, QObject *parent, Ended ended)
    : QObject(parent)
    , mFd(fd)
    , mNotifier(fd, QSocketNotifier::Read)
    , mEnded(std::move(ended))
{
    connect(&mNotifier, &QSocketNotifier::activated, this, &CopyConnection::read);
    mDeadline.setSingleShot(true);
    mDeadline.setInterval(HandOver::ConnectionMs);
    // What came in time is read first, should the event loop have been
    // held meanwhile: only a launch that had not said all it had to within
    // the bound is cut for it.
    connect(&mDeadline, &QTimer::timeout, this, [this] {
        read();
        endReading(false);
    });
    mDeadline.start();
    // A connection that waited for its turn may hold its whole message, and
    // be ended, already.
    read();
}

CopyConnection::~CopyConnection()
{
    close();
}

void CopyConnection::answerTaken()
{
    if (mFd == -1)
        return;
    // A launch that has gone learns nothing.
    LocalSockets::sendByte(mFd, HandOver::Taken);
    cut();
}

void CopyConnection::cut()
{
    mDeadline.stop();
    close();
    deleteLater();
}

bool CopyConnection::answerBusy()
{
    if (mSpoke || mFd == -1)
        return false;
    mReading = false;
    LocalSockets::sendByte(mFd, HandOver::Busy);
    cut();
    return true;
}

// What the system holds, no more than a path's bound at a time.
void CopyConnection::read()
{
    char data[HandOver::MaxPathBytes];
    while (mReading) {
        const ssize_t n = LocalSockets::receive(mFd, data, size_t(HandOver::MaxPathBytes - mPartial.size()));
        if (n == -1 && errno == EAGAIN)
            return;
        // The launch's clean end counts only after whole paths (or none at
        // all, from a launch of version 2 without documents), never inside
        // a hello.
        if (n <= 0) {
            endReading(n == 0 && mPartial.isEmpty() && mStage != Stage::Hello);
            return;
        }
        mPartial.append(data, n);
        if (mStage == Stage::Opening)
            mStage = mPartial.front() == HandOver::HelloMark ? Stage::Hello : Stage::Paths;
        if (mStage == Stage::Hello)
            takeHello();
        if (mStage == Stage::Paths)
            takePaths();
    }
}

void CopyConnection::takeHello()
{
    const qsizetype end = mPartial.indexOf('\0');
    // A hello over its bound is none.
    if ((end == -1 ? mPartial.size() : end) >= HandOver::MaxHelloBytes) {
        endReading(false);
        return;
    }
    if (end == -1)
        return;
    const int version = HandOver::versionOf(mPartial.first(end));
    mPartial.remove(0, end + 1);
    // Whatever the launch speaks, it learns which version this copy does,
    // so that it can tell the player; only a launch of this version is
    // read further.
    mSpoke = true;
    if (!LocalSockets::sendAll(mFd, HandOver::hello(), 0) || version != HandOver::Version) {
        endReading(false);
        return;
    }
    mStage = Stage::Paths;
}

void CopyConnection::takePaths()
{
    for (qsizetype end; mReading && (end = mPartial.indexOf('\0')) != -1;) {
        mReceived += end + 1;
        const QString path = QFile::decodeName(mPartial.first(end));
        mPartial.remove(0, end + 1);
        // Something that cannot be a document of a launch: nothing of this
        // message is dealt with, and its launch is not told it was.
        if (mReceived > HandOver::MaxMessageBytes || !QDir::isAbsolutePath(path)) {
            endReading(false);
            return;
        }
        mPaths << path;
    }
    // A path longer than allowed fills its room without an end.
    if (mReading && mPartial.size() >= HandOver::MaxPathBytes)
        endReading(false);
}

// The notifier stops watching before its descriptor goes.
void CopyConnection::close()
{
    if (mFd == -1)
        return;
    mNotifier.setEnabled(false);
    LocalSockets::release(mFd);
    mFd = -1;
}

// Nothing more is read: a whole message whose launch is still there to be
// answered waits for its documents to be dealt with; anything else is cut.
// A launch that has gone (closed, not just ended its side) makes the answer
// fail: it has told the player its documents were not taken, and they are
// not. This may run inside the notifier's signal: the connection is deleted
// later.
void CopyConnection::endReading(bool whole)
{
    if (!mReading)
        return;
    mReading = false;
    mDeadline.stop();
    mNotifier.setEnabled(false);
    mSpoke = mSpoke || whole;
    whole = whole && LocalSockets::sendByte(mFd, HandOver::Received);
    if (!whole)
        cut();
    mEnded(whole, whole ? mPaths : QStringList(), this);
}
