/*
 * Checks what the DSP classes share: exception texts and their base classes, the process-wide
 * factory, the default BufferView, and the rule that steady processing does not touch the heap.
 * The allocation test builds its processors and warms up those that size buffers late, and only
 * then starts counting, so the order of its steps matters.
 */
#include "dsp/factory/Factory.h"
#include "dsp/hrtf/HrtfDatasetSizeMismatchException.h"
#include "dsp/processing/DspException.h"
#include "dsp/processing/UnsupportedSampleRateException.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace qv::dsp
{
namespace
{

TEST(DspExceptions, MessagesAreExact)
{
    // The rate is printed with six decimals and the fraction is kept, as the 96000.5 case shows.
    EXPECT_STREQ(UnsupportedSampleRateException(44100.0).what(),
                 "Unsupported sample rate: 44100.000000. Supported rate: 48000.");
    EXPECT_STREQ(UnsupportedSampleRateException(96000.5).what(),
                 "Unsupported sample rate: 96000.500000. Supported rate: 48000.");
    EXPECT_STREQ(HrtfDatasetSizeMismatchException(18132120, 0).what(),
                 "HRTF dataset size mismatch: expected 18132120 bytes, got 0 bytes.");
    EXPECT_STREQ(DspException("any text").what(), "any text");
}

TEST(DspExceptions, DerivedFailuresAreCaughtAsDspExceptionAndRuntimeError)
{
    // Both base classes are checked because handlers may catch either one; changing the
    // inheritance would let these failures slip past them.
    EXPECT_THROW(throw UnsupportedSampleRateException(44100.0), DspException);
    EXPECT_THROW(throw HrtfDatasetSizeMismatchException(1, 2), DspException);
    EXPECT_THROW(throw UnsupportedSampleRateException(44100.0), std::runtime_error);
    EXPECT_THROW(throw HrtfDatasetSizeMismatchException(1, 2), std::runtime_error);
}

TEST(DspFactory, ProcessWideFactoryIsOneObject)
{
    EXPECT_EQ(&getDspFactory(), &getDspFactory());
}

TEST(DspFactory, TemporaryFactoryBuildsProcessorsThatBehaveTheSame)
{
    Factory temporary;
    auto fromShared = getDspFactory().createBiquadFilterProcessor(BiquadFilterType::Peak, 48000.0f, 8);
    auto fromTemporary = temporary.createBiquadFilterProcessor(BiquadFilterType::Peak, 48000.0f, 8);
    for (auto* filter : {fromShared.get(), fromTemporary.get()})
    {
        filter->setFrequency(1000.0f);
        filter->setGain(2.0f);
    }
    // Each filter gets its own copy of the same samples, so neither can affect the other's input.
    // The results are compared exactly, since equal settings and a fresh state must give equal
    // arithmetic.
    float a[8] = {1, 0, 0, 0, 0.5f, 0, 0, -1};
    float b[8] = {1, 0, 0, 0, 0.5f, 0, 0, -1};
    const BufferView outA = fromShared->process(makeMonoView(a, 8));
    const BufferView outB = fromTemporary->process(makeMonoView(b, 8));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(outA.channels[0][i], outB.channels[0][i]);
}

TEST(DspProcessors, SteadyBlocksAllocateNothing)
{
    // Everything that runs per block, in the render's virtual sources or in the live engine.
    Factory factory;
    const std::size_t n = 256;
    auto interpolation = factory.createInterpolationProcessor(n);
    auto triangle = factory.createTriangleInterpolationProcessor(n);
    auto overlap = factory.createOverlapAndAddProcessor(n, 2 * n - 1);
    auto lowPass = factory.createLowPassProcessor(48000.0f, n);
    auto nearField = factory.createNearFieldFilterProcessor(48000.0f, n);
    auto bank = factory.createFilterBankProcessor(8, 48000.0f, n);
    auto window = factory.createHannWindowProcessor();
    // Twice the block size leaves room for the overlap processor's input of 2 * 256 - 1 = 511
    // samples, while the other processors read only the first 256.
    std::vector<float> a(2 * n, 0.5f), b(2 * n, -0.25f), c(2 * n, 1.0f);
    BufferView three;
    three.channels = {a.data(), b.data(), c.data()};
    three.numChannels = 3;
    three.numFrames = n;
    // Copying the view copies the channel pointers, not the samples. Only the channel count
    // differs, because the interpolator accepts exactly two channels.
    BufferView two = three;
    two.numChannels = 2;
    // The window sizes its buffer on first use, and so do the crossover filters inside the bank.
    window->process(makeMonoView(a.data(), n));
    bank->process(makeMonoView(a.data(), n));

    // Must stay below the construction and warm-up above, whose allocations are allowed and would
    // otherwise be counted.
    qv::testing::AllocationCounter allocations;
    for (int block = 0; block < 4; ++block)
    {
        // The setters are called in every block as well, so recomputing parameters such as the
        // cutoff must also be free of allocations.
        interpolation->setPosition(0.3f);
        interpolation->process(two);
        triangle->setWeights(0.2f, 0.3f, 0.5f);
        triangle->process(three);
        overlap->process(makeMonoView(a.data(), 2 * n - 1));
        lowPass->setCutoff(5000.0f);
        lowPass->process(makeMonoView(a.data(), n));
        nearField->setGain(1.5f);
        nearField->process(makeMonoView(a.data(), n));
        bank->process(makeMonoView(a.data(), n));
        window->process(makeMonoView(a.data(), n));
    }
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(BufferView, DefaultIsTheEmptyViewWithNullChannels)
{
    const BufferView view;
    EXPECT_EQ(view.numChannels, 0u);
    EXPECT_EQ(view.numFrames, 0u);
    EXPECT_EQ(BufferView::maxChannels, 16u);
    for (float* channel : view.channels)
        EXPECT_EQ(channel, nullptr);
}

} // namespace
} // namespace qv::dsp
