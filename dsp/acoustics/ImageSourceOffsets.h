#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>

namespace qv::dsp
{

/** One image source of a rectangular room: how many rooms it lies away along the width (a),
    the depth (b) and the height (c). Its reflection order is |a| + |b| + |c|. */
struct ImageSourceOffset
{
    int a = 0;
    int b = 0;
    int c = 0;
};

/** Number of image sources of reflection orders 1 to 4. */
inline constexpr std::size_t kImageSourceCount = 128;

/** The highest reflection order rendered. */
inline constexpr int kMaxReflectionOrder = 4;

namespace detail
{
constexpr std::array<ImageSourceOffset, kImageSourceCount> buildImageSourceOffsets()
{
    std::array<ImageSourceOffset, kImageSourceCount> table{};
    std::size_t next = 0;
    for (int order = 1; order <= kMaxReflectionOrder; ++order)
        for (int a = -order; a <= order; ++a)
            for (int b = -order; b <= order; ++b)
                for (int c = -order; c <= order; ++c)
                    if ((a < 0 ? -a : a) + (b < 0 ? -b : b) + (c < 0 ? -c : c) == order)
                        table[next++] = {a, b, c};
    return table;
}
} // namespace detail

/** Every image source with 1 <= |a| + |b| + |c| <= 4, ordered by reflection order and, within an
    order, ascending by a, then b, then c. An index always names the same image, so per-image
    state can be kept by index from block to block. */
inline constexpr std::array<ImageSourceOffset, kImageSourceCount> kImageSourceOffsets =
    detail::buildImageSourceOffsets();

/** The reflection order |a| + |b| + |c| of an image source. */
constexpr int reflectionOrder(const ImageSourceOffset& offset) noexcept
{
    return std::abs(offset.a) + std::abs(offset.b) + std::abs(offset.c);
}

} // namespace qv::dsp
