#include "DemoSounds.h"

#include <array>
#include <cmath>

namespace demo_sounds
{
namespace
{
constexpr double durationSeconds = 8.0;
constexpr double lastStrikeSeconds = 5.2; // then the chimes ring out

struct Tube
{
    double fundamentalHz;
    double pan; // 0 left .. 1 right
};

// Five tubes tuned to a pentatonic chord, hung from left to right.
constexpr std::array<Tube, 5> tubes{{{1046.50, 0.1}, {1174.66, 0.3}, {1318.51, 0.5}, {1567.98, 0.7}, {1760.00, 0.9}}};

// Partials of a tube free at both ends: inharmonic ratios, the higher ones dying sooner.
constexpr std::array<double, 4> partialRatios{1.0, 2.756, 5.404, 8.933};
constexpr std::array<double, 4> partialLevels{1.0, 0.55, 0.3, 0.15};
constexpr std::array<double, 4> partialDecaySeconds{1.6, 0.9, 0.4, 0.2};

void addStrike(std::vector<Channel>& channels, const Tube& tube, std::size_t start, double strength)
{
    const double left = std::cos(tube.pan * twoPi / 4.0) * strength;
    const double right = std::sin(tube.pan * twoPi / 4.0) * strength;
    const std::size_t n = channels[0].size();
    for (std::size_t j = 0; start + j < n; ++j)
    {
        const double t = static_cast<double>(j) / sampleRate;
        double s = 0.0;
        for (std::size_t p = 0; p < partialRatios.size(); ++p)
            s += partialLevels[p] * std::sin(twoPi * tube.fundamentalHz * partialRatios[p] * t) *
                 std::exp(-t / partialDecaySeconds[p]);
        const double attack = std::min(1.0, t / 0.0008); // a hard strike, but not a click
        channels[0][start + j] += static_cast<float>(s * attack * left);
        channels[1][start + j] += static_cast<float>(s * attack * right);
    }
}
} // namespace

std::vector<Channel> makeWindChimes()
{
    const std::size_t n = samplesFor(durationSeconds);
    std::vector<Channel> channels(2, Channel(n, 0.0f));
    Random random(51);
    // Gusts: strikes come at random, on average about four a second, louder mid-gust.
    double time = 0.15;
    while (time < lastStrikeSeconds)
    {
        const auto& tube = tubes[static_cast<std::size_t>(random.next() * tubes.size())];
        const double gust = 0.6 + 0.4 * std::sin(twoPi * time / 5.0);
        addStrike(channels, tube, samplesFor(time), random.between(0.35, 1.0) * gust);
        time += -std::log(1.0 - random.next()) * 0.25 + 0.03;
    }
    finish(channels, 0.6, 0.12);
    return channels;
}
} // namespace demo_sounds
