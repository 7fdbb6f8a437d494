#include "LaterLaunch.h"
#include "HandOverWire.h"
#include "InstanceLock.h"
#include "LocalSockets.h"
#include "support/Localisation.h"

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
// end, before it is judged to have refused: a copy that dies lets go of its
// connections a moment before it has ended.
constexpr int CutSettleMs = 500;
// The copy cuts a launch that has not said all it had to within its bound,
// counted from when it took the connection up, after this launch connected:
// a launch that took less cannot have been cut for its slowness. Half the
// bound leaves the copy's timer all the slack it may take.
constexpr int LateMs = HandOver::ConnectionMs / 2;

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
    // A refusal: what the developers read, and what the player does.
    const char *detail;
    QString (*forPlayer)();
};

// The launch's conduct, an answer a row.
constexpr Rule Conduct[] = {
    {Answer::Taken, Next::End, Silence::NoMatter, 0, nullptr, nullptr},
    {Answer::LockFree, Next::BecomeCopy, Silence::NoMatter, 0, nullptr, nullptr},
    {Answer::Busy, Next::TryAgain, Silence::Ends, BusyRetryMs, nullptr, nullptr},
    // However long writing its game takes (a slow disk, a late network
    // file system): the launch then opens its documents itself.
    {Answer::Quitting, Next::TryAgain, Silence::Ends, RetryMs, nullptr, nullptr},
    // Killed, say: its lock is free, or another launch has become the copy.
    {Answer::CopyEnded, Next::TryAgain, Silence::Ends, 0, nullptr, nullptr},
    {Answer::CutByListening, Next::Refuse, Silence::NoMatter, 0, "the copy that runs did not take the documents.",
     &Localisation::Txt_LaunchNotTaken},
    // The copy lives and listens: the launch, once going again, is answered.
    {Answer::CutLate, Next::TryAgain, Silence::Ends, RetryMs, nullptr, nullptr},
    {Answer::AnotherVersion, Next::Refuse, Silence::NoMatter, 0, "another version of the game runs.",
     &Localisation::Txt_LaunchAnotherVersion},
    {Answer::NotUsersOwn, Next::Refuse, Silence::NoMatter, 0, "the copy that answers is not the user's own.",
     &Localisation::Txt_LaunchNotTaken},
    // Starting up, stopped, hung, or unable to listen.
    {Answer::NoAnswer, Next::TryAgain, Silence::GoesOn, RetryMs, nullptr, nullptr},
    {Answer::NoSocket, Next::TryAgain, Silence::GoesOn, RetryMs, nullptr, nullptr},
};

const Rule &ruleOf(Answer answer)
{
    for (const Rule &rule : Conduct)
        if (rule.answer == answer)
            return rule;
    Q_UNREACHABLE();
}

// The rest of a hello whose mark has been read, its NUL byte left out; an
// empty one when the copy cut it or it is not whole within its bound.
QByteArray helloRest(int fd, int ms)
{
    QByteArray hello(1, HandOver::HelloMark);
    while (hello.size() < HandOver::MaxHelloBytes) {
        const int byte = LocalSockets::receiveByte(fd, ms);
        if (byte == -1)
            return {};
        if (byte == '\0')
            return hello;
        hello += char(byte);
    }
    return {};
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
            mRefusal = {rule.forPlayer, QString::fromLatin1(rule.detail)};
            return Outcome::Refused;
        case Next::TryAgain:
            break;
        }
        if (rule.silence == Silence::GoesOn && silence.elapsed() >= HandOver::SilenceMs) {
            mRefusal = {&Localisation::Txt_LaunchNoAnswer,
                        QStringLiteral("the copy that runs cannot be reached: ") + LocalSockets::errorText(mReason)};
            return Outcome::Refused;
        }
        QThread::msleep(rule.pauseMs);
    }
}

LaterLaunch::Answer LaterLaunch::ask(const QByteArray &message, int answerMs)
{
    if (mLock.take() == InstanceLock::State::Taken)
        return Answer::LockFree;
    const int fd = connectToCopy();
    if (fd == -1) {
        mReason = errno;
        return quitting() || (mEnding.watched() && !mEnding.ended()) ? Answer::Quitting : Answer::NoSocket;
    }
    // Nothing goes to a copy that is not the user's own.
    if (!LocalSockets::peerIsUser(fd)) {
        LocalSockets::release(fd);
        return Answer::NotUsersOwn;
    }
    WatchedProcess copy(LocalSockets::peerProcess(fd));
    const Answer answer = converse(fd, copy, message, answerMs);
    LocalSockets::release(fd);
    return answer;
}

LaterLaunch::Answer LaterLaunch::converse(int fd, WatchedProcess &copy, const QByteArray &message, int answerMs)
{
    // A copy that cuts the hello (an earlier version's) is told apart by
    // what it does next, not by the send.
    LocalSockets::sendAll(fd, HandOver::hello(), answerMs);
    const bool helloLate = late();
    const int first = LocalSockets::receiveByte(fd, answerMs);
    if (first == -1 && errno == ETIMEDOUT) {
        mReason = ETIMEDOUT;
        return Answer::NoAnswer;
    }
    if (first == HandOver::Busy)
        return Answer::Busy;
    // Version 3's copy answers ready before anything is sent, then cuts
    // the hello as no path.
    if (first == HandOver::Ready)
        return Answer::AnotherVersion;
    const QByteArray hello = first == HandOver::HelloMark ? helloRest(fd, answerMs) : QByteArray();
    if (hello.isEmpty())
        return whyCut(copy, false, helloLate);
    if (HandOver::versionOf(hello) != HandOver::Version)
        return Answer::AnotherVersion;
    // From here the copy may deal with the documents, which may take the
    // player's time (a dialog up, the save prompt): the launch waits for it,
    // and the copy ends the connection itself.
    const bool sent = LocalSockets::sendAll(fd, message, -1) && LocalSockets::endSending(fd);
    const bool sentLate = late();
    int answer = sent ? LocalSockets::receiveByte(fd, -1) : -1;
    if (answer != HandOver::Received && answer != HandOver::Taken)
        return whyCut(copy, true, sentLate);
    // Once the copy has received the message, it may deal with the
    // documents: they are never sent again.
    while (answer == HandOver::Received)
        answer = LocalSockets::receiveByte(fd, -1);
    return answer == HandOver::Taken ? Answer::Taken : whyCut(copy, true, false);
}

// A cut, after the copy had said it would read the documents (`spoke`) or
// before, when this launch had been slow to say what it had to (`late`) or
// not.
LaterLaunch::Answer LaterLaunch::whyCut(WatchedProcess &copy, bool spoke, bool late)
{
    mReason = ECONNREFUSED;
    QElapsedTimer settling;
    settling.start();
    for (;;) {
        if (copy.ended())
            return Answer::CopyEnded;
        if (quitting())
            return Answer::Quitting;
        if (mLock.take() == InstanceLock::State::Taken)
            return Answer::LockFree;
        if (settling.elapsed() >= CutSettleMs)
            break;
        copy.ended(RetryMs);
    }
    // It lives, holds the lock and does not say it quits. Still listening,
    // it refused the documents, unless this launch was slow enough to be
    // cut for it; no longer, it is ending without saying so, as an earlier
    // version's copy does when it quits.
    if (stillListens(copy))
        return late ? Answer::CutLate : spoke ? Answer::CutByListening : Answer::AnotherVersion;
    mEnding = std::move(copy);
    return Answer::Quitting;
}

bool LaterLaunch::stillListens(const WatchedProcess &copy) const
{
    const pid_t listener = LocalSockets::listenerAt(mSocket);
    if (listener == 0)
        return false;
    // Where the system cannot tell who listens (a full queue, or processes
    // in another pid namespace than this launch's), the socket file does:
    // a copy that listens anew, the same or another, binds a file of its
    // own.
    if (listener == -1 || !copy.watched())
        return socketFileAt(mSocket) == mSocketFile;
    return listener == copy.pid();
}

// This launch has taken long enough since it connected for the copy to
// have cut it for its slowness.
bool LaterLaunch::late() const
{
    return mConnected.elapsed() >= LateMs;
}

int LaterLaunch::connectToCopy()
{
    int error = 0;
    for (int place = 0; place < mLock.placeCount(); ++place) {
        mSocket = mLock.pathIn(place, HandOver::SocketSuffix);
        const int fd = LocalSockets::connectTo(mSocket);
        if (fd != -1) {
            mConnected.start();
            mSocketFile = socketFileAt(mSocket);
            return fd;
        }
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
        if (LocalSockets::listenerAt(mLock.pathIn(place, HandOver::QuittingSuffix)) != 0)
            return true;
    return false;
}

LaterLaunch::SocketFile LaterLaunch::socketFileAt(const QByteArray &path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return {};
    // Its inode may be given again to a file made later; not with the time
    // it was made at.
    return {info.st_dev, info.st_ino, info.st_ctim};
}

bool LaterLaunch::SocketFile::operator==(const SocketFile &other) const
{
    return device == other.device && inode == other.inode && changed.tv_sec == other.changed.tv_sec
           && changed.tv_nsec == other.changed.tv_nsec;
}
