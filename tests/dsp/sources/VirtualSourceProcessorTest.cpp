#include "dsp/factory/Factory.h"

#include "dsp/SignalFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::dsp
{
namespace
{
using testing::makeNoise;

constexpr std::size_t n = 64;

std::vector<float> delta(std::size_t tap)
{
    std::vector<float> response(n, 0.0f);
    response[tap] = 1.0f;
    return response;
}

/** Runs consecutive blocks of the signal through the ear, calling configure(block) first. */
template <typename Configure>
std::vector<float> runEar(IVirtualSourceProcessor& ear, const std::vector<float>& signal, Configure configure)
{
    std::vector<float> out;
    std::vector<float> block(n);
    for (std::size_t b = 0; b * n < signal.size(); ++b)
    {
        std::copy_n(signal.begin() + static_cast<long>(b * n), n, block.begin());
        configure(b);
        const BufferView result = ear.process(makeMonoView(block.data(), n));
        EXPECT_EQ(result.numChannels, 1u);
        EXPECT_EQ(result.numFrames, n);
        out.insert(out.end(), result.channels[0], result.channels[0] + n);
    }
    return out;
}

TEST(VirtualSourceProcessor, ConvolvesDelaysAndScalesAStream)
{
    // With a steady response, gain and delay the ear is a plain filter: the continuous
    // convolution, delayed and scaled, across block boundaries.
    auto ear = Factory().createVirtualSourceProcessor(n);
    const std::vector<float> response = makeNoise(n, 4);
    ear->setHrir(response.data());
    ear->setGain(0.5f);
    ear->setDelay(10.0f);
    const std::vector<float> signal = makeNoise(8 * n, 5);
    const std::vector<float> out = runEar(*ear, signal, [](std::size_t) {});
    const std::vector<double> convolution = testing::directConvolution(signal, response, signal.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], i >= 10 ? 0.5 * convolution[i - 10] : 0.0, 1e-4) << i;
}

TEST(VirtualSourceProcessor, IsSilentUntilItIsGivenAGain)
{
    auto ear = Factory().createVirtualSourceProcessor(n);
    const std::vector<float> response = delta(0);
    ear->setHrir(response.data());
    const std::vector<float> out = runEar(*ear, makeNoise(2 * n, 6), [](std::size_t) {});
    EXPECT_EQ(testing::peakOf(out), 0.0);
}

TEST(VirtualSourceProcessor, GainAndDelayRampAcrossTheBlockAfterAChange)
{
    // A rising ramp signal x[i] = i through a delta response: a delay d reads i - d exactly (the
    // cubic read is exact on a straight line), so the output shows both ramps sample by sample.
    auto ear = Factory().createVirtualSourceProcessor(n);
    const std::vector<float> response = delta(0);
    ear->setHrir(response.data());
    std::vector<float> signal(3 * n);
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float>(i);
    const std::vector<float> out = runEar(*ear, signal,
                                          [&](std::size_t block)
                                          {
                                              ear->setGain(block == 0 ? 1.0f : 2.0f);
                                              ear->setDelay(block == 0 ? 4.0f : 12.0f);
                                          });
    for (std::size_t i = 4; i < n; ++i)
        ASSERT_NEAR(out[i], static_cast<float>(i) - 4.0f, 1e-3f) << "first block, no interpolation: " << i;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float position = static_cast<float>(i) / static_cast<float>(n);
        const float expected = (1.0f + position) * (static_cast<float>(n + i) - (4.0f + 8.0f * position));
        ASSERT_NEAR(out[n + i], expected, 2e-3f) << "second block: " << i;
        ASSERT_NEAR(out[2 * n + i], 2.0f * (static_cast<float>(2 * n + i) - 12.0f), 2e-3f) << "third block: " << i;
    }
}

TEST(VirtualSourceProcessor, ResponseGlidesFromTheLastBlocksToTheNewOne)
{
    // A constant input: after a response change, output sample i of the block sums the blended
    // taps, so a switch between two deltas of different height crosses over smoothly.
    auto ear = Factory().createVirtualSourceProcessor(n);
    std::vector<float> low = delta(0), high = delta(0);
    high[0] = 3.0f;
    ear->setGain(1.0f);
    const std::vector<float> out =
        runEar(*ear, std::vector<float>(2 * n, 1.0f),
               [&](std::size_t block) { ear->setHrir(block == 0 ? low.data() : high.data()); });
    for (std::size_t i = 0; i < n; ++i)
    {
        EXPECT_NEAR(out[i], 1.0f, 1e-5f) << i;
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        EXPECT_NEAR(out[n + i], 1.0f + 2.0f * t, 1e-4f) << i;
    }
}

TEST(VirtualSourceProcessor, LowPassCutoffDarkensTheResponse)
{
    // Noise through a delta response: a 2 kHz cutoff removes most of the energy of white noise;
    // a cutoff of 0 leaves the signal untouched.
    const std::vector<float> signal = makeNoise(16 * n, 7);
    const std::vector<float> response = delta(0);
    auto energyWithCutoff = [&](float cutoffHz)
    {
        auto ear = Factory().createVirtualSourceProcessor(n);
        ear->setHrir(response.data());
        ear->setGain(1.0f);
        ear->setLowPassCutoff(cutoffHz);
        const std::vector<float> out = runEar(*ear, signal, [](std::size_t) {});
        double sum = 0.0;
        for (float s : out)
            sum += static_cast<double>(s) * s;
        return sum;
    };
    double signalEnergy = 0.0;
    for (float s : signal)
        signalEnergy += static_cast<double>(s) * s;
    EXPECT_NEAR(energyWithCutoff(0.0f) / signalEnergy, 1.0, 1e-4);
    EXPECT_LT(energyWithCutoff(2000.0f) / signalEnergy, 0.15);
}

} // namespace
} // namespace qv::dsp
