#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace qv::orvela
{
/** The overlay text for a presenter's UTF-8 bytes, taken unchanged (embedded line breaks stay). */
inline juce::String toOverlayText(const std::string& utf8)
{
    return juce::String::fromUTF8(utf8.data(), static_cast<int>(utf8.size()));
}
} // namespace qv::orvela
