#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace qv::orvela
{
/** A colour given as ARGB hexadecimal text ("ff7ec8ff"): characters that are not hex digits are
    skipped and the last eight digits count, so "#ff7ec8ff" and "0xff7ec8ff" read alike. Used by
    the playhead colour adapters of the path views. */
inline juce::Colour colourFromArgbText(const std::string& text)
{
    const auto hex = juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
    return juce::Colour(static_cast<juce::uint32>(hex.getHexValue32()));
}
} // namespace qv::orvela
