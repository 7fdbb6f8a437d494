#include "SoundEffects.h"
#include "support/AppSettings.h"
#include "support/SoundPlayer.h"

void playEffect(Sounds::Getter sound)
{
    if (appSettings().Sfx)
        Fncts::PlayT(sound(), false);
}
