#pragma once
// Work that may block for long (writing a file on a slow or network disk)
// runs on a thread of its own while the event loop goes on: the windows
// repaint and answer the desktop, and later launches are answered, as
// during a modal dialog. The idle lock is closed meanwhile, so that the
// player's commands, keys, presses and closes are refused as during any
// sequence, and what arrives on its own waits for a quiet moment.
#include <functional>

namespace Fncts {

// Runs `work` on a thread of its own and returns its answer once it has
// ended, the idle lock then put back as it was. `work` reads only what
// nothing changes meanwhile: its own copies.
bool runInBackground(const std::function<bool()> &work);

// Such work is under way: whatever ends the program waits for it.
bool backgroundWorkUnderWay();

} // namespace Fncts
