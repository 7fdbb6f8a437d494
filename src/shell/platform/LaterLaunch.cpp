#include "LaterLaunch.h"
#include "HandOverWire.h"
#include "InstanceLock.h"
#include "LocalSockets.h"

#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <sys/stat.h>

namespace {

using Answer = LaterLaunch::Answer;

// How often a launch tries again; and, more calmly, after a copy answered
// it is busy.
constexpr int RetryMs = 50;
constexpr int BusyRetryMs = 250;
// How long a copy that cut a connection has to show that it quits, or to
// end, before the cut is taken for its refusal: a copy that dies lets go of
// its connections a moment before its lock.
constexpr int CutSettleMs = 500;

enum class Next { End, BecomeCopy, Refuse, TryAgain };

// What an answer does to the time without a sign of life: it is of no
// matter once the launch ends; a sign of life starts it again; otherwise it
// goes on, and once it reaches HandOver::SilenceMs the launch gives up.
enum class Silence { NoMatter, Ends, GoesOn };

struct Rule
{
    Answer answer;
    Next next;
    Silence silence;
    int pauseMs;
    const char *refusal;
};

// The launch's conduct, an answer a row.
constexpr Rule Conduct[] = {
    {Answer::Taken, Next::End, Silence::NoMatter, 0, nullptr},
    {Answer::LockFree, Next::BecomeCopy, Silence::NoMatter, 0, nullptr},
    {Answer::Busy, Next::TryAgain, Silence::Ends, BusyRetryMs, nullptr},
    // However long writing its game takes (a slow disk, a late network
    // file system): the launch then opens its documents itself.
    {Answer::Quitting, Next::TryAgain, Silence::Ends, RetryMs, nullptr},
    {Answer::CutByListening, Next::Refuse, Silence::NoMatter, 0, "the copy that runs did not take the documents."},
    {Answer::NotUsersOwn, Next::Refuse, Silence::NoMatter, 0, "the copy that answers is not the user's own."},
    // Starting up, stopped, hung, or unable to listen.
    {Answer::NoAnswer, Next::TryAgain, Silence::GoesOn, RetryMs, nullptr},
    {Answer::NoSocket, Next::TryAgain, Silence::GoesOn, RetryMs, nullptr},
};

const Rule &ruleOf(Answer answer)
{
    for (const Rule &rule : Conduct)
        if (rule.answer == answer)
            return rule;
    Q_UNREACHABLE();
}

} // namespace

LaterLaunch::LaterLaunch(InstanceLock &lock)
    : mLock(lock)
{
}

LaterLaunch::Outcome LaterLaunch::handOver(const QByteArray &message)
{
    QElapsedTimer silence;
    silence.start();
    for (;;) {
        const Answer answer = ask(message, int(std::max<qint64>(0, HandOver::SilenceMs - silence.elapsed())));
        const Rule &rule = ruleOf(answer);
        if (rule.silence == Silence::Ends)
            silence.restart();
        switch (rule.next) {
        case Next::End:
            return Outcome::Taken;
        case Next::BecomeCopy:
            return Outcome::LockFree;
        case Next::Refuse:
            mRefusal = QString::fromLatin1(rule.refusal);
            return Outcome::Refused;
        case Next::TryAgain:
            break;
        }
        if (rule.silence == Silence::GoesOn && silence.elapsed() >= HandOver::SilenceMs) {
            mRefusal = QStringLiteral("the copy that runs cannot be reached: ") + LocalSockets::errorText(mReason);
            return Outcome::Refused;
        }
        QThread::msleep(rule.pauseMs);
    }
}

LaterLaunch::Answer LaterLaunch::ask(const QByteArray &message, int readyMs)
{
    if (mLock.take() == InstanceLock::State::Taken)
        return Answer::LockFree;
    QByteArray socket;
    const int fd = connectToCopy(socket);
    if (fd == -1) {
        mReason = errno;
        return quitting() ? Answer::Quitting : Answer::NoSocket;
    }
    // Nothing goes to a copy that is not the user's own.
    if (!LocalSockets::peerIsUser(fd)) {
        LocalSockets::release(fd);
        return Answer::NotUsersOwn;
    }
    int answer = LocalSockets::receiveByte(fd, readyMs);
    if (answer == -1 && errno == ETIMEDOUT) {
        mReason = ETIMEDOUT;
        LocalSockets::release(fd);
        return Answer::NoAnswer;
    }
    // From here the copy may deal with the documents, which may take the
    // player's time (a dialog up, the save prompt): the launch waits for it,
    // and the copy ends the connection itself.
    if (answer == HandOver::Ready) {
        answer = LocalSockets::sendAll(fd, message, -1) && LocalSockets::endSending(fd)
                     ? LocalSockets::receiveByte(fd, -1)
                     : -1;
        while (answer == HandOver::Received)
            answer = LocalSockets::receiveByte(fd, -1);
    }
    LocalSockets::release(fd);
    if (answer == HandOver::Taken)
        return Answer::Taken;
    if (answer == HandOver::Busy)
        return Answer::Busy;
    return whyCut(socket);
}

LaterLaunch::Answer LaterLaunch::whyCut(const QByteArray &socket)
{
    QElapsedTimer settling;
    settling.start();
    for (;;) {
        if (quitting())
            return Answer::Quitting;
        if (mLock.take() == InstanceLock::State::Taken)
            return Answer::LockFree;
        if (settling.elapsed() >= CutSettleMs)
            break;
        QThread::msleep(RetryMs);
    }
    // A copy of an earlier version removes its socket before it cuts the
    // connections of a quit.
    mReason = ECONNREFUSED;
    struct stat info {};
    return ::lstat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode) ? Answer::CutByListening
                                                                             : Answer::NoSocket;
}

int LaterLaunch::connectToCopy(QByteArray &socket)
{
    int error = 0;
    for (int place = 0; place < mLock.placeCount(); ++place) {
        socket = mLock.pathIn(place, HandOver::SocketSuffix);
        const int fd = LocalSockets::connectTo(socket);
        if (fd != -1)
            return fd;
        // A full queue says more than a place with no one.
        if (place == 0 || errno == EAGAIN)
            error = errno;
    }
    errno = error;
    return -1;
}

bool LaterLaunch::quitting() const
{
    for (int place = 0; place < mLock.placeCount(); ++place)
        if (LocalSockets::listens(mLock.pathIn(place, HandOver::QuittingSuffix)))
            return true;
    return false;
}
