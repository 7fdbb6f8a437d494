// Mechanical and airy sounds: clicks, ratchets, whooshes.
#include "Dsp.h"
#include "Recipes.h"

#include <cmath>

using namespace synth;

namespace recipes {

Samples Tic()
{
    // A tiny dry tick: three short modes of a small hard part and a spark of
    // noise.
    Buffer b = silence(0.035);
    addMode(b, 0.002, 4700, 0.0025, 1.0);
    addMode(b, 0.002, 2300, 0.004, 0.45);
    addMode(b, 0.002, 7900, 0.0012, 0.35);
    addImpact(b, 0.002, 5000, 0.0005, 0.6, 0x71C);
    return finish(b, -3);
}

Samples Diapo()
{
    // A slide changer: a light click, a short whirr of motor and gears, then
    // a heavier clack with a small rebound.
    Buffer b = silence(0.5);
    addMode(b, 0.015, 2600, 0.006, 1.0);
    addMode(b, 0.015, 4100, 0.003, 0.6);
    addMode(b, 0.015, 1200, 0.010, 0.5);
    addImpact(b, 0.015, 3000, 0.0012, 0.7, 0xD1A1);

    Osc motor, gear;
    Noise grit(0xD1A2);
    Biquad motorTone, gritBand;
    motorTone.lowpass(900, 0.7071);
    gritBand.bandpass(1800, 2.0);
    const Curve speed{{0.05, 70}, {0.12, 105}, {0.28, 100}, {0.33, 80}};
    for (std::size_t i = std::size_t(samplesFor(0.05)); i < std::size_t(samplesFor(0.34)); ++i) {
        const double t = timeOf(i);
        const double f = speed(t);
        const double teeth = 0.5 + 0.5 * gear.sine(0.4 * f);
        const double whirr = 0.6 * motorTone.process(motor.saw(f)) + teeth * gritBand.process(grit.white());
        b[i] += 0.45 * smoothStep(t, 0.05, 0.11) * (1.0 - smoothStep(t, 0.27, 0.34)) * whirr;
    }

    addMode(b, 0.355, 1500, 0.012, 1.0);
    addMode(b, 0.355, 850, 0.018, 0.7);
    addMode(b, 0.355, 2900, 0.005, 0.5);
    addMode(b, 0.355, 320, 0.025, 0.4);
    addImpact(b, 0.355, 2000, 0.002, 0.8, 0xD1A3);
    addMode(b, 0.383, 1500, 0.008, 0.25);
    addImpact(b, 0.383, 2200, 0.001, 0.3, 0xD1A4);
    return finish(b, -3);
}

Samples Whit()
{
    // Air through a narrowing gap: noise in a band that sweeps up from
    // 700 Hz to 6.5 kHz, swelling, cut short by a "t".
    Buffer b = silence(0.13);
    Noise air(0x3417);
    Biquad narrow, wide;
    const Curve env{{0, 0}, {0.06, 0.55}, {0.1, 1.0}, {0.118, 0.25}, {0.13, 0}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double centre = expGlide(t, 0.0, 0.11, 700, 6500);
        narrow.bandpass(centre, 5.0);
        wide.bandpass(centre * 1.2, 1.2);
        const double x = air.white();
        b[i] = env(t) * (narrow.process(x) + 0.35 * wide.process(x));
    }
    addImpact(b, 0.108, 4500, 0.0015, 0.25, 0x3418);
    return finish(b, -3);
}

Samples WindUp()
{
    // A ratchet wound faster and faster: fourteen clicks whose spacing
    // shrinks from 31 ms to 6 ms while their pitch climbs, over a faint
    // rising hiss of the spring.
    Buffer b = silence(0.23);
    double at = 0.004;
    double interval = 0.031;
    for (std::uint64_t k = 0; at < 0.205; ++k) {
        const double progress = at / 0.205;
        const double pitch = expGlide(at, 0.0, 0.205, 1500, 3600);
        const double gain = 0.65 + 0.35 * progress;
        addMode(b, at, pitch, 0.0025, gain);
        addMode(b, at, pitch * 1.73, 0.0015, 0.45 * gain);
        addImpact(b, at, pitch * 1.4, 0.0004, 0.5 * gain, 0x3D00 + k);
        at += interval;
        interval *= 0.87;
    }
    Noise spring(0x3DFF);
    Biquad band;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        band.bandpass(expGlide(t, 0.0, 0.23, 400, 1200), 3.0);
        b[i] += 0.06 * smoothStep(t, 0.0, 0.03) * (1.0 - smoothStep(t, 0.2, 0.23)) * band.process(spring.white());
    }
    return finish(b, -3);
}

Samples Zoum()
{
    // Something passing fast: a pair of saws gliding up (110 to 560 Hz) and
    // back down a little, with a filter and a band of noise that open with
    // the swell.
    Buffer b = silence(0.3);
    Osc a, c(0.5);
    Noise air(0x2003);
    Biquad tone, band;
    const Curve swell{{0, 0}, {0.12, 0.7}, {0.17, 1.0}, {0.23, 0.55}, {0.3, 0}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double f = t < 0.18 ? expGlide(t, 0.0, 0.18, 110, 560) : expGlide(t, 0.18, 0.3, 560, 400);
        const double s = swell(t);
        tone.lowpass(350 + 4500 * s, 1.3);
        band.bandpass(700 + 5000 * s, 0.9);
        const double saws = 0.5 * (a.saw(f * 1.007) + c.saw(f / 1.007));
        b[i] = s * (0.8 * tone.process(saws) + 0.6 * band.process(air.white()));
    }
    return finish(b, -3);
}

} // namespace recipes
