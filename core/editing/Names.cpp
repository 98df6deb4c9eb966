#include "core/editing/Names.h"

#include "core/units/Blanks.h"
#include "core/units/ProgramConstants.h"
#include "core/units/Utf8Prefix.h"
#include "core/units/ValueLimits.h"

#include <string_view>

namespace qv::orvela::core
{
namespace
{

constexpr std::string_view kCopySuffix = " copy";

} // namespace

std::string tidyName(const std::string& text, std::size_t maxBytes)
{
    const std::string name = trimAsciiBlanks(text);
    if (name.size() <= maxBytes)
        return name;
    return trimAsciiBlanks(utf8Prefix(name, maxBytes));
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
    return tidyName(text, kMaxRoomTextBytes);
}

} // namespace qv::orvela::core
