#include "shell/App.h"
#include "imagery/SoundResources.h"

qint16 App::DefVolSon(qint16 volume, bool set)
{
    // Lives here rather than in a setting: the preferences file reads and
    // writes it only through this call.
    static qint16 VolSon = 0;
    if (!set)
        return VolSon;
    VolSon = (volume < 0 || volume > 100) ? qint16(80) : volume;
    // A sound is loaded at its first play, which connects to the sound
    // server: those not played yet take the volume then.
    Sounds::setVolume(VolSon);
    return VolSon;
}
