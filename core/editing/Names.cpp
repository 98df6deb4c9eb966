#include "core/editing/Names.h"

#include "core/units/Blanks.h"
#include "core/units/ProgramConstants.h"

#include <limits>
#include <string_view>

namespace qv::orvela::core
{
namespace
{

constexpr std::string_view kCopySuffix = " copy";

bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

} // namespace

std::string tidyName(const std::string& text, std::size_t maxBytes)
{
    std::string name = trimAsciiBlanks(text);
    if (name.size() <= maxBytes)
        return name;
    // A name cut inside a multi-byte character would be invalid UTF-8 on the card and in
    // room.json, so the cut backs off to the character's first byte.
    std::size_t length = maxBytes;
    while (length > 0 && isUtf8Continuation(name[length]))
        --length;
    name.resize(length);
    return trimAsciiBlanks(name);
}

std::string makeGestureName(const std::string& text)
{
    return tidyName(text, kMaxGestureNameBytes);
}

std::string makeGestureCopyName(const std::string& name)
{
    const std::string kept = tidyName(name, kMaxGestureNameBytes - kCopySuffix.size());
    return makeGestureName(kept + std::string(kCopySuffix));
}

std::string makeRoomName(const std::string& text)
{
    return tidyName(text, std::numeric_limits<std::size_t>::max());
}

} // namespace qv::orvela::core
