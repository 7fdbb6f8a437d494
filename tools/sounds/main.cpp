// Synthesises every named sound of the game into a folder, as "<name>.wav".
#include "Dsp.h"
#include "Recipes.h"
#include "Wav.h"

#include <filesystem>
#include <iostream>

namespace {

// Qt's sound effect stops its PulseAudio stream as soon as it has handed
// over the last sample, and the server then drops what it still holds: up to
// the 250 ms of buffer Qt asks for. Every file therefore ends with this much
// silence, so what is dropped is silence and not the end of the sound.
constexpr double silentTail = 0.3;

struct Entry
{
    const char *name;
    recipes::Samples (*make)();
};

#define KOLVENDA_RECIPE_ENTRY(name) {#name, &recipes::name},
const Entry entries[] = {KOLVENDA_SOUNDS(KOLVENDA_RECIPE_ENTRY)};
#undef KOLVENDA_RECIPE_ENTRY

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "cannot make " << folder << ": " << error.message() << '\n';
        return 1;
    }
    for (const Entry &entry : entries) {
        const std::filesystem::path path = folder / (std::string(entry.name) + ".wav");
        recipes::Samples samples = entry.make();
        samples.resize(samples.size() + std::size_t(synth::samplesFor(silentTail)), 0);
        if (!synth::writeWav(path.string(), samples, int(synth::Rate))) {
            std::cerr << "cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
