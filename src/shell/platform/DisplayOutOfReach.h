#pragma once
// A launch whose platforms reach no display (an X server named that does
// not run, nothing named at all) would end in Qt's fatal message, which
// advises reinstalling the program, and Qt's abort. It says so itself
// instead, before Qt tries any platform: in the interface's words, on
// standard error, the one place left to tell it, naming the display.
#include "QtPlatform.h"

class DisplayOutOfReach
{
public:
    // Asks the displays of `platform`; an X server that answers is held
    // until end().
    explicit DisplayOutOfReach(const QtPlatform::Choice &platform);

    // True where no display answered: the launch is to end with 1. The
    // player has been told, unless the launch was refused, which has told
    // why on standard error already and says nothing more. A launch that is
    // told makes a core application object of the command line, for the
    // interface's translation, and ends it.
    bool told(bool refused, int &argc, char **argv) const;

    // Qt has made its own connection.
    void end() { mHeld.release(); }

private:
    QtPlatform::HeldConnection mHeld;
    std::optional<QStringList> mDisplays;
};
