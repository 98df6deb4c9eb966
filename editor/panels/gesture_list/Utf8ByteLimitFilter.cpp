/*
 * Works out how many bytes the editor will keep, then walks the incoming text one character at a
 * time and spends the rest until a character does not fit.
 */
#include "editor/panels/gesture_list/Utf8ByteLimitFilter.h"

#include <algorithm>

namespace qv::orvela
{
Utf8ByteLimitFilter::Utf8ByteLimitFilter(int limit) : maxBytes(std::max(limit, 0)) {}

int Utf8ByteLimitFilter::countBytes(const juce::String& text)
{
    return static_cast<int>(text.getNumBytesAsUTF8());
}

juce::String Utf8ByteLimitFilter::filterNewText(juce::TextEditor& editor, const juce::String& newInput)
{
    const int kept = countBytes(editor.getText()) - countBytes(editor.getHighlightedText());
    // Negative when the kept text is already over the limit, which rejects all input; with a limit
    // of 5 and 4 bytes kept, a two-byte letter is refused.
    int room = maxBytes - kept;
    int characters = 0;
    for (auto c = newInput.getCharPointer(); !c.isEmpty(); ++c)
    {
        const auto bytes = static_cast<int>(juce::CharPointer_UTF8::getBytesRequiredFor(*c));
        if (bytes > room)
            break;
        room -= bytes;
        ++characters;
    }
    return newInput.substring(0, characters);
}
} // namespace qv::orvela
