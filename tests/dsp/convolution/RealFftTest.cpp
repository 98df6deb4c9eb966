/*
 * Checks the real FFT by round trips, by spectra known in closed form and by comparing aligned
 * with unaligned arrays. Forward writes size / 2 + 1 bins as separate real and imaginary arrays
 * without scaling, and inverse turns them back into the original samples, so the division by the
 * size belongs to the inverse.
 */
#include "dsp/convolution/RealFft.h"

#include "dsp/SignalFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv::dsp
{
namespace
{
using testing::makeNoise;

TEST(RealFft, ForwardThenInverseReturnsTheInput)
{
    // The smallest sizes are edge cases of the bin count: size 1 has one bin and size 2 has two,
    // while size 8 has five.
    for (std::size_t size : {1u, 2u, 4u, 8u, 64u, 512u, 4096u, 32768u})
    {
        SCOPED_TRACE(size);
        RealFft fft(size);
        ASSERT_EQ(fft.getComplexSize(), size / 2 + 1);
        const std::vector<float> input = makeNoise(size, 7);
        std::vector<float> re(fft.getComplexSize()), im(fft.getComplexSize()), output(size);
        fft.forward(input.data(), re.data(), im.data());
        fft.inverse(re.data(), im.data(), output.data());
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_NEAR(output[i], input[i], 1e-5f) << "sample " << i;
    }
}

TEST(RealFft, WorksOnAlignedAndUnalignedArraysAlike)
{
    const std::size_t size = 256;
    RealFft fft(size);
    const std::vector<float> input = makeNoise(size, 3);
    AlignedFloatBuffer alignedIn(size), alignedRe(size / 2 + 1), alignedIm(size / 2 + 1);
    std::copy(input.begin(), input.end(), alignedIn.data());
    fft.forward(alignedIn.data(), alignedRe.data(), alignedIm.data());

    // One float past an aligned start is never aligned for SIMD.
    std::vector<float> storage(3 * size + 8);
    // The three arrays share one storage without overlapping: the input takes floats 1 to 256, re
    // takes 258 to 386 and im takes 388 to 516.
    float* in = storage.data() + 1;
    float* re = in + size + 1;
    float* im = re + size / 2 + 2;
    std::copy(input.begin(), input.end(), in);
    fft.forward(in, re, im);
    // The comparison is exact, so the choice between aligned and unaligned access must not change
    // the arithmetic or its order.
    for (std::size_t k = 0; k <= size / 2; ++k)
    {
        EXPECT_EQ(re[k], alignedRe.data()[k]);
        EXPECT_EQ(im[k], alignedIm.data()[k]);
    }
    // The inverse must not touch the bins it reads.
    std::vector<float> reCopy(re, re + size / 2 + 1);
    std::vector<float> output(size);
    fft.inverse(re, im, output.data());
    EXPECT_EQ(std::vector<float>(re, re + size / 2 + 1), reCopy);
    for (std::size_t i = 0; i < size; ++i)
        EXPECT_NEAR(output[i], input[i], 1e-5f);
}

TEST(RealFft, ForwardIsUnscaledWithSeparateRealAndImaginaryParts)
{
    const std::size_t size = 64;
    const double twoPi = 2.0 * M_PI;
    struct Case
    {
        const char* name;
        std::size_t bin;
        bool sine;
        float expectedRe;
        float expectedIm;
    };
    // A cosine that fits a whole number of periods splits its 64 samples between a bin and its
    // unstored mirror, giving 64 / 2 = 32. The constant and the Nyquist cosine have no separate
    // mirror, so their bins hold the full 64. The sine gives -32 because forward uses a negative
    // exponent.
    const Case cases[] = {
        {"cosine at bin 5", 5, false, 32.0f, 0.0f},
        {"sine at bin 5", 5, true, 0.0f, -32.0f},
        {"cosine at Nyquist", 32, false, 64.0f, 0.0f},
        {"constant", 0, false, 64.0f, 0.0f},
    };
    RealFft fft(size);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> input(size);
        for (std::size_t i = 0; i < size; ++i)
        {
            const double phase = twoPi * static_cast<double>(c.bin * i) / size;
            input[i] = static_cast<float>(c.sine ? std::sin(phase) : std::cos(phase));
        }
        std::vector<float> re(33), im(33);
        fft.forward(input.data(), re.data(), im.data());
        for (std::size_t k = 0; k <= size / 2; ++k)
        {
            // Every other bin must be near zero, which also catches energy put into a wrong bin.
            EXPECT_NEAR(re[k], k == c.bin ? c.expectedRe : 0.0f, 1e-4f) << "bin " << k;
            EXPECT_NEAR(im[k], k == c.bin ? c.expectedIm : 0.0f, 1e-4f) << "bin " << k;
        }
    }
}

TEST(RealFft, SizeZeroDoesNothing)
{
    RealFft fft(0);
    // Size zero has no bins at all; the usual size / 2 + 1 would give one.
    EXPECT_EQ(fft.getComplexSize(), 0u);
    float sample = 5.0f;
    // One float serves as all inputs and outputs, so a single stray write by either direction
    // would change it.
    fft.forward(&sample, &sample, &sample);
    fft.inverse(&sample, &sample, &sample);
    EXPECT_EQ(sample, 5.0f);
}

} // namespace
} // namespace qv::dsp
