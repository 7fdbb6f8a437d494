#include "SoundResources.h"
#include "support/Seams.h"

namespace Sounds {

namespace {

enum Index {
#define KOLVENDA_SOUND_INDEX(name) name##Index,
    KOLVENDA_SOUNDS(KOLVENDA_SOUND_INDEX)
#undef KOLVENDA_SOUND_INDEX
    Count
};

struct Slot
{
    bool tried = false;
    SoundRef sound;
};

// What each getter loaded, and the volume a sound takes when it is loaded:
// a sound is made only when first played, which may come long after the
// volume was set.
std::array<Slot, Count> made;
int volumeOfNew = 100;

SoundRef load(Index index, const QString &name)
{
    Slot &slot = made[index];
    if (!slot.tried) {
        slot.tried = true;
        slot.sound = Sound::fromFile(Seams::resourceFolder() + QLatin1Char('/') + name + QStringLiteral(".wav"));
        if (slot.sound)
            slot.sound->setVolume(volumeOfNew);
    }
    return slot.sound;
}

} // namespace

#define KOLVENDA_DEFINE_SOUND(name) \
    SoundRef name() { return load(name##Index, QStringLiteral(#name)); }
KOLVENDA_SOUNDS(KOLVENDA_DEFINE_SOUND)
#undef KOLVENDA_DEFINE_SOUND

void setVolume(int volume)
{
    volumeOfNew = volume;
    for (const Slot &slot : made) {
        if (slot.sound)
            slot.sound->setVolume(volume);
    }
}

} // namespace Sounds
