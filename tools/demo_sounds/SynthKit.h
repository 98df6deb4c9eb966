#pragma once

// Small building blocks for the demo-sound generator: a seeded noise source and two filters.
// Everything is deterministic: the same seed gives the same sound on every build.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace demo_sounds
{
inline constexpr double sampleRate = 48000.0;
inline constexpr double twoPi = 2.0 * std::numbers::pi;

/** One channel of samples, nominally within -1..1. */
using Channel = std::vector<float>;

/** xorshift64* generator: portable and reproducible, unlike the standard distributions. */
class Random
{
public:
    explicit Random(std::uint64_t seed) : state(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}

    /** Uniform in [0, 1). */
    double next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return static_cast<double>((state * 0x2545F4914F6CDD1Dull) >> 11) * (1.0 / 9007199254740992.0);
    }

    /** Uniform in [lo, hi). */
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

    /** Uniform in [-1, 1): white noise. */
    double bipolar() { return 2.0 * next() - 1.0; }

private:
    std::uint64_t state;
};

/** Second-order filter (bilinear-transform designs); coefficients may change between samples. */
class Biquad
{
public:
    void setLowPass(double frequencyHz, double q) { design(frequencyHz, q, Kind::lowPass); }
    void setHighPass(double frequencyHz, double q) { design(frequencyHz, q, Kind::highPass); }
    /** Band-pass with 0 dB gain at the centre frequency. */
    void setBandPass(double frequencyHz, double q) { design(frequencyHz, q, Kind::bandPass); }

    double process(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    enum class Kind
    {
        lowPass,
        highPass,
        bandPass
    };

    void design(double frequencyHz, double q, Kind kind)
    {
        const double w = twoPi * frequencyHz / sampleRate;
        const double cosW = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        switch (kind)
        {
        case Kind::lowPass:
            b0 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            b2 = b0;
            break;
        case Kind::highPass:
            b0 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            b2 = b0;
            break;
        case Kind::bandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
        }
        b0 /= a0;
        b1 /= a0;
        b2 /= a0;
        a1 = -2.0 * cosW / a0;
        a2 = (1.0 - alpha) / a0;
    }

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

/** A value that drifts smoothly and randomly: new random targets at a fixed rate, glided to. */
class Wander
{
public:
    Wander(std::uint64_t seed, double changesPerSecond, double lo, double hi)
        : random(seed),
          lo(lo),
          hi(hi),
          step(changesPerSecond / sampleRate),
          from(random.between(lo, hi)),
          to(random.between(lo, hi))
    {
    }

    double next()
    {
        phase += step;
        if (phase >= 1.0)
        {
            phase -= 1.0;
            from = to;
            to = random.between(lo, hi);
        }
        const double s = 0.5 - 0.5 * std::cos(std::numbers::pi * phase); // smooth glide
        return from + (to - from) * s;
    }

private:
    Random random;
    double lo, hi, step, from, to, phase = 0.0;
};

/** Number of samples in the given number of seconds. */
inline std::size_t samplesFor(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

/** Scales all channels together so the loudest sample reaches `peak`, and fades both ends so
    the sound starts and stops without a click. */
void finish(std::vector<Channel>& channels, double peak, double fadeSeconds);
} // namespace demo_sounds
