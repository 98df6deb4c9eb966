/*
 * Compares a sound converted block by block with the same sound converted in one call, using exact
 * float equality. noisyTones makes repeatable input, and stream pushes it in order, calls finish
 * once and gathers what the sink receives per channel. The frame count announced at construction
 * fixes the output length, even when more input is pushed later. The refusal test calls push
 * itself, because it needs a sink that says no.
 */
#include "audio/resampling/ClipStreamResampler.h"
#include "audio/resampling/ClipResampling.h"
#include "core/model/InvalidSampleRateException.h"
#include "tests/support/OneCallResampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{
using qv::orvela::audio::ClipStreamResampler;
using qv::orvela::audio::resampleChannel;
using qv::orvela::core::InvalidSampleRateException;
using qv::testing::resampleInOneCall;

using Channels = std::vector<std::vector<float>>;

// A tone with a little noise in each channel, different per channel.
Channels noisyTones(std::size_t channels, std::size_t frames, double rate)
{
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    Channels out(channels, std::vector<float>(frames));
    // Channel 0 carries 440 Hz and channel 1 carries 770 Hz, so swapped channels would fail a
    // comparison.
    for (std::size_t c = 0; c < channels; ++c)
        for (std::size_t i = 0; i < frames; ++i)
            out[c][i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * (440.0 + 330.0 * c) * i / rate)) +
                        noise(random);
    return out;
}

// Pushes the channels in blocks whose sizes cycle through blockSizes and collects the output.
Channels stream(ClipStreamResampler& resampler, const Channels& input, const std::vector<std::size_t>& blockSizes)
{
    Channels output(input.size());
    // The sink copies the frames out during the call and returns true to ask for more. It holds
    // output by reference, so it must not outlive this function.
    const ClipStreamResampler::Sink collect = [&output](const float* const* block, std::size_t frames)
    {
        EXPECT_LE(frames, ClipStreamResampler::blockFrames);
        for (std::size_t c = 0; c < output.size(); ++c)
            output[c].insert(output[c].end(), block[c], block[c] + frames);
        return true;
    };
    std::vector<const float*> pointers(input.size());
    std::size_t next = 0;
    // A block size of zero does not advance start, so blockSizes needs at least one size above
    // zero or the loop never ends.
    for (std::size_t start = 0; start < input[0].size(); ++next)
    {
        // The last block is cut to what remains: 30001 frames in blocks of 1, 7, 4093, 8192 and
        // 300 end with a block of 714.
        const std::size_t frames = std::min(blockSizes[next % blockSizes.size()], input[0].size() - start);
        for (std::size_t c = 0; c < input.size(); ++c)
            pointers[c] = input[c].data() + start;
        EXPECT_TRUE(resampler.push(pointers.data(), frames, collect));
        start += frames;
    }
    // finish gets the same sink, since frames may still come out after the last push. The output
    // is complete only after it.
    EXPECT_TRUE(resampler.finish(collect));
    return output;
}

} // namespace

TEST(ClipStreamResampler, GivesTheSamplesOfTheWholeSoundConvertedInOneCallWhateverTheBlocks)
{
    struct Case
    {
        double fromRate;
        std::size_t channels;
        std::size_t frames;
        std::vector<std::size_t> blocks;
    };
    // The sizes aim at the edges: one frame more than two full blocks, ragged blocks, and a sound
    // of three frames pushed one at a time.
    const std::vector<Case> cases{
        {44100.0, 2, 30001, {ClipStreamResampler::blockFrames}},
        {44100.0, 2, 30001, {1, 7, 4093, 8192, 300}},
        {96000.0, 1, 2 * ClipStreamResampler::blockFrames + 1, {ClipStreamResampler::blockFrames}},
        {96000.0, 2, 5000, {64, 999}},
        {44100.0, 1, 3, {1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.channels << " x " << c.frames << " frames at " << c.fromRate);
        const Channels input = noisyTones(c.channels, c.frames, c.fromRate);
        ClipStreamResampler resampler(c.fromRate, 48000.0, c.channels, c.frames);
        const Channels output = stream(resampler, input, c.blocks);
        for (std::size_t ch = 0; ch < c.channels; ++ch)
        {
            // The whole channel in one call, as the import first converted: the block-by-block
            // conversion must equal it sample for sample.
            const auto expected = resampleInOneCall(input[ch], c.fromRate, 48000.0);
            // The length is asserted first, so a wrong length is reported as two numbers before
            // the samples are compared.
            ASSERT_EQ(output[ch].size(), expected.size()) << "channel " << ch;
            EXPECT_EQ(output[ch], expected) << "channel " << ch;
            EXPECT_EQ(resampleChannel(input[ch], c.fromRate, 48000.0), expected) << "channel " << ch;
        }
        // getOutputFrames counts frames per channel, not samples over all channels.
        EXPECT_EQ(resampler.getOutputFrames(), output[0].size());
    }
}

TEST(ClipStreamResampler, DeliversExactlyTheAnnouncedLengthAndIgnoresInputBeyondIt)
{
    // 1 frame at 96 kHz is llround(0.5) = 1 frame at 48 kHz: more than the filter gives back,
    // so the rest is silence; at equal rates the samples pass unchanged.
    const Channels one{{0.5f}};
    ClipStreamResampler single(96000.0, 48000.0, 1, 1);
    EXPECT_EQ(stream(single, one, {1})[0].size(), 1u);

    const Channels input = noisyTones(2, 1000, 48000.0);
    ClipStreamResampler same(48000.0, 48000.0, 2, 600); // announces less than it is given
    // The third block of 250 crosses the announced end: 100 of its frames count and the fourth
    // block adds nothing. stream still expects those pushes to return true.
    const Channels passed = stream(same, input, {250});
    ASSERT_EQ(passed[0].size(), 600u);
    EXPECT_TRUE(std::equal(passed[1].begin(), passed[1].end(), input[1].begin()));

    ClipStreamResampler longer(44100.0, 48000.0, 1, 44100);
    // The length is known before the first push: 44100 frames at 44.1 kHz are one second, so 48000
    // frames at 48 kHz.
    EXPECT_EQ(longer.getOutputFrames(), 48000u);
    EXPECT_EQ(stream(longer, noisyTones(1, 50000, 44100.0), {4096})[0].size(), 48000u);
}

TEST(ClipStreamResampler, StopsWhenTheSinkRefusesAndRejectsBadRates)
{
    const Channels input = noisyTones(1, 40000, 44100.0);
    ClipStreamResampler resampler(44100.0, 48000.0, 1, input[0].size());
    int calls = 0;
    // Accepts the first block and refuses the second, so the refusal comes in the middle of the
    // stream.
    const ClipStreamResampler::Sink refuse = [&calls](const float* const*, std::size_t)
    { return ++calls > 1 ? false : true; };
    const float* pointer = input[0].data();
    bool accepted = true;
    for (std::size_t start = 0; accepted && start < input[0].size(); start += ClipStreamResampler::blockFrames)
    {
        pointer = input[0].data() + start;
        accepted =
            resampler.push(&pointer, std::min(ClipStreamResampler::blockFrames, input[0].size() - start), refuse);
    }
    EXPECT_FALSE(accepted);
    // The loop ends with the refused push, so a third call could only come from inside that same
    // push.
    EXPECT_EQ(calls, 2) << "nothing more is handed on after a refusal";

    EXPECT_THROW(ClipStreamResampler(0.0, 48000.0, 1, 10), InvalidSampleRateException);
    EXPECT_THROW(ClipStreamResampler(44100.0, -1.0, 1, 10), InvalidSampleRateException);
    // NaN compares false with everything, so a plain test for a rate at or below zero would let it
    // through.
    EXPECT_THROW(ClipStreamResampler(std::nan(""), 48000.0, 1, 10), InvalidSampleRateException);
}
