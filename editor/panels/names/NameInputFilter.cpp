/*
 * Filters text on its way into a name field, first replacing control characters and then cutting
 * what exceeds the byte limit.
 */
#include "editor/panels/names/NameInputFilter.h"

#include "core/editing/Names.h"

#include <algorithm>

namespace qv::orvela
{
NameInputFilter::NameInputFilter(int limit) : maxBytes(std::max(limit, 0)) {}

int NameInputFilter::countBytes(const juce::String& text)
{
    return static_cast<int>(text.getNumBytesAsUTF8());
}

juce::String NameInputFilter::filterNewText(juce::TextEditor& editor, const juce::String& newInput)
{
    const auto replaced = juce::String::fromUTF8(core::replaceControlCharacters(newInput.toStdString()).c_str());
    // With a limit of 10, 8 bytes present and 2 of them selected, 6 are kept and 4 are free: "éèx"
    // comes in as "éè". If the kept text already exceeds the limit, nothing is added.
    const int kept = countBytes(editor.getText()) - countBytes(editor.getHighlightedText());
    int room = maxBytes - kept;
    int characters = 0;
    for (auto c = replaced.getCharPointer(); !c.isEmpty(); ++c)
    {
        const auto bytes = static_cast<int>(juce::CharPointer_UTF8::getBytesRequiredFor(*c));
        if (bytes > room)
            break;
        room -= bytes;
        ++characters;
    }
    return replaced.substring(0, characters);
}
} // namespace qv::orvela
