#include "BackgroundWork.h"
#include "Globals.h"

#include <QEventLoop>
#include <QMetaObject>
#include <atomic>
#include <thread>

namespace {

// How many calls wait for their work: the lock keeps it to one, but a
// call is never refused.
int underWay = 0;

} // namespace

namespace Fncts {

bool runInBackground(const std::function<bool()> &work)
{
    const bool idle = DrapMenu;
    DrapMenu = false;
    ++underWay;
    QEventLoop loop;
    std::atomic<bool> ended = false;
    bool answer = false;
    std::thread worker([&] {
        answer = work();
        ended = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Work already ended needs no loop. In a program already leaving its
    // event loops, exec() returns at once, and the call then waits for the
    // work as a plain call would.
    if (!ended)
        loop.exec();
    worker.join();
    --underWay;
    DrapMenu = idle;
    return answer;
}

bool backgroundWorkUnderWay()
{
    return underWay > 0;
}

} // namespace Fncts
