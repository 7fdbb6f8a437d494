// Synthesises every named sound of the game into a folder, as "<name>.wav".
#include "Dsp.h"
#include "Recipes.h"
#include "Wav.h"

#include <filesystem>
#include <iostream>

namespace {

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
        if (!synth::writeWav(path.string(), entry.make(), int(synth::Rate))) {
            std::cerr << "cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
