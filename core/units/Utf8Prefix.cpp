/*
 * Shortens a string to a byte limit by stepping back to a character boundary.
 */
#include "core/units/Utf8Prefix.h"

#include <algorithm>

namespace qv::orvela::core
{

namespace
{

bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

} // namespace

std::string utf8Prefix(const std::string& text, std::size_t maxBytes)
{
    std::size_t length = std::min(text.size(), maxBytes);
    // For "aé" (3 bytes) and limit 2, text[2] is a continuation byte, so length drops to 1.
    while (length > 0 && length < text.size() && isUtf8Continuation(text[length]))
        --length;
    return text.substr(0, length);
}

} // namespace qv::orvela::core
