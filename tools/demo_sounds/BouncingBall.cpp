#include "DemoSounds.h"

#include <cmath>

namespace demo_sounds
{
namespace
{
constexpr double durationSeconds = 5.0;
constexpr double firstImpactSeconds = 0.25;
constexpr double firstFlightSeconds = 0.62; // time between the first and second impact
constexpr double restitution = 0.78;        // each bounce keeps this share of the flight time
constexpr double shortestFlightSeconds = 0.012;

// One impact: the ball's body rings briefly while the floor gives a short noisy click.
void addImpact(Channel& out, std::size_t start, double strength, Random& random)
{
    const double pitchHz = 190.0 + 140.0 * (1.0 - strength); // small bounces sound tighter
    const double decaySeconds = 0.018 + 0.03 * strength;
    Biquad click;
    click.setBandPass(2400.0, 0.9);
    const std::size_t length = samplesFor(0.25);
    for (std::size_t j = 0; j < length && start + j < out.size(); ++j)
    {
        const double t = static_cast<double>(j) / sampleRate;
        const double glide = pitchHz * (1.0 + 0.35 * std::exp(-t / 0.004)); // pitch drops as the ball lifts off
        const double thump = std::sin(twoPi * glide * t) * std::exp(-t / decaySeconds);
        const double snap = click.process(random.bipolar()) * std::exp(-t / 0.0025);
        out[start + j] += static_cast<float>(strength * (thump + 0.9 * snap));
    }
}
} // namespace

std::vector<Channel> makeBouncingBall()
{
    Channel out(samplesFor(durationSeconds), 0.0f);
    Random random(21);
    double time = firstImpactSeconds, flight = firstFlightSeconds, strength = 1.0;
    while (flight > shortestFlightSeconds && time < durationSeconds)
    {
        addImpact(out, samplesFor(time), strength, random);
        time += flight;
        flight *= restitution;
        strength *= std::sqrt(restitution) * 0.95; // impact speed falls with the bounce height
    }
    std::vector<Channel> channels{std::move(out)};
    finish(channels, 0.55, 0.005);
    return channels;
}
} // namespace demo_sounds
