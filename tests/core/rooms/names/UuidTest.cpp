/*
 * Checks the text form, the randomness and the uniqueness of the identifiers makeUuid returns. One
 * test looks at fixed positions in the text, one unpacks the hexadecimal digits into 128 bits and
 * records which values each bit took, and one draws identifiers on several threads at once and
 * counts the distinct ones.
 */
#include "core/rooms/names/Uuid.h"

#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace qv::orvela::core;

namespace
{

bool isLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Expects a lower-case hexadecimal digit and does not check it. Digits sort before letters in
// ASCII, so one comparison separates them: 'c' gives 2 + 10 = 12.
int hexValue(char c)
{
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

} // namespace

TEST(Uuid, HasTheCanonicalVersion4Form)
{
    for (int i = 0; i < 200; ++i)
    {
        const auto id = makeUuid();
        // Must stop the test on failure, since the checks below index positions 14 and 19.
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t p = 0; p < id.size(); ++p)
        {
            if (p == 8 || p == 13 || p == 18 || p == 23)
                EXPECT_EQ(id[p], '-') << id;
            else
                EXPECT_TRUE(isLowerHex(id[p])) << id;
        }
        EXPECT_EQ(id[14], '4') << id;
        // The variant's top two bits are 1 and 0, which leaves the digits 8, 9, a and b.
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    }
}

TEST(Uuid, EveryFreeBitVaries)
{
    // Any bit stuck at one value (a short draw, a dropped byte, a badly mixed seed) shows up
    // as a bit position that never flips over many identifiers.
    std::bitset<128> seenZero;
    std::bitset<128> seenOne;
    for (int i = 0; i < 1000; ++i)
    {
        const auto id = makeUuid();
        // Counts bits across the whole identifier without the hyphens. The character at index 14
        // has two hyphens before it, so it is digit 12 and starts at bit 12 * 4 = 48; the one at
        // index 19 is digit 16 and starts at bit 64.
        std::size_t bit = 0;
        for (const char c : id)
        {
            if (c == '-')
                continue;
            const int value = hexValue(c);
            // Runs from the highest bit of the digit to the lowest, so bit 0 is the first bit as
            // written.
            for (int k = 3; k >= 0; --k, ++bit)
                ((value >> k) & 1 ? seenOne : seenZero).set(bit);
        }
    }

    // Version nibble (bits 48..51) and the variant's top two bits (64, 65) are fixed.
    for (std::size_t bit = 0; bit < 128; ++bit)
    {
        const bool fixed = (bit >= 48 && bit < 52) || bit == 64 || bit == 65;
        if (!fixed)
        {
            EXPECT_TRUE(seenZero[bit] && seenOne[bit]) << "bit " << bit;
        }
    }
}

TEST(Uuid, IdentifiersFromManyThreadsAreDistinct)
{
    constexpr int threadCount = 4;
    constexpr int perThread = 500;
    // Each thread appends to its own vector and the array never changes size, so no lock is needed
    // until the lists are read after the joins.
    std::array<std::vector<std::string>, threadCount> made;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(
            [&made, t]
            {
                for (int i = 0; i < perThread; ++i)
                    made[static_cast<std::size_t>(t)].push_back(makeUuid());
            });
    for (auto& thread : threads)
        thread.join();

    std::set<std::string> all;
    for (const auto& list : made)
        all.insert(list.begin(), list.end());
    // A set drops duplicates, so one repeated identifier among the 4 * 500 = 2000 would make it
    // smaller.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(threadCount * perThread));
}
