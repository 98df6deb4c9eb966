#include "DemoSounds.h"

#include <cmath>

namespace demo_sounds
{
namespace
{
constexpr double durationSeconds = 6.0;
constexpr int maxHarmonic = 60;

// A band-limited sawtooth at the current phase: harmonics 1/k up to below 16 kHz.
double buzzWave(double phase, double frequencyHz)
{
    double sum = 0.0;
    for (int k = 1; k <= maxHarmonic && k * frequencyHz < 16000.0; ++k)
        sum += std::sin(k * phase) / k;
    return sum;
}
} // namespace

std::vector<Channel> makeBee()
{
    const std::size_t n = samplesFor(durationSeconds);
    Channel out(n);
    Wander pitch(11, 1.6, 205.0, 255.0); // the wing beat drifts as the bee turns
    Wander loudness(12, 1.1, 0.35, 1.0); // nearer and further away
    Random jitter(13);
    Biquad formant, body, airNoise;
    formant.setBandPass(1100.0, 1.4);
    body.setBandPass(420.0, 1.0);
    airNoise.setBandPass(2500.0, 0.8);

    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / sampleRate;
        const double f = pitch.next() * (1.0 + 0.012 * std::sin(twoPi * 9.0 * t)) + 1.5 * jitter.bipolar();
        phase = std::fmod(phase + twoPi * f / sampleRate, twoPi * 1000.0);
        const double buzz = buzzWave(phase, f);
        const double tone = 0.6 * formant.process(buzz) + 0.8 * body.process(buzz) + 0.08 * buzz;
        const double hiss = 0.05 * airNoise.process(jitter.bipolar());
        // Each wing stroke pushes the air a little: a light flutter at the wing-beat rate.
        const double flutter = 0.85 + 0.15 * std::sin(phase);
        out[i] = static_cast<float>((tone * flutter + hiss) * loudness.next());
    }
    std::vector<Channel> channels{std::move(out)};
    finish(channels, 0.35, 0.15);
    return channels;
}
} // namespace demo_sounds
