#include "dsp/buffers/ZeroedMemoryBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace
{
using qv::dsp::ZeroedMemoryBlock;

// Large enough to span several large pages, with a size that is no multiple of any page.
constexpr std::size_t manyFloats = 3 * 1024 * 1024 + 7;

TEST(ZeroedMemoryBlock, ReadsZeroEverywhereAndHoldsWhatIsWritten)
{
    ZeroedMemoryBlock block(manyFloats);
    ASSERT_NE(block.data(), nullptr);
    ASSERT_EQ(block.size(), manyFloats);
    float* samples = block.data();
    EXPECT_TRUE(std::all_of(samples, samples + manyFloats, [](float sample) { return sample == 0.0f; }));

    // Every float is the block's own: writing the last one must not fault, and writes stay put.
    for (std::size_t i = 0; i < manyFloats; i += 4093)
        samples[i] = static_cast<float>(i);
    samples[manyFloats - 1] = -1.0f;
    for (std::size_t i = 0; i < manyFloats; i += 4093)
        EXPECT_EQ(samples[i], static_cast<float>(i)) << "at " << i;
    EXPECT_EQ(samples[manyFloats - 1], -1.0f);
}

TEST(ZeroedMemoryBlock, EmptyBlockHasNoMemory)
{
    ZeroedMemoryBlock block(0);
    EXPECT_EQ(block.data(), nullptr);
    EXPECT_EQ(block.size(), 0u);
}

TEST(ZeroedMemoryBlock, SecondBlockAfterFirstEndedStartsZeroAgain)
{
    // Memory the system hands back after a block ended must not carry the old contents.
    {
        ZeroedMemoryBlock first(manyFloats);
        std::fill(first.data(), first.data() + manyFloats, 1.0f);
    }
    ZeroedMemoryBlock second(manyFloats);
    EXPECT_TRUE(std::all_of(second.data(), second.data() + manyFloats, [](float sample) { return sample == 0.0f; }));
}
} // namespace
