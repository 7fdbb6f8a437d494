#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

int samplesFor(double seconds)
{
    return int(std::lround(seconds * Rate));
}

Buffer silence(double seconds)
{
    return Buffer(std::size_t(samplesFor(seconds)), 0.0);
}

double Noise::uniform()
{
    mState += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = mState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * 0x1.0p-53;
}

double Noise::white()
{
    return 2.0 * uniform() - 1.0;
}

namespace {

// The correction that takes the step of a discontinuity out of a naive wave
// (t: phase 0..1, dt: phase step per sample).
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double phase)
{
    return phase - std::floor(phase);
}

} // namespace

double Osc::advance(double freq)
{
    const double before = mPhase;
    mPhase = wrap(mPhase + freq / Rate);
    return before;
}

double Osc::sine(double freq)
{
    return std::sin(TwoPi * advance(freq));
}

double Osc::saw(double freq)
{
    const double dt = std::min(freq / Rate, 0.5);
    const double p = advance(freq);
    return 2.0 * p - 1.0 - polyBlep(p, dt);
}

double Osc::pulse(double freq, double width)
{
    const double dt = std::min(freq / Rate, 0.5);
    const double p = advance(freq);
    double v = p < width ? 1.0 : -1.0;
    v += polyBlep(p, dt);
    v -= polyBlep(wrap(p + 1.0 - width), dt);
    return v;
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2)
{
    mB0 = b0 / a0;
    mB1 = b1 / a0;
    mB2 = b2 / a0;
    mA1 = a1 / a0;
    mA2 = a2 / a0;
}

namespace {

struct Angles
{
    double cosw, alpha;
};

Angles anglesFor(double freq, double q)
{
    const double f = std::clamp(freq, 10.0, 0.45 * Rate);
    const double w0 = TwoPi * f / Rate;
    return {std::cos(w0), std::sin(w0) / (2.0 * std::max(q, 0.05))};
}

} // namespace

void Biquad::lowpass(double freq, double q)
{
    const auto [c, alpha] = anglesFor(freq, q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double freq, double q)
{
    const auto [c, alpha] = anglesFor(freq, q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double freq, double q)
{
    const auto [c, alpha] = anglesFor(freq, q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::process(double x)
{
    const double y = mB0 * x + mZ1;
    mZ1 = mB1 * x - mA1 * y + mZ2;
    mZ2 = mB2 * x - mA2 * y;
    return y;
}

OnePole::OnePole(double freq)
    : mA(1.0 - std::exp(-TwoPi * freq / Rate))
{
}

double OnePole::process(double x)
{
    mY += mA * (x - mY);
    return mY;
}

FormantBank::FormantBank(std::size_t count)
    : mFilters(count)
{
}

double FormantBank::process(double x, const std::vector<Formant> &formants)
{
    double sum = 0.0;
    const std::size_t n = std::min(formants.size(), mFilters.size());
    for (std::size_t k = 0; k < n; ++k) {
        const Formant &f = formants[k];
        mFilters[k].bandpass(f.freq, f.freq / f.bandwidth);
        sum += f.gain * mFilters[k].process(x);
    }
    return sum;
}

std::vector<Formant> blend(const std::vector<Formant> &a, const std::vector<Formant> &b, double mix)
{
    std::vector<Formant> out(std::min(a.size(), b.size()));
    for (std::size_t k = 0; k < out.size(); ++k) {
        out[k].freq = a[k].freq * std::pow(b[k].freq / a[k].freq, mix);
        out[k].bandwidth = a[k].bandwidth + (b[k].bandwidth - a[k].bandwidth) * mix;
        out[k].gain = a[k].gain + (b[k].gain - a[k].gain) * mix;
    }
    return out;
}

Curve::Curve(std::initializer_list<std::pair<double, double>> points)
    : mPoints(points)
{
}

double Curve::operator()(double t) const
{
    if (mPoints.empty())
        return 0.0;
    if (t <= mPoints.front().first)
        return mPoints.front().second;
    for (std::size_t k = 1; k < mPoints.size(); ++k) {
        const auto &[t1, v1] = mPoints[k];
        if (t <= t1) {
            const auto &[t0, v0] = mPoints[k - 1];
            return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
        }
    }
    return mPoints.back().second;
}

double smoothStep(double t, double t0, double t1)
{
    if (t <= t0)
        return 0.0;
    if (t >= t1)
        return 1.0;
    return 0.5 - 0.5 * std::cos(Pi * (t - t0) / (t1 - t0));
}

double expGlide(double t, double t0, double t1, double from, double to)
{
    if (t <= t0)
        return from;
    if (t >= t1)
        return to;
    return from * std::pow(to / from, (t - t0) / (t1 - t0));
}

double semitones(double freq, double steps)
{
    return freq * std::pow(2.0, steps / 12.0);
}

void mixInto(Buffer &dst, const Buffer &src, double at, double gain)
{
    const std::size_t start = std::size_t(std::max(0, samplesFor(at)));
    for (std::size_t i = 0; i < src.size() && start + i < dst.size(); ++i)
        dst[start + i] += gain * src[i];
}

void addMode(Buffer &dst, double at, double freq, double tau, double gain)
{
    const std::size_t start = std::size_t(std::max(0, samplesFor(at)));
    for (std::size_t i = start; i < dst.size(); ++i) {
        const double t = timeOf(i - start);
        const double amp = gain * std::exp(-t / tau);
        if (amp < 1e-6)
            break;
        dst[i] += amp * std::sin(TwoPi * freq * t);
    }
}

void addImpact(Buffer &dst, double at, double freq, double tau, double gain, std::uint64_t seed)
{
    Noise noise(seed);
    Biquad band;
    band.bandpass(freq, 1.2);
    const std::size_t start = std::size_t(std::max(0, samplesFor(at)));
    for (std::size_t i = start; i < dst.size(); ++i) {
        const double t = timeOf(i - start);
        // A quarter-millisecond rise keeps the impact from starting on a step.
        const double amp = gain * std::exp(-t / tau) * smoothStep(t, 0.0, 0.00025);
        if (t > 0.001 && amp < 1e-6)
            break;
        dst[i] += band.process(amp * noise.white());
    }
}

void highpass(Buffer &buffer, double freq)
{
    Biquad filter;
    filter.highpass(freq, 0.7071);
    for (double &x : buffer)
        x = filter.process(x);
}

std::vector<std::int16_t> finish(Buffer buffer, double peakDbfs)
{
    std::vector<std::int16_t> out(buffer.size(), 0);
    if (buffer.empty())
        return out;
    double mean = 0.0;
    for (double x : buffer)
        mean += x;
    mean /= double(buffer.size());
    for (double &x : buffer)
        x -= mean;

    const std::size_t fade = std::min<std::size_t>(std::size_t(samplesFor(0.004)), buffer.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        const double gain = 0.5 - 0.5 * std::cos(Pi * double(i) / double(fade));
        buffer[i] *= gain;
        buffer[buffer.size() - 1 - i] *= gain;
    }

    double peak = 0.0;
    for (double x : buffer)
        peak = std::max(peak, std::fabs(x));
    if (peak <= 0.0)
        return out;
    const double scale = std::pow(10.0, peakDbfs / 20.0) / peak;
    for (std::size_t i = 0; i < buffer.size(); ++i)
        out[i] = std::int16_t(std::clamp(std::lround(buffer[i] * scale * 32767.0), -32767L, 32767L));
    return out;
}

} // namespace synth
