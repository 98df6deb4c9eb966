/*
 * Tests the block-based convolution processor made by the factory: loading, replacing and dropping
 * a response while blocks keep flowing. Most tests run several processors side by side on the same
 * blocks and compare them, so that one whose response changes is measured against others that keep
 * the old response or start with the new one. A replacement takes effect at the next block, which
 * fades linearly from the old output to the new. Blocks must be passed in order, because each
 * output also depends on the blocks before it.
 */
#include "dsp/convolution/FFTConvolutionProcessor.h"
#include "dsp/factory/Factory.h"
#include "dsp/processing/DspException.h"

#include "dsp/SignalFixtures.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace qv::dsp
{
namespace
{
using testing::makeDecayingResponse;
using testing::makeNoise;

// The size is fixed when a processor is created; process takes no length and reads and writes
// exactly one block.
constexpr std::size_t blockSize = 256;

/** Runs one block of the signal (block index b) through the processor. */
std::vector<float> runBlock(IFFTConvolutionProcessor& processor, const std::vector<float>& signal, std::size_t b)
{
    // The odd fill value exposes samples that process does not write. Index b must stay below 20
    // for the fixture's signal, as nothing here checks the range.
    std::vector<float> output(blockSize, 99.0f);
    processor.process(signal.data() + b * blockSize, output.data());
    return output;
}

// A failed ASSERT leaves only this helper, not the calling test, so the caller goes on to its next
// statement.
void expectSamplesNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance = 1e-4f)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], tolerance) << "sample " << i;
}

// The shared signals are constant and made from fixed seeds, so each test starts from the same
// data. Processors are not shared: each call to make gives a new one without a response, and it
// outlives the temporary factory that built it.
class FFTConvolutionProcessorTest : public ::testing::Test
{
protected:
    std::unique_ptr<IFFTConvolutionProcessor> make() { return Factory().createFFTConvolutionProcessor(blockSize); }

    // Twenty blocks are 5120 samples, just more than the 5000 taps of the longer response, so a
    // full run reaches its last tap.
    const std::vector<float> signal = makeNoise(20 * blockSize, 3);
    const std::vector<float> first = makeDecayingResponse(5000, 1);
    const std::vector<float> second = makeDecayingResponse(3000, 2);
};

TEST_F(FFTConvolutionProcessorTest, NewProcessorWritesZeros)
{
    auto processor = make();
    EXPECT_EQ(runBlock(*processor, signal, 0), std::vector<float>(blockSize, 0.0f));
}

TEST_F(FFTConvolutionProcessorTest, ConvolvesAtUnitGainWithoutLatency)
{
    auto processor = make();
    processor->setImpulseResponse(first.data(), first.size());
    // The reference is computed over the whole signal at once, so comparing it block by block also
    // shows that history is carried correctly across block boundaries.
    const std::vector<double> reference = testing::directConvolution(signal, first, signal.size());
    for (std::size_t b = 0; b < 20; ++b)
    {
        const std::vector<float> out = runBlock(*processor, signal, b);
        for (std::size_t i = 0; i < blockSize; ++i)
            ASSERT_NEAR(out[i], reference[b * blockSize + i], 1e-4) << "block " << b << " sample " << i;
    }
}

TEST_F(FFTConvolutionProcessorTest, LoadingTheSameResponseAgainCausesNoCrossfade)
{
    auto processor = make();
    auto untouched = make();
    processor->setImpulseResponse(first.data(), first.size());
    untouched->setImpulseResponse(first.data(), first.size());
    for (std::size_t b = 0; b < 6; ++b)
    {
        if (b == 3)
        {
            // The copy has the same samples at another address, so the processor must recognise an
            // equal response by its contents. Otherwise block 3 would start a fade to a
            // convolution without history and differ from the untouched processor.
            const std::vector<float> copy = first;
            processor->setImpulseResponse(copy.data(), copy.size());
        }
        EXPECT_EQ(runBlock(*processor, signal, b), runBlock(*untouched, signal, b)) << "block " << b;
    }
}

TEST_F(FFTConvolutionProcessorTest, NewResponseFadesInOverOneBlockFromEmptyHistory)
{
    auto processor = make();
    auto oldOnly = make();
    auto newFromSwitch = make();
    processor->setImpulseResponse(first.data(), first.size());
    oldOnly->setImpulseResponse(first.data(), first.size());
    // Four blocks give both processors 1024 samples of history, so the old response is still
    // ringing when the switch comes.
    for (std::size_t b = 0; b < 4; ++b)
    {
        runBlock(*processor, signal, b);
        runBlock(*oldOnly, signal, b);
    }
    // A replacement that is itself replaced before the next block is never heard.
    const std::vector<float> skipped = makeDecayingResponse(400, 9);
    processor->setImpulseResponse(skipped.data(), skipped.size());
    processor->setImpulseResponse(second.data(), second.size());
    // This processor sees no input before block 4. It therefore shows what the new response sounds
    // like when the blocks before the switch do not count for it.
    newFromSwitch->setImpulseResponse(second.data(), second.size());

    const std::vector<float> faded = runBlock(*processor, signal, 4);
    const std::vector<float> oldOut = runBlock(*oldOnly, signal, 4);
    const std::vector<float> newOut = runBlock(*newFromSwitch, signal, 4);
    std::vector<float> expected(blockSize);
    // The weight of the new output is i / 256: 0 at the first sample, 0.5 at sample 128 and 255 /
    // 256 at the last. It never reaches one inside the block; the next block uses the new output
    // alone.
    for (std::size_t i = 0; i < blockSize; ++i)
        expected[i] = oldOut[i] + (newOut[i] - oldOut[i]) * static_cast<float>(i) / blockSize;
    expectSamplesNear(faded, expected);
    // At weight zero the old output must come through exactly, so the switch causes no step at the
    // block boundary.
    EXPECT_EQ(faded[0], oldOut[0]);

    // From here on the old response must be gone completely, including whatever it would still
    // have rung out.
    for (std::size_t b = 5; b < 8; ++b)
        expectSamplesNear(runBlock(*processor, signal, b), runBlock(*newFromSwitch, signal, b));
}

TEST_F(FFTConvolutionProcessorTest, EmptyResponseGivesSilence)
{
    auto processor = make();
    // A null pointer is accepted together with a length of zero, and unlike a failed load this
    // does not throw.
    processor->setImpulseResponse(nullptr, 0);
    EXPECT_EQ(runBlock(*processor, signal, 0), std::vector<float>(blockSize, 0.0f));
}

TEST_F(FFTConvolutionProcessorTest, ResetForgetsTheResponseAndHistory)
{
    auto processor = make();
    auto fresh = make();
    processor->setImpulseResponse(first.data(), first.size());
    runBlock(*processor, signal, 0);
    processor->reset();
    // Block 1 is passed in without a response loaded, and its samples must not enter the history
    // of the next one either.
    EXPECT_EQ(runBlock(*processor, signal, 1), std::vector<float>(blockSize, 0.0f));

    // After a reset the next response loads at once, without a crossfade from the old one.
    processor->setImpulseResponse(first.data(), first.size());
    fresh->setImpulseResponse(first.data(), first.size());
    // The fresh processor starts at block 2. Exact equality leaves no room for remains of blocks 0
    // and 1 or for a fade from silence.
    for (std::size_t b = 2; b < 5; ++b)
        EXPECT_EQ(runBlock(*processor, signal, b), runBlock(*fresh, signal, b));
}

TEST_F(FFTConvolutionProcessorTest, ProcessesInPlace)
{
    auto processor = make();
    auto reference = make();
    processor->setImpulseResponse(first.data(), first.size());
    reference->setImpulseResponse(first.data(), first.size());
    for (std::size_t b = 0; b < 4; ++b)
    {
        // The change makes block 2 a crossfade, in which both responses need the same input. If
        // the first result were written over the shared buffer too early, the second would be
        // computed from output instead of input.
        if (b == 2)
        {
            processor->setImpulseResponse(second.data(), second.size());
            reference->setImpulseResponse(second.data(), second.size());
        }
        // Each block is copied out of the signal, since process overwrites the buffer while the
        // reference processor still needs the original samples.
        std::vector<float> buffer(signal.begin() + b * blockSize, signal.begin() + (b + 1) * blockSize);
        processor->process(buffer.data(), buffer.data());
        EXPECT_EQ(buffer, runBlock(*reference, signal, b));
    }
}

TEST_F(FFTConvolutionProcessorTest, BlockSizeZeroFailsWithPlainRuntimeErrorAndStaysSilent)
{
    auto processor = Factory().createFFTConvolutionProcessor(0);
    const float response[] = {1.0f, 0.5f};
    try
    {
        // Creating the processor with size zero succeeds; the failure appears only when a response
        // is loaded.
        processor->setImpulseResponse(response, 2);
        FAIL() << "expected a runtime error";
    }
    catch (const DspException&)
    {
        FAIL() << "the convolution failure is not a DspException";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "FFTConvolutionProcessor: failed to initialize with new impulse response");
    }
    float output = 7.0f;
    // With a block of zero samples the input is not read, which is why a null pointer can be
    // passed.
    processor->process(nullptr, &output);
    EXPECT_EQ(output, 7.0f); // a block of zero samples writes nothing
}

TEST_F(FFTConvolutionProcessorTest, ProcessAllocatesNothingAlsoWhileCrossfading)
{
    const std::vector<float> longResponse = makeDecayingResponse(768000, 4);
    const std::vector<float> other = makeDecayingResponse(115200, 5);
    const std::vector<float> input = makeNoise(blockSize, 6);
    std::vector<float> output(blockSize);
    auto processor = Factory().createFFTConvolutionProcessor(blockSize);
    processor->setImpulseResponse(longResponse.data(), longResponse.size());
    // One block is processed between the two loads so that the first response is in use when the
    // second replaces it. The first counted block is then a crossfade.
    processor->process(input.data(), output.data());
    processor->setImpulseResponse(other.data(), other.size());

    // Counting starts after both loads, so memory taken by setImpulseResponse is not held against
    // process.
    qv::testing::AllocationCounter allocations;
    for (int b = 0; b < 200; ++b)
        processor->process(input.data(), output.data());
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(FFTConvolutionProcessorTest, AResponseChangedWhileRestingSoundsAsWithoutResting)
{
    auto resting = make();
    auto reference = make();
    reference->setResting(false);
    // A third one skips its silent blocks whenever it may; its last output stands for them.
    auto skipping = make();
    std::vector<float> outputA(blockSize), outputB(blockSize), outputC(blockSize);
    const std::vector<float> silence(blockSize, 0.0f);
    std::size_t restingBlocks = 0, skippedBlocks = 0;
    // Passes one block to all three processors and demands identical output. A failed ASSERT ends
    // only this call of the lambda, so later blocks still run.
    auto run = [&](const float* input)
    {
        resting->process(input, outputA.data());
        reference->process(input, outputB.data());
        // Silence is recognised by the address of the silence buffer, not by looking at samples.
        // When skipSilentBlock returns true the block is done and outputC keeps its last contents,
        // which must still equal the reference; when it returns false the block has to be
        // processed.
        if (input == silence.data() && skipping->skipSilentBlock())
            ++skippedBlocks;
        else
            skipping->process(input, outputC.data());
        ASSERT_EQ(outputA, outputB);
        ASSERT_EQ(outputC, outputB);
        ASSERT_FALSE(reference->isResting());
        // With resting turned off a processor must refuse to skip, even when the block is silent.
        ASSERT_FALSE(reference->skipSilentBlock());
        restingBlocks += resting->isResting() ? 1 : 0;
    };
    // The list holds raw pointers because unique_ptr cannot be copied into an initializer list.
    for (auto* processor : {resting.get(), reference.get(), skipping.get()})
        processor->setImpulseResponse(first.data(), first.size());
    for (std::size_t b = 0; b < 20; ++b)
        run(signal.data() + b * blockSize);
    // The response rings for about 20 of these 200 blocks, which leaves ample room for the lower
    // bounds of 100 resting and 100 skipped blocks checked at the end.
    for (std::size_t b = 0; b < 200; ++b) // far longer than the 5000-sample response
        run(silence.data());
    EXPECT_TRUE(resting->isResting());

    // The new response fades in over a silent block, then answers the signal from its first frame.
    for (auto* processor : {resting.get(), reference.get(), skipping.get()})
        processor->setImpulseResponse(second.data(), second.size());
    // Replacing the response must not end the rest, since a fade between two silent outputs is
    // silent too.
    run(silence.data());
    EXPECT_TRUE(resting->isResting());
    for (std::size_t b = 0; b < 20; ++b)
        run(signal.data() + b * blockSize);
    // The last blocks carried noise, so the processor must be awake again.
    EXPECT_FALSE(resting->isResting());
    EXPECT_GT(restingBlocks, 100u);
    EXPECT_GT(skippedBlocks, 100u);
}

} // namespace
} // namespace qv::dsp
