/*
 * Repaints the keyboard's dots and tints from a list of marks, wiping the previous picture first.
 */
#include "editor/panels/keys/KeyMarkerAdapter.h"

namespace qv::orvela
{
KeyMarkerAdapter::KeyMarkerAdapter(uicore::Keyboard& keys) : keyboard(&keys) {}

void KeyMarkerAdapter::setMarks(const std::vector<core::KeyMark>& marks)
{
    keyboard->clearKeyMarkers();
    keyboard->clearKeyTints();
    for (const auto& mark : marks)
    {
        const auto colourText = juce::String::fromUTF8(mark.colour.data(), static_cast<int>(mark.colour.size()));
        // The text "FF3A6AD8" becomes 0xFF3A6AD8; six digits alone would leave the alpha at zero.
        keyboard->setKeyMarker(mark.key, juce::Colour(static_cast<juce::uint32>(colourText.getHexValue32())));
        if (mark.selected)
            keyboard->setKeyTint(mark.key, juce::Colour(selectedTint));
    }
}
} // namespace qv::orvela
