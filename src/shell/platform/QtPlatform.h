#pragma once
// The platform Qt's application object would take, told before one is made
// (a later launch never makes one): the options Qt takes out of the command
// line depend on it. And the program's own choice, where the player makes
// none.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct xcb_connection_t;

namespace QtPlatform {

// The platforms Qt is told to try, in order, and the folder where it looks
// first for their plugins.
struct Choice
{
    // Names separated by ';', each possibly followed by its plugin's
    // arguments after ':'.
    QByteArray names;
    QString pluginFolder;
    // The X server X11's platform connects to, as its -display option
    // names it: empty for DISPLAY's.
    QByteArray x11Display;
};

// The choice the environment makes, before the command line has its say:
// QT_QPA_PLATFORM, else the program's default for the session, which
// ProgramChoice has Qt take.
Choice fromEnvironment();

// Qt tries its X11 platform on this choice: it comes before any platform
// that is installed and would start.
bool triesX11(const Choice &choice);

// A connection made to an X server to ask it, held open until Qt has made
// its own: a server that resets as its last client leaves (Xvfb's default)
// drops, for a few milliseconds, every client that connects meanwhile.
class HeldConnection
{
public:
    HeldConnection() = default;
    ~HeldConnection() { release(); }
    HeldConnection(const HeldConnection &) = delete;
    HeldConnection &operator=(const HeldConnection &) = delete;

    void hold(xcb_connection_t *connection);
    void release();

private:
    xcb_connection_t *mConnection = nullptr;
};

// Where Qt would start none of the choice's platforms for want of a
// display: every one installed that Qt tries is X11's or Wayland's, and
// neither an X server nor a compositor answers there. Qt would then end the
// program with a fatal message advising to reinstall it, and abort. The
// displays, as the player named them (X11's -display or DISPLAY, then
// WAYLAND_DISPLAY): none where nothing names one. Nothing where a platform
// starts, or where none of the choice is installed, which Qt tells itself.
// An X server that answers is held in `held`.
std::optional<QStringList> displaysOutOfReach(const Choice &choice, HeldConnection &held);

// Qt takes the program's default where the player names no platform
// (QT_QPA_PLATFORM, or -platform on the command line, which comes after
// it): Qt's own, but for a Wayland session that has an X server as well
// (XWayland, DISPLAY set), where X11's platform comes first, so that the
// windows stand where the program puts them; on Wayland the compositor
// places every window itself. Wayland's follows, for an X server that
// cannot be reached.
//
// Qt reads the choice from the environment as the application object is
// made: it is set there from this object's making to end(), called once
// that object is made, so that the programs the game starts (a browser)
// choose their own.
class ProgramChoice
{
public:
    ProgramChoice();
    ~ProgramChoice() { end(); }
    ProgramChoice(const ProgramChoice &) = delete;
    ProgramChoice &operator=(const ProgramChoice &) = delete;

    void end();

private:
    bool mSet = false;
};

} // namespace QtPlatform
