/*
 * Turns text from any source into a name for a gesture or a room. Both kinds take the same path:
 * control characters become blanks first, then tidyName trims and cuts by bytes, so a control
 * character at either end goes with the trim. A copy's name is tidied to a smaller limit, then
 * sent down the gesture path with its suffix.
 */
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

// The length of the control character at text[i]: 1 for C0 and DEL, 2 for a C1 character
// (U+0080 to U+009F, two bytes in UTF-8), 0 for anything else.
std::size_t controlCharacterLength(const std::string& text, std::size_t i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F)
        return 1;
    if (byte == 0xC2 && i + 1 < text.size())
    {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next >= 0x80 && next <= 0x9F)
            return 2;
    }
    return 0;
}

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
    return tidyName(replaceControlCharacters(text), kMaxGestureNameBytes);
}

std::string makeGestureCopyName(const std::string& name)
{
    const std::string kept = tidyName(name, kMaxGestureNameBytes - kCopySuffix.size());
    // Replacing control characters never lengthens the text, so this second pass can't cut into
    // the suffix.
    return makeGestureName(kept + std::string(kCopySuffix));
}

std::string replaceControlCharacters(const std::string& text)
{
    std::string replaced;
    replaced.reserve(text.size());
    bool inRun = false;
    for (std::size_t i = 0; i < text.size();)
    {
        if (const std::size_t length = controlCharacterLength(text, i); length != 0)
        {
            if (!inRun)
                replaced += ' ';
            inRun = true;
            i += length;
            continue;
        }
        inRun = false;
        replaced += text[i++];
    }
    return replaced;
}

std::string makeRoomName(const std::string& text)
{
    return tidyName(replaceControlCharacters(text), kMaxRoomTextBytes);
}

} // namespace qv::orvela::core
