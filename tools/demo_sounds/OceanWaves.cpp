#include "DemoSounds.h"

#include <algorithm>
#include <cmath>

namespace demo_sounds
{
namespace
{
constexpr double durationSeconds = 8.0;

// One wave: swells for `riseSeconds`, breaks at `crestSeconds`, then washes out and hisses away.
double waveSwell(double t, double crestSeconds, double riseSeconds, double washSeconds)
{
    const double d = t - crestSeconds;
    if (d < 0.0)
        return std::exp(-(d * d) / (2.0 * riseSeconds * riseSeconds / 4.0));
    return std::exp(-d / washSeconds);
}

// How bright the surf is: a crash is full of high frequencies, the swell and backwash are dull.
double brightness(double t, double crestSeconds)
{
    const double d = t - crestSeconds;
    return d < 0.0 ? std::exp(-(d * d) / 0.5) : std::exp(-d / 0.9);
}

// Pink-ish noise (three one-pole stages over white noise): the bed of the surf.
class SurfNoise
{
public:
    explicit SurfNoise(std::uint64_t seed) : random(seed) {}

    double next()
    {
        const double white = random.bipolar();
        b0 = 0.99765 * b0 + white * 0.0990460;
        b1 = 0.96300 * b1 + white * 0.2965164;
        b2 = 0.57000 * b2 + white * 1.0526913;
        return (b0 + b1 + b2 + white * 0.1848) * 0.2;
    }

private:
    Random random;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
};

Channel makeSide(std::uint64_t seed, double lag)
{
    const std::size_t n = samplesFor(durationSeconds);
    Channel out(n);
    SurfNoise noise(seed);
    Biquad tone;
    Wander flutter(seed + 7, 6.0, 0.85, 1.0); // foam breaking up unevenly
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / sampleRate - lag;
        const double level = 0.18 + waveSwell(t, 2.6, 2.2, 1.3) + 0.8 * waveSwell(t, 6.5, 2.0, 1.2);
        const double bright = std::max(brightness(t, 2.6), 0.8 * brightness(t, 6.5));
        if (i % 32 == 0)
            tone.setLowPass(350.0 + 4200.0 * bright, 0.6);
        out[i] = static_cast<float>(tone.process(noise.next()) * level * flutter.next());
    }
    return out;
}
} // namespace

std::vector<Channel> makeOceanWaves()
{
    // The two sides use their own noise and reach the ear slightly apart, so the surf is wide.
    std::vector<Channel> channels{makeSide(41, 0.0), makeSide(42, 0.12)};
    finish(channels, 0.8, 0.4);
    return channels;
}
} // namespace demo_sounds
