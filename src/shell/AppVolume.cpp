#include "App.h"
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
    const SoundRef sons[] = {
        Sounds::Aaah_decuC(), Sounds::Bip(), Sounds::Beep3(), Sounds::Bravo(), Sounds::Buzzer(),
        Sounds::Carillon(), Sounds::Diapo(), Sounds::Enterprise_3(), Sounds::Enterprise_4(), Sounds::Glass_t(),
        Sounds::Good_Bad(), Sounds::He(), Sounds::Pong2003(), Sounds::Pouet(), Sounds::RadioBeep_t(),
        Sounds::Tic(), Sounds::Boiiing(), Sounds::Whit(), Sounds::WindUp(), Sounds::Zoum(),
    };
    for (const SoundRef &son : sons) {
        if (son)
            son->setVolume(VolSon);
    }
    return VolSon;
}
