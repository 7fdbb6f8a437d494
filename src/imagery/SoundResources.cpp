#include "SoundResources.h"
#include "support/Seams.h"

namespace Sounds {

#define KOLVENDA_DEFINE_SOUND(name)                                                           \
    SoundRef name()                                                                           \
    {                                                                                         \
        static bool loaded = false;                                                           \
        static SoundRef permaSound;                                                           \
        if (!loaded) {                                                                        \
            loaded = true;                                                                    \
            permaSound = Sound::fromFile(Seams::resourceFolder() + QStringLiteral("/" #name ".wav")); \
        }                                                                                     \
        return permaSound;                                                                    \
    }
KOLVENDA_SOUNDS(KOLVENDA_DEFINE_SOUND)
#undef KOLVENDA_DEFINE_SOUND

} // namespace Sounds
