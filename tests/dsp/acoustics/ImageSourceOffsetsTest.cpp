/*
 * Checks the table of image source offsets: its size, the number of entries for each reflection
 * order, its sorting, and the exact offsets at both ends.
 */
#include "dsp/acoustics/ImageSourceOffsets.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>

namespace qv::dsp
{
namespace
{

// Tuples compare from left to right, so the order decides first and a, b and c break ties: {2, -2,
// 0, 0} comes before {2, -1, -1, 0}.
std::tuple<int, int, int, int> sortKey(const ImageSourceOffset& o)
{
    return {reflectionOrder(o), o.a, o.b, o.c};
}

TEST(ImageSourceOffsets, HoldsEveryImageUpToFourthOrderSortedByOrderThenAxes)
{
    std::array<int, 5> perOrder{};
    for (std::size_t i = 0; i < kImageSourceOffsets.size(); ++i)
    {
        const int order = reflectionOrder(kImageSourceOffsets[i]);
        // These two must be assertions that end the test, because order is used as an index into
        // the five slots of perOrder.
        ASSERT_GE(order, 1) << "index " << i;
        ASSERT_LE(order, 4) << "index " << i;
        ++perOrder[static_cast<std::size_t>(order)];
        // Strictly ascending also proves there are no duplicates.
        if (i > 0)
        {
            EXPECT_LT(sortKey(kImageSourceOffsets[i - 1]), sortKey(kImageSourceOffsets[i])) << "index " << i;
        }
    }
    EXPECT_EQ(kImageSourceOffsets.size(), 128u);
    // The counts follow 4n² + 2, the number of integer triples whose absolute values sum to n. For
    // n = 2 that is 6 with a single ±2 and 12 with two ±1, making 18.
    EXPECT_EQ(perOrder[1], 6);
    EXPECT_EQ(perOrder[2], 18);
    EXPECT_EQ(perOrder[3], 38);
    EXPECT_EQ(perOrder[4], 66);
}

TEST(ImageSourceOffsets, FirstAndLastEntries)
{
    const std::array<std::array<int, 3>, 8> first = {
        {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {-2, 0, 0}, {-1, -1, 0}}};
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        const ImageSourceOffset& o = kImageSourceOffsets[i];
        EXPECT_EQ((std::array<int, 3>{o.a, o.b, o.c}), first[i]) << "index " << i;
    }
    const ImageSourceOffset& beforeLast = kImageSourceOffsets[126];
    const ImageSourceOffset& last = kImageSourceOffsets[127];
    EXPECT_EQ((std::array<int, 3>{beforeLast.a, beforeLast.b, beforeLast.c}), (std::array<int, 3>{3, 1, 0}));
    EXPECT_EQ((std::array<int, 3>{last.a, last.b, last.c}), (std::array<int, 3>{4, 0, 0}));
}

} // namespace
} // namespace qv::dsp
