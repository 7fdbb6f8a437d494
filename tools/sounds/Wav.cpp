#include "Wav.h"

#include <fstream>

namespace synth {

namespace {

// RIFF fields are little-endian whatever the machine.
void put16(std::string &out, std::uint16_t v)
{
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void put32(std::string &out, std::uint32_t v)
{
    put16(out, std::uint16_t(v & 0xFFFF));
    put16(out, std::uint16_t(v >> 16));
}

} // namespace

bool writeWav(const std::string &path, const std::vector<std::int16_t> &samples, int rate)
{
    const std::uint16_t channels = 1;
    const std::uint16_t bits = 16;
    const std::uint16_t blockAlign = channels * bits / 8;
    const std::uint32_t dataBytes = std::uint32_t(samples.size()) * blockAlign;

    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, std::uint32_t(rate));
    put32(out, std::uint32_t(rate) * blockAlign);
    put16(out, blockAlign);
    put16(out, bits);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, std::uint16_t(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), std::streamsize(out.size()));
    file.close();
    return bool(file);
}

} // namespace synth
