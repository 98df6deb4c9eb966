#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

namespace qv::orvela
{
/** The box an overlay of width x height centres in its dim: 0.6 of the width (nearest integer,
    ties to even) but at most 420 px wide, boxHeight high, placed with integer division that
    truncates towards zero, so a box higher than the overlay reaches equally above and below it. */
inline juce::Rectangle<int> centredOverlayBox(int width, int height, int boxHeight)
{
    constexpr int maxBoxWidth = 420;
    const int boxWidth = std::min(static_cast<int>(std::nearbyint(0.6 * width)), maxBoxWidth);
    return {(width - boxWidth) / 2, (height - boxHeight) / 2, boxWidth, boxHeight};
}
} // namespace qv::orvela
