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
    // Fetching every sound here also loads those not loaded yet. A sound
    // that failed to load has nothing to take the volume.
    for (const Sounds::Getter sound : Sounds::All) {
        if (const SoundRef loaded = sound())
            loaded->setVolume(VolSon);
    }
    return VolSon;
}
