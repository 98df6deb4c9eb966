#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace qv::orvela
{

/** The core's UTF-8 text as a framework string: the bytes pass unchanged, the length included,
    so no terminator is looked for. */
inline juce::String toJuceString(const std::string& utf8)
{
    return juce::String::fromUTF8(utf8.data(), static_cast<int>(utf8.size()));
}

} // namespace qv::orvela
