// Struck and blown sounds with a pitch: bells, glass, the fanfare.
#include "Dsp.h"
#include "Recipes.h"

#include <algorithm>
#include <cmath>

using namespace synth;

namespace recipes {

namespace {

// One strike of a bell by phase modulation: the inharmonic modulator ratio
// makes the metallic partials, and the modulation dies away faster than the
// tone, so the strike starts bright and mellows. A hum an octave below
// lingers under it.
Buffer bellStrike(double freq, double length, double tau)
{
    Buffer b = silence(length);
    Osc carrier, modulator, hum;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double index = 2.2 * std::exp(-t / (0.35 * tau)) + 0.25;
        const double m = std::sin(TwoPi * modulator.advance(freq * 1.4));
        const double tone = std::sin(TwoPi * carrier.advance(freq) + index * m);
        const double low = 0.25 * std::exp(-t / (1.5 * tau)) * hum.sine(freq * 0.5);
        b[i] = smoothStep(t, 0.0, 0.0015) * (std::exp(-t / tau) * tone + low);
    }
    return b;
}

// A brass-like note: two slightly detuned saws through a low-pass that opens
// with the breath, a small scoop up into pitch, and a vibrato on long notes.
Buffer brass(double freq, double length, double attack, double release)
{
    Buffer b = silence(length);
    Osc a(0.0), c(0.37);
    Biquad tone;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double env = smoothStep(t, 0.0, attack) * (1.0 - 0.2 * smoothStep(t, attack, attack + 0.15))
                           * (1.0 - smoothStep(t, length - release, length));
        const double scoop = semitones(1.0, -0.35 * (1.0 - smoothStep(t, 0.0, 0.04)));
        const double vibrato = 1.0 + 0.003 * smoothStep(t, 0.25, 0.5) * std::sin(TwoPi * 5.5 * t);
        const double f = freq * scoop * vibrato;
        tone.lowpass(std::min(freq * (1.2 + 5.0 * env), 12000.0), 0.8);
        b[i] = env * tone.process(0.5 * (a.saw(f * 1.0023) + c.saw(f / 1.0023)));
    }
    return b;
}

} // namespace

Samples Bravo()
{
    // A rising C major arpeggio into a held chord, each arpeggio note with a
    // bell glint, and sparkles over the chord.
    Buffer b = silence(1.6);
    const double arpeggio[] = {523.25, 659.26, 783.99, 1046.50};
    for (int k = 0; k < 4; ++k) {
        const double at = 0.11 * k;
        mixInto(b, brass(arpeggio[k], k == 3 ? 0.22 : 0.2, 0.015, 0.08), at, 1.4);
        addMode(b, at, 2.0 * arpeggio[k], 0.08, 0.12);
        addMode(b, at, 3.0 * arpeggio[k] * 1.002, 0.05, 0.06);
    }
    const double chord[] = {261.63, 523.25, 659.26, 783.99, 1046.50};
    const double weights[] = {0.35, 0.5, 0.42, 0.42, 0.35};
    for (int k = 0; k < 5; ++k)
        mixInto(b, brass(chord[k], 1.08, 0.03, 0.5), 0.5, weights[k]);

    Noise chance(0xB2A7);
    const double sparkles[] = {2093.0, 2349.3, 2637.0, 3136.0, 3520.0, 4186.0};
    for (int k = 0; k < 9; ++k) {
        const double at = 0.55 + 0.08 * k + 0.03 * chance.uniform();
        const double f = sparkles[std::size_t(chance.uniform() * 6) % 6];
        const double gain = 0.06 + 0.04 * chance.uniform();
        addMode(b, at, f, 0.07, gain);
        addMode(b, at, f * 1.003, 0.06, 0.6 * gain);
    }
    return finish(b, -3);
}

Samples Carillon()
{
    // Four bell strikes, G5, E6, C6, G6, ringing into each other.
    Buffer b = silence(1.0);
    const double strikes[][2] = {{0.00, 783.99}, {0.13, 1318.51}, {0.26, 1046.50}, {0.40, 1567.98}};
    for (const auto &[at, freq] : strikes)
        mixInto(b, bellStrike(freq, 1.0 - at, 0.35), at, at < 0.3 ? 0.8 : 1.0);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= 1.0 - smoothStep(timeOf(i), 0.8, 1.0);
    return finish(b, -3);
}

Samples Glass_t()
{
    // A glass struck lightly: partials at the uneven ratios of a glass,
    // the high ones dying first, each doubled a few hertz apart so the ring
    // shimmers, over a tiny impact.
    Buffer b = silence(0.42);
    const double f0 = 1900.0;
    const double ratios[] = {1.0, 2.32, 4.25, 6.63};
    const double gains[] = {1.0, 0.5, 0.3, 0.16};
    const double taus[] = {0.16, 0.09, 0.05, 0.03};
    for (int k = 0; k < 4; ++k) {
        addMode(b, 0.001, f0 * ratios[k], taus[k], 0.6 * gains[k]);
        addMode(b, 0.001, f0 * ratios[k] * 1.0013, taus[k], 0.4 * gains[k]);
    }
    addImpact(b, 0.001, 6000, 0.0006, 0.35, 0x61A55);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= 1.0 - smoothStep(timeOf(i), 0.34, 0.42);
    return finish(b, -3);
}

} // namespace recipes
