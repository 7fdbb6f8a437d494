#include "SingleInstance.h"
#include "HandOverWire.h"
#include "LaterLaunch.h"
#include "LocalSockets.h"
#include "RunningCopy.h"
#include "support/Localisation.h"
#include "support/TextPieces.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>

namespace {

// A text of the table with `value` where it holds "¿%".
QString filledIn(const QString &text, const QString &value)
{
    return Fncts::FracTexte(text, 1) + value + Fncts::FracTexte(text, 2);
}

// The player is told which of our folders the program cannot use.
LaunchNotice folderUnusable(const QString &folder, const QString &detail)
{
    return {[folder] { return filledIn(Localisation::Txt_LaunchFolderUnusable(), folder); }, detail};
}

// The copy runs, but no later launch can reach it.
LaunchNotice unreachable(int error)
{
    return {[] { return filledIn(Localisation::Txt_LaunchNotReachable(), Localisation::Menu_FichierChargerPartie()); },
            QStringLiteral("later launches cannot reach this copy: ") + LocalSockets::errorText(error)};
}

} // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

SingleInstance::Launch SingleInstance::start(const QStringList &documents)
{
    mDocuments = documents;
    if (!mLock.open()) {
        const QString own = QDir::toNativeSeparators(mLock.folder());
        tell(folderUnusable(own, QStringLiteral("no private folder for the lock: ") + own));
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
    const QString why = LocalSockets::errorText(errno);
    tell(folderUnusable(QDir::toNativeSeparators(mLock.folder()),
                        QStringLiteral("the lock cannot be taken: ") + mLock.lockPath() + QStringLiteral(": ") + why));
    return mLaunch = Launch::Refused;
}

SingleInstance::Launch SingleInstance::becomeTheCopy()
{
    mCopy = std::make_unique<RunningCopy>(mLock);
    connect(mCopy.get(), &RunningCopy::documentReceived, this, &SingleInstance::documentReceived);
    connect(mCopy.get(), &RunningCopy::launched, this, &SingleInstance::launched);
    // It holds the lock: it runs, and says once that it cannot be reached.
    if (!mCopy->listen())
        tell(unreachable(errno));
    return Launch::First;
}

SingleInstance::Launch SingleInstance::handOver()
{
    // A name too long for any file cannot be opened, by this copy or that
    // one.
    mDocuments.removeIf([this](const QString &document) {
        if (QFile::encodeName(document).size() < HandOver::MaxPathBytes)
            return false;
        tell({[document] { return filledIn(Localisation::Txt_LaunchNameTooLong(), document); },
              QStringLiteral("no file can have this name: ") + document});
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
            tell(launch.refusal());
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
        tell(unreachable(errno));
}

void SingleInstance::tell(const LaunchNotice &notice)
{
    mNotices << notice;
    std::fprintf(stderr, "kolvenda: %s\n", qPrintable(notice.detail));
    std::fflush(stderr);
}
