/*
 * Keeps the three pieces of a line apart, so that each refit starts from the full name and not
 * from an already shortened text. showText and resized lead to refit, which measures through
 * fitName.
 */
#include "uicore/widgets/NameFittingLabel.h"

namespace qv::uicore
{
namespace
{
// U+2026 in UTF-8.
constexpr const char* ellipsis = "\xe2\x80\xa6";
} // namespace

NameFittingLabel::NameFittingLabel(const std::string& name) : Label(name, {}) {}

void NameFittingLabel::showText(const juce::String& text)
{
    // Stops resized from calling refit, which would replace the plain text.
    hasName = false;
    shownBefore = shownName = shownAfter = {};
    setText(text, juce::dontSendNotification);
}

void NameFittingLabel::showText(const juce::String& before, const juce::String& name, const juce::String& after)
{
    hasName = true;
    shownBefore = before;
    shownName = name;
    shownAfter = after;
    refit();
}

void NameFittingLabel::resized()
{
    Label::resized();
    if (hasName)
        refit();
}

void NameFittingLabel::refit()
{
    // Only the width inside the border counts. The font is read here too, so a new one takes
    // effect at the next showText or resize.
    const auto area = getBorderSize().subtractedFrom(getLocalBounds());
    setText(fitName(shownBefore, shownName, shownAfter, getFont(), static_cast<float>(area.getWidth())),
            juce::dontSendNotification);
}

juce::String NameFittingLabel::fitName(const juce::String& before, const juce::String& name, const juce::String& after,
                                       const juce::Font& font, float width)
{
    const juce::String whole = before + name + after;
    if (font.getStringWidthFloat(whole) <= width)
        return whole;
    const auto cutAt = [&](int characters)
    { return before + name.substring(0, characters).trimEnd() + juce::String::fromUTF8(ellipsis) + after; };
    // The longest start of the name that still fits, found by halving: widths grow with the
    // characters kept, and a name may be a thousand characters long.
    int fits = 0;
    // The full name is already known not to fit, and the loop keeps that true of tooLong. With 8
    // characters and room for 3 it tries 4, 2 and 3, then stops at fits = 3. An empty name skips
    // the loop.
    int tooLong = name.length();
    while (tooLong - fits > 1)
    {
        const int middle = fits + (tooLong - fits) / 2;
        if (font.getStringWidthFloat(cutAt(middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return cutAt(fits);
}
} // namespace qv::uicore
