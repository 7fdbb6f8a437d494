// Electronic tones: beeps, blips, the buzzer and the spring.
#include "Dsp.h"
#include "Recipes.h"

#include <cmath>

using namespace synth;

namespace recipes {

namespace {

// A short electronic beep: a square softened by a low-pass, under a sine
// that keeps it round.
Buffer beep(double freq, double length)
{
    Buffer b = silence(length);
    Osc sine, square;
    Biquad soft;
    soft.lowpass(3500, 0.7);
    const Curve env{{0, 0}, {0.003, 1}, {length - 0.018, 0.85}, {length, 0}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        b[i] = env(t) * (0.6 * sine.sine(freq) + 0.4 * soft.process(square.pulse(freq)));
    }
    return b;
}

// Sine partials on one phase: amplitude k is the weight of harmonic k + 1.
double harmonics(double phase, std::initializer_list<double> weights)
{
    double sum = 0.0;
    int k = 1;
    for (double w : weights)
        sum += w * std::sin(TwoPi * k++ * phase);
    return sum;
}

} // namespace

Samples Bip()
{
    // A plain sine: it only confirms a copy, so it stays neutral and brief.
    Buffer b = silence(0.09);
    Osc osc;
    const Curve env{{0, 0}, {0.004, 1}, {0.05, 0.85}, {0.09, 0}};
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = env(timeOf(i)) * osc.sine(1200);
    return finish(b, -3);
}

Samples Beep3()
{
    // Three beeps a fourth apart, rising: B5, E6, A6.
    Buffer b = silence(0.30);
    const double notes[] = {987.77, 1318.51, 1760.0};
    for (int k = 0; k < 3; ++k)
        mixInto(b, beep(notes[k], 0.075), 0.008 + 0.1 * k);
    return finish(b, -4);
}

Samples Enterprise_3()
{
    // A light bleep that sinks a little while it sounds.
    Buffer b = silence(0.18);
    Osc osc;
    const Curve env{{0, 0}, {0.004, 1}, {0.10, 0.8}, {0.18, 0}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double phase = osc.advance(expGlide(t, 0.0, 0.18, 1330, 1210));
        b[i] = env(t) * harmonics(phase, {1.0, 0.12, 0.04});
    }
    // Played once per peg, in the ear's most sensitive range: kept a little lower.
    return finish(b, -5);
}

Samples Enterprise_4()
{
    // A firmer, lower drop: the pitch falls into place in the first
    // milliseconds and the upper harmonics fade faster than the tone.
    Buffer b = silence(0.19);
    Osc osc;
    const Curve env{{0, 0}, {0.003, 1}, {0.05, 0.85}, {0.13, 0.55}, {0.19, 0}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double freq = t < 0.025 ? expGlide(t, 0.0, 0.025, 780, 650) : expGlide(t, 0.025, 0.19, 650, 630);
        const double phase = osc.advance(freq);
        const double bright = std::exp(-t / 0.05);
        b[i] = env(t) * (harmonics(phase, {1.0, 0.1}) + bright * harmonics(phase, {0.0, 0.4, 0.2, 0.08}));
    }
    return finish(b, -3);
}

Samples Pong2003()
{
    // A round blip with a quick drop of pitch and a touch of octave at the
    // start for the knock.
    Buffer b = silence(0.09);
    Osc osc;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double phase = osc.advance(expGlide(t, 0.0, 0.015, 650, 520));
        const double env = smoothStep(t, 0.0, 0.002) * std::exp(-t / 0.04) * (1.0 - smoothStep(t, 0.065, 0.09));
        b[i] = env * (std::sin(TwoPi * phase) + 0.25 * std::exp(-t / 0.01) * std::sin(2 * TwoPi * phase));
    }
    return finish(b, -3);
}

Samples Good_Bad()
{
    // A bright major third (A5, C#6), then a low, sagging tritone (G#4, D5)
    // with a buzzy timbre and a slow beat.
    Buffer b = silence(0.45);

    Buffer good = silence(0.2);
    {
        Osc a, c;
        const Curve env{{0, 0}, {0.006, 1}, {0.16, 0.8}, {0.2, 0}};
        for (std::size_t i = 0; i < good.size(); ++i) {
            const double t = timeOf(i);
            const double tone = harmonics(a.advance(880.0), {1.0, 0.15, 0.1}) + harmonics(c.advance(1108.73), {1.0, 0.15, 0.1});
            good[i] = env(t) * tone;
        }
    }
    mixInto(b, good, 0.0);

    Buffer bad = silence(0.235);
    {
        Osc low, beat, high;
        Biquad dull;
        dull.lowpass(1500, 0.7);
        const Curve env{{0, 0}, {0.008, 1}, {0.17, 0.75}, {0.235, 0}};
        for (std::size_t i = 0; i < bad.size(); ++i) {
            const double t = timeOf(i);
            const double sag = expGlide(t, 0.02, 0.235, 1.0, 0.95);
            const double tone = low.saw(415.30 * sag) + 0.6 * beat.saw(419.0 * sag) + 0.8 * high.saw(587.33 * sag);
            bad[i] = env(t) * dull.process(tone);
        }
    }
    mixInto(b, bad, 0.215, 1.1);
    return finish(b, -3);
}

Samples RadioBeep_t()
{
    // Two beeps as heard over a radio link: band-limited and a little
    // compressed, over faint hiss and a few crackles.
    Buffer b = silence(0.30);
    mixInto(b, beep(1150, 0.106), 0.012);
    mixInto(b, beep(1150, 0.106), 0.160);

    Noise hiss(0x5AD10);
    Noise crackle(0xC2AC);
    Biquad hissBand, crackBand, lowCut, highCut, speaker;
    hissBand.bandpass(2000, 0.6);
    crackBand.bandpass(3000, 0.8);
    lowCut.highpass(450, 0.7071);
    highCut.lowpass(2700, 1.0);
    // The saturation makes new harmonics; the small speaker takes them off again.
    speaker.lowpass(3200, 0.7071);
    const Curve hissEnv{{0, 0}, {0.01, 1}, {0.28, 1}, {0.3, 0}};
    double impulse = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // About seventy crackles a second, each a quarter-millisecond spark.
        if (crackle.uniform() < 70.0 / Rate)
            impulse = (crackle.uniform() < 0.5 ? -1.0 : 1.0) * (0.15 + 0.3 * crackle.uniform());
        impulse *= std::exp(-1.0 / (0.00025 * Rate));
        const double noise = 0.025 * hissEnv(t) * hissBand.process(hiss.white()) + 0.6 * crackBand.process(impulse);
        const double radio = highCut.process(lowCut.process(b[i] + noise));
        b[i] = speaker.process(std::tanh(2.2 * radio) / std::tanh(2.2));
    }
    return finish(b, -5);
}

Samples Buzzer()
{
    // Two low squares a few hertz apart (a slow growl of beats) over a sub
    // saw, driven into saturation and trimmed of the harshest top.
    Buffer b = silence(0.5);
    Osc a, c, sub;
    Biquad top;
    top.lowpass(2800, 0.7071);
    const Curve env{{0, 0}, {0.006, 1}, {0.44, 0.9}, {0.5, 0}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double x = 0.5 * a.pulse(110.0) + 0.5 * c.pulse(116.5) + 0.25 * sub.saw(55.2);
        b[i] = env(t) * top.process(std::tanh(1.6 * x));
    }
    highpass(b, 50);
    return finish(b, -4.5);
}

Samples Boiiing()
{
    // A plucked spring: a twang that falls into pitch, then a wide vibrato
    // that dies away while the pitch creeps up.
    Buffer b = silence(0.4);
    Osc osc, wobble;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double depth = 0.30 * std::exp(-t / 0.11) + 0.015;
        const double twang = 1.0 + 0.6 * std::exp(-t / 0.012);
        const double freq = expGlide(t, 0.0, 0.4, 250, 290) * twang * (1.0 + depth * wobble.sine(13.0 - 4.0 * t));
        const double phase = osc.advance(freq);
        const double env = smoothStep(t, 0.0, 0.003) * std::exp(-t / 0.2) * (1.0 - smoothStep(t, 0.33, 0.4));
        b[i] = env * harmonics(phase, {1.0, 0.3, 0.12});
    }
    return finish(b, -3);
}

} // namespace recipes
