#pragma once
// What the window system the application object took does with the
// program's windows.

namespace WindowSystem {

// It tells where each window stands and puts it where the program asks:
// not Wayland's, whose compositor places every window itself and tells no
// client where.
bool tellsPlaces();

// Returns once the window system has dealt with every request the program
// has made of it so far (a window hidden): Wayland's platform sends its
// requests only as the event loop next runs, which a long task holds back;
// X11's sends each as it is made.
void catchUp();

} // namespace WindowSystem
