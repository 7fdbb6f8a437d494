#pragma once
// Writes 16-bit PCM mono WAV files.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// False when the file cannot be written whole.
bool writeWav(const std::string &path, const std::vector<std::int16_t> &samples, int rate);

} // namespace synth
