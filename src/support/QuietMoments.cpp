#include "QuietMoments.h"
#include "AppSettings.h"
#include "Globals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <deque>

namespace {

// How often a held action looks again for a quiet moment. Nothing is
// looked at while nothing is held, so an idle program stays asleep.
constexpr int LookAgainMs = 30;

struct Held
{
    QPointer<QObject> context;
    std::function<void()> action;
};

class QuietQueue : public QObject
{
public:
    QuietQueue()
    {
        mTimer.setSingleShot(true);
        mTimer.setInterval(LookAgainMs);
        connect(&mTimer, &QTimer::timeout, this, &QuietQueue::runNext);
    }

    void add(QObject *context, std::function<void()> action)
    {
        mHeld.push_back({context, std::move(action)});
        // Never from inside the caller: the first look waits for the event loop.
        if (!mTimer.isActive())
            mTimer.start(0);
    }

private:
    void runNext()
    {
        while (!mHeld.empty() && !mHeld.front().context)
            mHeld.pop_front();
        if (mHeld.empty())
            return;
        // An action that opens a dialog runs the event loop again: what is
        // held behind it waits for it to end, and for the next quiet moment.
        if (mRunning || !Fncts::isQuiet()) {
            mTimer.start(LookAgainMs);
            return;
        }
        Held next = std::move(mHeld.front());
        mHeld.pop_front();
        mRunning = true;
        next.action();
        mRunning = false;
        if (!mHeld.empty())
            mTimer.start(0);
    }

    QTimer mTimer;
    std::deque<Held> mHeld;
    bool mRunning = false;
};

QuietQueue &queue()
{
    // Made with the first held action and gone with the application.
    static QPointer<QuietQueue> q;
    if (!q) {
        q = new QuietQueue;
        q->setParent(QCoreApplication::instance());
    }
    return *q;
}

} // namespace

namespace Fncts {

bool isQuiet()
{
    return DrapMenu && !appSettings().OpEnCours;
}

void whenQuiet(QObject *context, std::function<void()> action)
{
    queue().add(context, std::move(action));
}

} // namespace Fncts
