#pragma once
// The few places where the program meets the outside world in ways a test
// must control: time, beeps, sounds, modifier keys, chance and the plain
// message box. Each is one replaceable function; the defaults are the real
// thing.
#include <QString>
#include <Qt>
#include <functional>

class Sound;

namespace Seams {

// Ticks (1/60 s) since the program started; only grows.
extern std::function<qint64()> ticks;
// The system beep, once.
extern std::function<void()> systemBeep;
// Starts one instance of a sound playing (the sound or one of its clones).
extern std::function<void(Sound &)> startSound;
// Modifier keys held right now, read asynchronously.
extern std::function<Qt::KeyboardModifiers()> keyboardModifiers;
// A random integer between lo and hi, both included.
extern std::function<int(int lo, int hi)> randomBetween;
// The plain message box of developer messages; shows text and waits for OK.
extern std::function<void(const QString &)> plainMessage;
// Folder holding the named pictures and sounds.
extern std::function<QString()> resourceFolder;
// The folder of the pictures and sounds of a program in `programFolder`,
// built or installed: what resourceFolder gives by default.
QString resourceFolderOf(const QString &programFolder);

// Gives the beep, the sound start, the modifier keys and the plain message
// their desktop form; the application object calls it once it exists.
void useDesktop();

} // namespace Seams
