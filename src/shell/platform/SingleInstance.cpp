#include "SingleInstance.h"
#include "HandOverWire.h"
#include "LaterLaunch.h"
#include "LocalSockets.h"
#include "RunningCopy.h"
#include "support/MsgBox.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

SingleInstance::Launch SingleInstance::start(const QStringList &documents)
{
    mDocuments = documents;
    if (!mLock.open()) {
        tell(QStringLiteral("no private folder for the lock: ") + QDir::toNativeSeparators(mLock.folder()));
        return mLaunch = Launch::Refused;
    }
    switch (mLock.take()) {
    case InstanceLock::State::Taken:
        return mLaunch = becomeTheCopy();
    case InstanceLock::State::Held:
        return mLaunch = handOver();
    case InstanceLock::State::Failed:
        break;
    }
    // Without a lock the program cannot know that it runs alone.
    tell(QStringLiteral("the lock cannot be taken: ") + mLock.lockPath() + QStringLiteral(": ")
         + LocalSockets::errorText(errno));
    return mLaunch = Launch::Refused;
}

SingleInstance::Launch SingleInstance::becomeTheCopy()
{
    mCopy = std::make_unique<RunningCopy>(mLock);
    connect(mCopy.get(), &RunningCopy::documentReceived, this, &SingleInstance::documentReceived);
    connect(mCopy.get(), &RunningCopy::launched, this, &SingleInstance::launched);
    // It holds the lock: it runs, and says once that it cannot be reached.
    if (!mCopy->listen())
        tell(QStringLiteral("later launches cannot reach this copy: ") + LocalSockets::errorText(errno));
    return Launch::First;
}

SingleInstance::Launch SingleInstance::handOver()
{
    // A name too long for any file cannot be opened, by this copy or that
    // one.
    mDocuments.removeIf([this](const QString &document) {
        if (QFile::encodeName(document).size() < HandOver::MaxPathBytes)
            return false;
        tell(QStringLiteral("no file can have this name: ") + document);
        return true;
    });
    // The documents go in messages within the copy's bound, each once the
    // one before it has been taken; a launch without any sends one empty
    // message all the same, and the copy comes to the front.
    LaterLaunch launch(mLock);
    do {
        QByteArray message;
        qsizetype count = 0;
        for (; count < mDocuments.size(); ++count) {
            const QByteArray path = QFile::encodeName(mDocuments.at(count)) + '\0';
            if (message.size() + path.size() > HandOver::MaxMessageBytes)
                break;
            message += path;
        }
        switch (launch.handOver(message)) {
        case LaterLaunch::Outcome::Taken:
            mDocuments.remove(0, count);
            break;
        case LaterLaunch::Outcome::LockFree:
            return becomeTheCopy();
        case LaterLaunch::Outcome::Refused:
            if (launch.refusal().forPlayer)
                notify(launch.refusal().text);
            else
                tell(launch.refusal().text);
            return Launch::Refused;
        }
    } while (!mDocuments.isEmpty());
    return Launch::HandedOver;
}

void SingleInstance::serve()
{
    if (mCopy)
        mCopy->serve();
}

void SingleInstance::refuseFromNowOn()
{
    if (mCopy)
        mCopy->refuseFromNowOn();
}

void SingleInstance::listenAgain()
{
    if (mCopy && !mCopy->listenAgain())
        tell(QStringLiteral("later launches cannot reach this copy: ") + LocalSockets::errorText(errno));
}

void SingleInstance::tell(const QString &detail)
{
    notify(Fncts::DevErrorText(QStringLiteral("SingleInstance, ") + detail));
}

void SingleInstance::notify(const QString &text)
{
    mNotices << text;
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}
