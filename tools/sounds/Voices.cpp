// Voiced sounds: a glottal-like source shaped by vowel formants.
#include "Dsp.h"
#include "Recipes.h"

#include <cmath>

using namespace synth;

namespace recipes {

namespace {

// Vowels as (frequency, bandwidth, gain) of their formants.
const std::vector<Formant> vowelA{{760, 90, 1.0}, {1250, 110, 0.55}, {2600, 170, 0.25}, {3400, 250, 0.1}};
const std::vector<Formant> vowelAh{{640, 90, 1.0}, {1050, 110, 0.5}, {2500, 170, 0.2}, {3300, 250, 0.08}};
const std::vector<Formant> vowelE{{400, 80, 1.0}, {2050, 120, 0.6}, {2750, 160, 0.35}, {3500, 250, 0.15}};
const std::vector<Formant> vowelE2{{460, 80, 1.0}, {2200, 120, 0.6}, {2800, 160, 0.35}, {3500, 250, 0.15}};
const std::vector<Formant> vowelOu{{330, 70, 1.0}, {780, 90, 0.6}, {2300, 150, 0.15}};
const std::vector<Formant> vowelEh{{560, 80, 1.0}, {1750, 110, 0.7}, {2500, 150, 0.3}};

} // namespace

Samples Aaah_decuC()
{
    // A sigh of "aaah": the voice holds, then slides down a fourth
    // (240 to 180 Hz) while the vowel darkens and a vibrato wavers in.
    Buffer b = silence(1.4);
    Osc glottis;
    OnePole tilt(1500);
    OnePole drift(6);
    Noise breath(0xAAA4), jitter(0x717E);
    FormantBank tract(4);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        double f = t < 0.2 ? expGlide(t, 0.0, 0.2, 225, 240)
                 : t < 1.05 ? expGlide(t, 0.2, 1.05, 240, 180)
                            : expGlide(t, 1.05, 1.4, 180, 172);
        f *= 1.0 + 0.012 * smoothStep(t, 0.35, 0.8) * std::sin(TwoPi * 5.3 * t);
        f *= 1.0 + 0.15 * drift.process(jitter.white());
        const double source = tilt.process(glottis.saw(f)) + 0.05 * breath.white();
        const double env = smoothStep(t, 0.0, 0.07) * (1.0 - 0.15 * smoothStep(t, 0.25, 0.85))
                           * (1.0 - smoothStep(t, 0.95, 1.4));
        b[i] = env * tract.process(source, blend(vowelA, vowelAh, smoothStep(t, 0.3, 1.2)));
    }
    highpass(b, 60);
    return finish(b, -3);
}

Samples He()
{
    // "Hé!": a breath through the vowel, then the voice comes in and rises
    // (175 to 290 Hz) as in a call.
    Buffer b = silence(0.2);
    Osc glottis;
    OnePole tilt(1800);
    OnePole breathTone(4000);
    Noise breath(0x4E4E);
    FormantBank tract(4);
    const Curve aspiration{{0, 0}, {0.012, 0.35}, {0.03, 0.25}, {0.045, 0}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double voiced = smoothStep(t, 0.022, 0.045) * (1.0 - smoothStep(t, 0.13, 0.2));
        const double f = expGlide(t, 0.022, 0.17, 175, 290);
        const double source = voiced * tilt.process(glottis.saw(f)) + aspiration(t) * breathTone.process(breath.white());
        b[i] = tract.process(source, blend(vowelE, vowelE2, smoothStep(t, 0.03, 0.17)));
    }
    highpass(b, 80);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= 1.0 - smoothStep(timeOf(i), 0.185, 0.2);
    return finish(b, -3);
}

Samples Pouet()
{
    // A squeezed horn: a narrow pulse through an "ou" that opens into "è",
    // the second syllable jumping up and then falling flat.
    Buffer b = silence(0.28);
    Osc reed;
    Biquad noOffset, body;
    noOffset.highpass(80, 0.7071);
    body.lowpass(3000, 0.7071);
    FormantBank tract(3);
    const Curve shape{{0, 0.8}, {0.085, 0.75}, {0.105, 0.5}, {0.13, 1.0}, {0.22, 0.85}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double f = t < 0.095 ? expGlide(t, 0.0, 0.02, 300, 335)
                       : t < 0.125 ? expGlide(t, 0.095, 0.125, 335, 375)
                                   : expGlide(t, 0.125, 0.28, 375, 255);
        const double source = noOffset.process(reed.pulse(f, 0.3));
        const double voiced = tract.process(source, blend(vowelOu, vowelEh, smoothStep(t, 0.09, 0.135)))
                              + 0.18 * body.process(source);
        const double env = smoothStep(t, 0.0, 0.008) * shape(t) * (1.0 - smoothStep(t, 0.22, 0.28));
        b[i] = env * std::tanh(1.5 * voiced);
    }
    return finish(b, -4.5);
}

} // namespace recipes
