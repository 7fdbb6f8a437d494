#pragma once
// What arrives on its own (a network answer, a document handed over by a
// later launch, a quit asked from outside, a window settling after a move)
// and may open a dialog, replace the game or quit waits for a quiet moment:
// the idle lock open and no press on the board being handled. It then runs
// from the event loop, never inside the handler that brought it, so a
// socket or a reply is never used from within a dialog it opened.
#include <QObject>
#include <functional>

namespace Fncts {

// Nothing the player started is under way: the idle lock is open and no
// press on the board is being handled.
bool isQuiet();

// Runs `action` once from the event loop at the first quiet moment, after
// those asked before it. Dropped when `context` is destroyed first.
void whenQuiet(QObject *context, std::function<void()> action);

} // namespace Fncts
