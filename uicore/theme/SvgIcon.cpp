/*
 * Turns SVG text into a drawable with its current colour made white, and later swaps one known
 * colour for another.
 */
#include "uicore/theme/SvgIcon.h"

namespace qv::uicore
{
std::unique_ptr<juce::Drawable> recolourSvgIcon(const char* svg, int size)
{
    if (svg == nullptr || size <= 0)
        return nullptr;
    const auto text = juce::String::fromUTF8(svg, size).replace("currentColor", "#FFFFFF");
    const auto xml = juce::XmlDocument::parse(text);
    if (xml == nullptr)
        return nullptr;
    return juce::Drawable::createFromSVG(*xml);
}

void replaceDrawableColour(juce::Drawable* drawable, juce::Colour& last, juce::Colour wanted)
{
    if (drawable == nullptr || wanted.getARGB() == last.getARGB())
        return;
    drawable->replaceColour(last, wanted);
    // Must match what the drawable now shows, since the next call searches for this colour.
    last = wanted;
}
} // namespace qv::uicore
