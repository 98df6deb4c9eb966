/*
 * Checks the uniform and partitioned convolvers by streaming noise through them in calls of many
 * lengths and comparing the result with a direct convolution. The typed tests run the same body
 * for both classes; the later tests cover what the partitioned class adds, its large tail
 * partitions. Each convolver is constructed, then given a response through init, then fed by
 * process; after reset it is silent until init is called again. The resting tests compare outputs
 * bit for bit, while comparisons with a differently computed reference allow a small rounding
 * error.
 */
#include "dsp/convolution/PartitionedConvolver.h"
#include "dsp/convolution/UniformConvolver.h"

#include "dsp/SignalFixtures.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <type_traits>
#include <vector>

namespace qv::dsp
{
namespace
{
using testing::directConvolution;
using testing::makeDecayingResponse;
using testing::makeNoise;
using testing::maxAbsDifference;
using testing::peakOf;

/** Streams the signal through the convolver in calls of the given lengths, cycling through them. */
template <typename Convolver>
std::vector<float> stream(Convolver& convolver, const std::vector<float>& signal, const std::vector<std::size_t>& calls)
{
    // The fill value is one the convolution is not expected to produce, so a sample that process
    // leaves unwritten shows up as a large difference.
    std::vector<float> output(signal.size(), 123.0f);
    std::size_t done = 0;
    // The call lengths repeat until the signal is used up, so the list must not be empty and must
    // hold at least one length above zero, or the loop would not end.
    for (std::size_t call = 0; done < signal.size(); ++call)
    {
        // The last call is cut to what remains: ten samples with calls of 1, 7 and 300 are
        // streamed as 1, 7 and 2.
        const std::size_t length = std::min(calls[call % calls.size()], signal.size() - done);
        convolver.process(signal.data() + done, output.data() + done, length);
        done += length;
    }
    return output;
}

// The reference is cut to the length of the signal, so the part of the response that would ring on
// after the last input sample is not compared.
void expectMatchesReference(const std::vector<float>& output, const std::vector<float>& signal,
                            const std::vector<float>& response)
{
    const std::vector<double> reference = directConvolution(signal, response, signal.size());
    // The allowed error grows with the loudest reference sample, as float rounding does, but does
    // not shrink below 2e-5. A peak of 0.3 allows 2e-5, a peak of 40 allows 8e-4.
    const double tolerance = 2e-5 * std::max(1.0, peakOf(reference));
    EXPECT_LE(maxAbsDifference(output, reference), tolerance);
}

// The fixture holds no state. It only carries the type parameter, so each typed test must build
// its own convolver as TypeParam.
template <typename Convolver>
class ConvolverKit : public ::testing::Test
{
};

using ConvolverTypes = ::testing::Types<UniformConvolver, PartitionedConvolver>;
// Every TYPED_TEST below is instantiated once for each listed type, so it may use only members
// that both classes have, unless the use is guarded by if constexpr.
TYPED_TEST_SUITE(ConvolverKit, ConvolverTypes);

TYPED_TEST(ConvolverKit, MatchesDirectConvolutionWithoutLatency)
{
    // The response lengths sit on the edges of a block (0, 1, 255, 256, 257), the block sizes
    // include ones that are not powers of two, and the call lengths fall short of a block, match
    // it or span several. With blocks of 64, the call of 129 covers more than two blocks.
    struct Case
    {
        std::size_t responseLength;
        std::size_t blockSize;
        std::vector<std::size_t> calls;
    };
    const std::vector<Case> cases = {
        {0, 256, {256}},   {1, 256, {256}},     {255, 256, {256}},       {256, 256, {256}},
        {257, 256, {256}}, {10000, 256, {256}}, {257, 100, {100}},       {10000, 100, {100}},
        {255, 37, {37}},   {10000, 37, {37}},   {257, 256, {1, 7, 300}}, {10000, 64, {5, 64, 129, 1}},
        {1, 1, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "response " << c.responseLength << ", block " << c.blockSize
                                          << ", first call " << c.calls.front());
        const std::vector<float> response = makeDecayingResponse(c.responseLength, 11);
        // The signal outlasts the response by more than five blocks, so every tap meets input. The
        // extra 333 samples usually make the stream end inside a block: a response of 0 with
        // blocks of 256 gives 1613 samples, which is six full calls and one of 77.
        const std::vector<float> signal = makeNoise(c.responseLength + 5 * c.blockSize + 333, 5);
        TypeParam convolver(c.blockSize);
        // ASSERT is used because the comparison that follows means nothing if the response was not
        // loaded.
        ASSERT_TRUE(convolver.init(c.blockSize, response.data(), response.size()));
        expectMatchesReference(stream(convolver, signal, c.calls), signal, response);
    }
}

TYPED_TEST(ConvolverKit, ProcessesInPlace)
{
    const std::vector<float> response = makeDecayingResponse(3000, 2);
    const std::vector<float> signal = makeNoise(6000, 9);
    // Blocks of 16 put most of the response into the partitioned form's large tail partitions.
    TypeParam convolver(16);
    ASSERT_TRUE(convolver.init(16, response.data(), response.size()));
    // The samples are processed in a copy, because the reference still needs the original input
    // after process has overwritten the buffer.
    std::vector<float> buffer = signal;
    for (std::size_t done = 0; done < buffer.size(); done += 16)
        convolver.process(buffer.data() + done, buffer.data() + done, std::min<std::size_t>(16, buffer.size() - done));
    expectMatchesReference(buffer, signal, response);
}

TYPED_TEST(ConvolverKit, BlockSizeZeroFailsAndStaysSilent)
{
    const std::vector<float> response = {1.0f, 0.5f};
    // A default-constructed convolver must also accept init and process, even though it was never
    // given a usable block size.
    TypeParam convolver;
    EXPECT_FALSE(convolver.init(0, response.data(), response.size()));
    std::vector<float> signal = makeNoise(64, 1);
    // Starting from ones proves that the failed convolver writes zeros itself and does not merely
    // leave the output alone.
    std::vector<float> output(64, 1.0f);
    convolver.process(signal.data(), output.data(), output.size());
    EXPECT_EQ(output, std::vector<float>(64, 0.0f));
}

TYPED_TEST(ConvolverKit, ResetSilencesAndInitStartsFromEmptyHistory)
{
    const std::vector<float> response = makeDecayingResponse(700, 4);
    const std::vector<float> signal = makeNoise(2048, 8);
    TypeParam convolver(64);
    ASSERT_TRUE(convolver.init(64, response.data(), response.size()));
    // The output is dropped; this run only fills the convolver with history that reset has to
    // clear.
    stream(convolver, signal, {64});

    convolver.reset();
    // Reset drops the response as well as the history, so even a non-silent signal yields exact
    // zeros.
    EXPECT_EQ(stream(convolver, signal, {64}), std::vector<float>(signal.size(), 0.0f));

    // The signal was also streamed while no response was loaded. If any of it, or of the first
    // run, survived init, the opening samples would differ from a reference that starts with empty
    // history.
    ASSERT_TRUE(convolver.init(64, response.data(), response.size()));
    expectMatchesReference(stream(convolver, signal, {64}), signal, response);
}

TYPED_TEST(ConvolverKit, ProcessAllocatesNothing)
{
    const std::vector<float> response = makeDecayingResponse(100000, 6);
    const std::vector<float> signal = makeNoise(256, 2);
    std::vector<float> output(256);
    TypeParam convolver(256);
    ASSERT_TRUE(convolver.init(256, response.data(), response.size()));
    // The counter starts after the vectors are built and init is done, so only process and reset
    // are measured.
    qv::testing::AllocationCounter allocations;
    // The lengths repeat as 256, 100, 100, which is 456 samples per round, so calls start at
    // changing places inside the 256-sample block and the work done at block boundaries falls into
    // different calls.
    for (int block = 0; block < 600; ++block)
        convolver.process(signal.data(), output.data(), block % 3 == 0 ? 256 : 100);
    convolver.reset();
    EXPECT_EQ(allocations.count(), 0u);
}

/** Noise bursts separated by silences: each gap length in turn, then a lone impulse. */
std::vector<float> burstsWithGaps(std::size_t burstLength, const std::vector<std::size_t>& gaps, std::size_t ending,
                                  unsigned seed)
{
    std::vector<float> signal;
    for (std::size_t gap : gaps)
    {
        // The burst length varies with the gap so that the silences begin at different places
        // inside a block. A burst length of 53 before a gap of 1500 becomes 55, as 1500 % 7 is 2.
        // The seed moves on so that no two bursts are alike.
        const std::vector<float> burst = makeNoise(burstLength + gap % 7, seed++);
        signal.insert(signal.end(), burst.begin(), burst.end());
        signal.insert(signal.end(), gap, 0.0f);
    }
    // One sample is enough to wake a resting convolver, and the zeros after it let the whole
    // response ring out and resting begin again.
    signal.push_back(0.75f);
    signal.insert(signal.end(), ending, 0.0f);
    return signal;
}

/** Like stream, into output (sized as the signal), also counting the calls that rested and the
    silences in which resting began. */
template <typename Convolver>
void streamCountingRests(Convolver& convolver, const std::vector<float>& signal, const std::vector<std::size_t>& calls,
                         std::vector<float>& output, std::size_t& restingCalls, std::size_t& restsBegun)
{
    // Output comes from the caller, unlike in stream, so that this function can run inside an
    // allocation count.
    restingCalls = restsBegun = 0;
    bool wasResting = false;
    for (std::size_t call = 0, done = 0; done < signal.size(); ++call)
    {
        const std::size_t length = std::min(calls[call % calls.size()], signal.size() - done);
        convolver.process(signal.data() + done, output.data() + done, length);
        // The state is read after the call, so the call in which a rest begins already counts as
        // resting.
        restingCalls += convolver.isResting() ? 1 : 0;
        // Only a change from awake to resting counts as a beginning. States of awake, resting,
        // resting, awake, resting give three resting calls and two rests begun.
        restsBegun += convolver.isResting() && !wasResting ? 1 : 0;
        wasResting = convolver.isResting();
        done += length;
    }
}

TYPED_TEST(ConvolverKit, RestsOnSilencesLongerThanTheResponseWithTheOutputUnchanged)
{
    struct Case
    {
        std::size_t responseLength;
        std::size_t blockSize;
        std::vector<std::size_t> calls;
    };
    // Small blocks give the partitioned form a tail of large partitions (period = up to 64 blocks).
    const std::vector<Case> cases = {
        {3000, 256, {256}},           {3000, 16, {16}}, {6000, 16, {3, 16, 40, 1}},
        {10000, 64, {5, 64, 129, 1}}, {700, 37, {37}},  {8000, 4, {4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "response " << c.responseLength << ", block " << c.blockSize
                                          << ", first call " << c.calls.front());
        const std::size_t r = c.responseLength;
        // Resting may wait a few of the largest partitions (64 blocks) beyond the response.
        const std::size_t restSurely = r + 8 * 64 * std::bit_ceil(c.blockSize);
        // Gaps shorter than the response, around it, long enough to rest in, and ending at odd
        // places inside a block or a tail period.
        const std::vector<std::size_t> gaps = {r / 2,           r + c.blockSize, 2 * r + 5 * c.blockSize + 3,
                                               restSurely + 11, r / 3,           restSurely + 17 * c.blockSize + 1,
                                               2 * restSurely};
        // With a response of 3000 and blocks of 16, restSurely is 3000 + 8 * 64 * 16 = 11192 and
        // the gaps are 1500, 3016, 6083, 11203, 1000, 11465 and 22384. Blocks of 37 are rounded up
        // to 64 by bit_ceil, which makes the wait longer.
        const std::vector<float> signal = burstsWithGaps(c.blockSize * 3 + 5, gaps, restSurely, 40);
        const std::vector<float> response = makeDecayingResponse(r, 12);

        TypeParam resting(c.blockSize), reference(c.blockSize);
        // With resting turned off, the reference computes every silent call in full, which makes
        // it the measure for the other two convolvers.
        reference.setResting(false);
        ASSERT_TRUE(resting.init(c.blockSize, response.data(), response.size()));
        ASSERT_TRUE(reference.init(c.blockSize, response.data(), response.size()));
        std::size_t restingCalls = 0, restsBegun = 0, referenceRests = 0, unused = 0;
        // The two fill values differ, so a sample that neither convolver writes cannot pass as
        // equal.
        std::vector<float> rested(signal.size(), 123.0f), expected(signal.size(), 321.0f);
        const qv::testing::AllocationCounter allocations;
        streamCountingRests(resting, signal, c.calls, rested, restingCalls, restsBegun);
        streamCountingRests(reference, signal, c.calls, expected, referenceRests, unused);
        EXPECT_EQ(allocations.count(), 0u);

        // A caller that knows its silent calls may skip them outright while the convolver rests.
        TypeParam skipping(c.blockSize);
        ASSERT_TRUE(skipping.init(c.blockSize, response.data(), response.size()));
        // Skipped calls write nothing here, so the zeros set now stand as their output and must
        // equal what the reference computes.
        std::vector<float> skipped(signal.size(), 0.0f);
        std::size_t skippedCalls = 0;
        for (std::size_t call = 0, done = 0; done < signal.size(); ++call)
        {
            // The same call lengths are used as in the streamed runs, because the outputs are
            // compared exactly and differently split calls might round differently.
            const std::size_t length = std::min(c.calls[call % c.calls.size()], signal.size() - done);
            const bool silent =
                std::all_of(signal.begin() + static_cast<long>(done), signal.begin() + static_cast<long>(done + length),
                            [](float sample) { return sample == 0.0f; });
            // Both conditions are needed: the input must be silent, and the convolver must already
            // rest, since otherwise earlier input may still be sounding. It is told the length so
            // that it can account for the time that passes.
            if (silent && skipping.isResting())
            {
                skipping.skipSilence(length);
                ++skippedCalls;
            }
            else
            {
                skipping.process(signal.data() + done, skipped.data() + done, length);
            }
            done += length;
        }
        EXPECT_EQ(skipped, expected);
        // The call that begins a rest is counted as resting but has to be processed, because the
        // convolver was still awake before it. The skipped calls therefore fall behind the resting
        // ones, and half is a loose lower bound.
        EXPECT_GT(skippedCalls, restingCalls / 2);

        // Nothing the resting convolver skipped could have made a sound: the outputs are equal,
        // not just close, and every sample after a rest is there from its first frame.
        EXPECT_EQ(rested, expected);
        EXPECT_EQ(referenceRests, 0u);
        // It rested in the three long gaps and the silence after the impulse, waking in between.
        EXPECT_GE(restsBegun, 4u);
        EXPECT_GT(restingCalls, 0u);
        // The constexpr condition keeps getTailPartitionFactor out of the uniform instantiation. A
        // factor above zero shows that the cases with small blocks really rest and wake with tail
        // partitions in use.
        if constexpr (std::is_same_v<TypeParam, PartitionedConvolver>)
        {
            if (c.blockSize <= 16)
            {
                EXPECT_GT(resting.getTailPartitionFactor(), 0u);
            }
        }
    }
}

TYPED_TEST(ConvolverKit, AFreshResponseRestsOnSilenceAndWakesOnTheFirstSample)
{
    const std::vector<float> response = makeDecayingResponse(5000, 3);
    TypeParam convolver(64);
    ASSERT_TRUE(convolver.init(64, response.data(), response.size()));
    std::vector<float> input(64, 0.0f), output(64, 1.0f);
    // With no history yet, a single silent block is enough to rest, although the response is 5000
    // samples long.
    convolver.process(input.data(), output.data(), input.size());
    EXPECT_TRUE(convolver.isResting());
    EXPECT_EQ(output, std::vector<float>(64, 0.0f));

    input[63] = 1.0f; // the last frame of a call: its response begins right there
    convolver.process(input.data(), output.data(), input.size());
    EXPECT_FALSE(convolver.isResting());
    // The impulse is at frame 63, so without latency that frame holds just the first tap times
    // one.
    EXPECT_NEAR(output[63], response[0], 1e-6f);
}

TEST(PartitionedConvolver, LongResponsesUseLargeTailPartitionsAndMatchTheReference)
{
    // Small blocks keep the direct reference cheap while the response spans many tail periods.
    struct Case
    {
        std::size_t responseLength;
        std::size_t blockSize;
        std::vector<std::size_t> calls;
    };
    const std::vector<Case> cases = {
        {6000, 16, {16}}, {6000, 16, {3, 16, 40, 1}}, {20000, 64, {64}}, {9000, 10, {10, 33}}, {12000, 8, {8, 5}},
        {8000, 4, {4}},   {8000, 1, {1, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "response " << c.responseLength << ", block " << c.blockSize);
        const std::vector<float> response = makeDecayingResponse(c.responseLength, 21);
        // The input runs 3000 samples past the response length, so the last tail partition also
        // contributes to the compared output.
        const std::vector<float> signal = makeNoise(c.responseLength + 3000, 22);
        PartitionedConvolver convolver(c.blockSize);
        ASSERT_TRUE(convolver.init(c.blockSize, response.data(), response.size()));
        // Without this check the test could pass on the uniform path alone and say nothing about
        // the tail.
        EXPECT_GT(convolver.getTailPartitionFactor(), 0u);
        expectMatchesReference(stream(convolver, signal, c.calls), signal, response);
    }
}

TEST(PartitionedConvolver, MatchesTheUniformFormForReverbLengthResponses)
{
    // At 256 samples per block these lengths span 187.5 and 450 blocks, so one ends inside a block
    // and the other on a block boundary.
    for (std::size_t length : {48000u, 115200u})
    {
        SCOPED_TRACE(length);
        const std::vector<float> response = makeDecayingResponse(length, 31);
        const std::vector<float> signal = makeNoise(length + 4096, 32);
        UniformConvolver uniform(256);
        PartitionedConvolver partitioned(256);
        ASSERT_TRUE(uniform.init(256, response.data(), response.size()));
        ASSERT_TRUE(partitioned.init(256, response.data(), response.size()));
        EXPECT_GT(partitioned.getTailPartitionFactor(), 0u);
        // The uniform result serves as the reference, which relies on the typed tests that compare
        // that class with direct convolution. The tolerance is half the one used there.
        const std::vector<float> expected = stream(uniform, signal, {256});
        const std::vector<float> actual = stream(partitioned, signal, {256});
        EXPECT_LE(maxAbsDifference(actual, expected), 1e-5 * std::max(1.0, peakOf(expected)));
    }
}

TEST(PartitionedConvolver, ShortResponsesStayUniform)
{
    // These 1000 samples fit into four blocks of 256, and a factor of zero means that no tail
    // partitions were set up.
    const std::vector<float> response = makeDecayingResponse(1000, 1);
    PartitionedConvolver convolver(256);
    ASSERT_TRUE(convolver.init(256, response.data(), response.size()));
    EXPECT_EQ(convolver.getTailPartitionFactor(), 0u);
}

} // namespace
} // namespace qv::dsp
