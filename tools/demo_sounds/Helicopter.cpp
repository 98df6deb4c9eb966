#include "DemoSounds.h"

#include <algorithm>
#include <cmath>

namespace demo_sounds
{
namespace
{
constexpr double durationSeconds = 6.0;
constexpr double bladePassHz = 13.0; // main rotor: blade slaps per second

// Loudness over the fly-by: approaching, overhead at 3.2 s, receding.
double flyBy(double t)
{
    const double d = (t - 3.2) / 1.9;
    return 1.0 / (1.0 + d * d);
}
} // namespace

std::vector<Channel> makeHelicopter()
{
    const std::size_t n = samplesFor(durationSeconds);
    Channel out(n);
    Random random(31);
    Biquad slapFilter, rumbleFilter, turbineFilter;
    slapFilter.setBandPass(650.0, 0.7);
    rumbleFilter.setLowPass(140.0, 0.7);
    turbineFilter.setBandPass(3400.0, 6.0);

    double rotorPhase = 0.0, turbinePhase = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / sampleRate;
        // Slight Doppler: pitch up while approaching, down after passing.
        const double doppler = 1.0 + 0.03 * std::tanh((3.2 - t) * 1.5);
        const double rate = bladePassHz * doppler;
        rotorPhase += rate / sampleRate;
        rotorPhase -= std::floor(rotorPhase);
        // Each blade slap: a sharp burst of noise and a low thud, both dying away quickly.
        const double sinceSlap = rotorPhase / rate;
        const double slap = slapFilter.process(random.bipolar()) * std::exp(-sinceSlap / 0.012) * 2.2;
        const double thud = std::sin(twoPi * 70.0 * sinceSlap) * std::exp(-sinceSlap / 0.025);
        const double rumble = rumbleFilter.process(random.bipolar()) * 0.9;
        turbinePhase += twoPi * 3400.0 * doppler / sampleRate;
        const double whine = 0.02 * std::sin(turbinePhase) + 0.06 * turbineFilter.process(random.bipolar());
        out[i] = static_cast<float>((slap + 0.8 * thud + rumble + whine) * flyBy(t));
    }
    std::vector<Channel> channels{std::move(out)};
    finish(channels, 0.26, 0.3);
    return channels;
}
} // namespace demo_sounds
