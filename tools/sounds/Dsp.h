#pragma once
// A small synthesis kit. Everything works on mono buffers of doubles at one
// fixed rate, full scale being ±1, and every random source is seeded, so a
// recipe gives the same samples at every run.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace synth {

constexpr double Rate = 44100.0;
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

using Buffer = std::vector<double>;

// Samples in `seconds`, rounded to the nearest.
int samplesFor(double seconds);
// A silent buffer `seconds` long.
Buffer silence(double seconds);
inline double timeOf(std::size_t i) { return double(i) / Rate; }

// White noise from a fixed seed (splitmix64): identical on every machine.
class Noise
{
public:
    explicit Noise(std::uint64_t seed) : mState(seed) {}
    double uniform();   // [0, 1)
    double white();     // [-1, 1)
private:
    std::uint64_t mState;
};

// One oscillator whose frequency may change at every sample. Saw and pulse
// are band-limited (PolyBLEP) so high notes and glides do not alias.
class Osc
{
public:
    explicit Osc(double phase = 0.0) : mPhase(phase) {}
    double sine(double freq);
    double saw(double freq);
    double pulse(double freq, double width = 0.5);
    // Advances by one sample and returns the phase before the step.
    double advance(double freq);
private:
    double mPhase;
};

// Second-order filter (Robert Bristow-Johnson's forms); its settings may be
// changed at every sample for sweeps.
class Biquad
{
public:
    void lowpass(double freq, double q);
    void highpass(double freq, double q);
    // Unity gain at `freq`.
    void bandpass(double freq, double q);
    double process(double x);
private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    double mZ1 = 0, mZ2 = 0;
};

// First-order low-pass, for gentle tilts of a spectrum.
class OnePole
{
public:
    explicit OnePole(double freq);
    double process(double x);
private:
    double mA, mY = 0;
};

// A vocal-tract model: resonators in parallel at the formant frequencies.
// Each formant is given as frequency, bandwidth and gain.
struct Formant
{
    double freq, bandwidth, gain;
};
class FormantBank
{
public:
    explicit FormantBank(std::size_t count);
    double process(double x, const std::vector<Formant> &formants);
private:
    std::vector<Biquad> mFilters;
};
// Formants between two vowels, `mix` 0 giving `a` and 1 giving `b`.
std::vector<Formant> blend(const std::vector<Formant> &a, const std::vector<Formant> &b, double mix);

// Piecewise-linear curve through (time, value) points; flat before the first
// point and after the last.
class Curve
{
public:
    Curve(std::initializer_list<std::pair<double, double>> points);
    double operator()(double t) const;
private:
    std::vector<std::pair<double, double>> mPoints;
};

// 0 before t0, 1 after t1, a raised-cosine rise between.
double smoothStep(double t, double t0, double t1);
// From `from` at t0 to `to` at t1 along an exponential path (a glide that
// sounds even to the ear), held before and after.
double expGlide(double t, double t0, double t1, double from, double to);
// Frequency of a note `semitones` away from `freq`.
double semitones(double freq, double steps);

// Adds `src` into `dst` from `at` seconds, times `gain`; what would fall
// past the end of `dst` is left out.
void mixInto(Buffer &dst, const Buffer &src, double at, double gain = 1.0);
// Adds a struck mode: a sine of `freq` decaying with time constant `tau`,
// starting at `at` seconds.
void addMode(Buffer &dst, double at, double freq, double tau, double gain);
// Adds a short burst of filtered noise (a mechanical impact), band-passed
// around `freq`, decaying with `tau`.
void addImpact(Buffer &dst, double at, double freq, double tau, double gain, std::uint64_t seed);
// Removes slow drift and any offset: a 2nd-order high-pass at `freq`.
void highpass(Buffer &buffer, double freq);

// The finished sound: offset removed, short raised-cosine fades at both ends
// so nothing clicks, peak scaled to `peakDbfs`, then 16-bit samples.
std::vector<std::int16_t> finish(Buffer buffer, double peakDbfs);

} // namespace synth
