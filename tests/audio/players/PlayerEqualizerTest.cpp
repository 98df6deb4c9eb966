/*
 * Checks that an equalizer filtering several lanes in one in-place call gives, lane by lane, the
 * output of a separate single-channel equalizer. A shared helper sets the same gains on both sides
 * before each block of repeatable noise and compares sample by sample, so filter memory carried
 * from one block to the next is tested along with the response. The last case does without the
 * helper: it fills the memory with noise, calls prepare and compares impulse responses with a
 * newly built equalizer.
 */
#include "audio/players/PlayerEqualizer.h"
#include "audio/players/ThreeBandEqualizer.h"
#include "dsp/factory/Factory.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
using qv::orvela::audio::PlayerEqualizer;
using qv::orvela::audio::ThreeBandEqualizer;

constexpr std::size_t kEqualizerBlock = 256;
constexpr std::size_t lanes = PlayerEqualizer::laneCount;

// The same seed gives the same samples on each run. The shift keeps the top 24 bits, which a float
// holds exactly; dividing by 2^24 and subtracting 0.5 gives values from -0.5 up to, but not
// including, 0.5.
std::vector<float> noise(std::size_t frames, unsigned seed)
{
    std::vector<float> samples(frames);
    for (float& s : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    return samples;
}

struct GainStep
{
    float low, mid, high;
};

// Each lane of the player's equalizer against its own single-channel equalizer fed the same
// blocks. activeLanes[b][lane] false gives that lane no input in block b: its reference then
// skips the block too, so a lane that lost or ran down its memory shows up as a mismatch.
void expectLanesMatchSingleChannelEqualizers(const std::vector<GainStep>& gains,
                                             const std::vector<std::array<bool, lanes>>& activeLanes,
                                             double sampleRate = 48000.0)
{
    qv::dsp::Factory factory;
    PlayerEqualizer bank(sampleRate, kEqualizerBlock);
    std::vector<std::unique_ptr<ThreeBandEqualizer>> references;
    for (std::size_t lane = 0; lane < lanes; ++lane)
        references.push_back(std::make_unique<ThreeBandEqualizer>(sampleRate, kEqualizerBlock, factory));

    // activeLanes is indexed by the same b, so it needs an entry for every gain step.
    for (std::size_t b = 0; b < gains.size(); ++b)
    {
        bank.setLowGain(gains[b].low);
        bank.setMidGain(gains[b].mid);
        bank.setHighGain(gains[b].high);
        std::array<std::vector<float>, lanes> inputs;
        // Starts out as null pointers; a lane left null is one without input.
        std::array<float*, lanes> io{};
        for (std::size_t lane = 0; lane < lanes; ++lane)
        {
            // Seeds differ between blocks and lanes (block 0 lane 3 takes 22, block 1 lane 0 takes
            // 32), so mixed-up lanes would not match.
            inputs[lane] = noise(kEqualizerBlock, static_cast<unsigned>(b * 31 + lane * 7 + 1));
            if (activeLanes[b][lane])
                io[lane] = inputs[lane].data();
        }
        // Copied before process, which overwrites the bank's input with its output.
        std::array<std::vector<float>, lanes> expected = inputs;
        bank.process(io, kEqualizerBlock);

        for (std::size_t lane = 0; lane < lanes; ++lane)
        {
            if (!activeLanes[b][lane])
                continue;
            ThreeBandEqualizer& reference = *references[lane];
            (void)reference.setLowGain(gains[b].low);
            (void)reference.setMidGain(gains[b].mid);
            (void)reference.setHighGain(gains[b].high);
            const auto out = reference.process(qv::dsp::makeMonoView(expected[lane].data(), kEqualizerBlock));
            for (std::size_t i = 0; i < kEqualizerBlock; ++i)
                ASSERT_NEAR(inputs[lane][i], out.channels[0][i], 1e-6f)
                    << "block " << b << " lane " << lane << " sample " << i;
        }
    }
}

TEST(PlayerEqualizer, EveryLaneFiltersLikeTheSingleChannelEqualizerAcrossGainChanges)
{
    const std::array<bool, lanes> all{true, true, true, true};
    expectLanesMatchSingleChannelEqualizers(
        {{1.0f, 1.0f, 1.0f}, {1.5f, 0.8f, 1.2f}, {0.25f, 3.0f, 0.5f}, {0.0f, 1.0f, 4.0f}}, {all, all, all, all});
    // A rate where the high shelf's corner is clamped below Nyquist.
    expectLanesMatchSingleChannelEqualizers({{2.0f, 0.5f, 2.0f}, {2.0f, 0.5f, 2.0f}}, {all, all}, 8000.0);
}

TEST(PlayerEqualizer, ALaneWithoutInputKeepsItsMemoryAndLeavesTheOthersAlone)
{
    const std::array<bool, lanes> all{true, true, true, true};
    const std::array<bool, lanes> noDry{true, true, false, false};
    const std::array<bool, lanes> onlyLast{false, false, false, true};
    const GainStep boosted{1.5f, 0.8f, 1.2f};
    // Lanes 2 and 3 pause for blocks 1 and 2 and must resume in block 3 from the memory of block
    // 0; block 4 then runs lane 3 alone.
    expectLanesMatchSingleChannelEqualizers({boosted, boosted, boosted, boosted, boosted},
                                            {all, noDry, noDry, all, onlyLast});
}

TEST(PlayerEqualizer, PrepareClearsTheMemoryAndKeepsTheGains)
{
    qv::dsp::Factory factory;
    PlayerEqualizer bank(48000.0, kEqualizerBlock);
    bank.setLowGain(2.0f);
    bank.setHighGain(0.5f);
    std::array<std::vector<float>, lanes> inputs;
    std::array<float*, lanes> io{};
    for (std::size_t lane = 0; lane < lanes; ++lane)
    {
        inputs[lane] = noise(kEqualizerBlock, static_cast<unsigned>(lane + 3));
        io[lane] = inputs[lane].data();
    }
    bank.process(io, kEqualizerBlock);

    // The rate differs from the constructor's, so the kept gains have to act at 44100 Hz. Noise
    // left in the memory would show up in the impulse response.
    bank.prepare(44100.0, 512);
    std::vector<float> impulse(512, 0.0f);
    impulse[0] = 1.0f;
    std::array<std::vector<float>, lanes> responses;
    for (std::size_t lane = 0; lane < lanes; ++lane)
    {
        responses[lane] = impulse;
        io[lane] = responses[lane].data();
    }
    bank.process(io, 512);

    ThreeBandEqualizer fresh(44100.0, 512, factory);
    (void)fresh.setLowGain(2.0f);
    (void)fresh.setHighGain(0.5f);
    const auto expected = fresh.process(qv::dsp::makeMonoView(impulse.data(), impulse.size()));
    for (std::size_t lane = 0; lane < lanes; ++lane)
        for (std::size_t i = 0; i < impulse.size(); ++i)
            ASSERT_NEAR(responses[lane][i], expected.channels[0][i], 1e-6f) << "lane " << lane << " sample " << i;
}

} // namespace
