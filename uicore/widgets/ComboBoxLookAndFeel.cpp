/*
 * Paints the closed combo box and the items of its popup for the framework, which calls these
 * methods as it needs them. The constructor sets the default colours; drawComboBox reads them
 * through the box, while drawPopupMenuItem reads them from this object. Popup colours not set
 * here, such as the highlight and the separator's text colour, are those of LookAndFeel_V4.
 */
#include "uicore/widgets/ComboBoxLookAndFeel.h"

#include "uicore/theme/EmbeddedTypeface.h"
#include "uicore/theme/Theme.h"
#include "uicore/widgets/PopupFocusReturn.h"

namespace qv::uicore
{

ComboBoxLookAndFeel::ComboBoxLookAndFeel()
{
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xFF000000));
    setColour(juce::ComboBox::textColourId, Theme::text);
    setColour(juce::ComboBox::backgroundColourId, juce::Colour(0xFF000000));
    setColour(juce::ComboBox::outlineColourId, juce::Colour(0xFFFFFFFF));
    setColour(juce::ComboBox::buttonColourId, juce::Colour(0xFF000000));
    setColour(juce::ComboBox::arrowColourId, Theme::text);
    setColour(juce::ComboBox::focusedOutlineColourId, Theme::highlight);
}

void ComboBoxLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                       juce::ComboBox& box)
{
    // Asking the box first lets a colour set on one box override the default from the constructor.
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRect(0, 0, width, height);

    g.setColour(box.findColour(juce::ComboBox::outlineColourId));
    // The sizes are held at 0 so that a tiny box gives no negative rectangle. A box of 100 x 24
    // gets a 97 x 18 outline.
    g.drawRect(juce::Rectangle<float>(1.5f, 3.0f, static_cast<float>(std::max(width - 3, 0)),
                                      static_cast<float>(std::max(height - 6, 0))),
               0.4f);

    const auto w = static_cast<float>(width);
    // The integer division puts the chevron on a whole pixel: a height of 25 gives 12.
    const auto middle = static_cast<float>(height / 2);
    juce::Path chevron;
    chevron.startNewSubPath(w - 22.0f, middle - 2.0f);
    chevron.lineTo(w - 18.0f, middle + 3.0f);
    chevron.lineTo(w - 13.0f, middle - 2.0f);
    g.setColour(box.findColour(juce::ComboBox::arrowColourId).withAlpha(box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath(chevron, juce::PathStrokeType(1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font ComboBoxLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return getEmbeddedTypeface().withHeight(14.0f);
}

void ComboBoxLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                            bool isActive, bool isHighlighted, bool isTicked, bool,
                                            const juce::String& text, const juce::String&, const juce::Drawable* icon,
                                            const juce::Colour*)
{
    auto font = getEmbeddedTypeface();
    g.setFont(font);

    if (isSeparator)
    {
        auto r = area.reduced(5, 0);
        // Leaves the one-pixel line in the middle: of a height of 9, 4 are removed, 1 is drawn and
        // 4 remain.
        r.removeFromTop(std::min(juce::roundToInt(static_cast<float>(r.getHeight()) * 0.5f - 0.5f), r.getHeight()));
        g.setColour(findColour(juce::PopupMenu::textColourId).withAlpha(0.3f));
        g.fillRect(r.removeFromTop(1));
        return;
    }

    auto r = area.reduced(1);
    // Items are always white on black whatever the menu asks, dimmed when inactive.
    auto colour = juce::Colours::white;
    // Tested before the highlight, so an inactive item under the mouse is not highlighted.
    if (!isActive)
    {
        colour = colour.withMultipliedAlpha(0.5f);
    }
    else if (isHighlighted)
    {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(r);
        colour = findColour(juce::PopupMenu::highlightedTextColourId);
    }
    g.setColour(colour);

    // The side padding is 5 px from a width of 100 up and shrinks below that: 60 gives 3.
    r.reduce(std::min(5, area.getWidth() / 20), 0);
    // The font only ever shrinks to fit: an item 24 high leaves 22 after the inset, so at most
    // about 16.9.
    const float maxFontHeight = static_cast<float>(r.getHeight()) / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight(maxFontHeight);
    g.setFont(font);

    // This column is taken off whether or not it is filled, so ticked and unticked texts start at
    // the same x.
    auto iconArea = r.removeFromLeft(std::min(juce::roundToInt(maxFontHeight), r.getWidth())).toFloat();
    if (icon != nullptr)
    {
        icon->drawWithin(g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                         1.0f);
        // An icon gets a further gap of half the font limit, about 8 px for 16.9.
        r.removeFromLeft(std::min(juce::roundToInt(maxFontHeight * 0.5f), r.getWidth()));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape(1.0f);
        g.fillPath(tick, tick.getTransformToScaleToFit(iconArea.reduced(iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    r.removeFromRight(3);
    g.drawFittedText(text, r, juce::Justification::centredLeft, 1);
}

void ComboBoxLookAndFeel::preparePopupMenuWindow(juce::Component& menuWindow)
{
    returnFocusWhenPopupCloses(menuWindow);
}

} // namespace qv::uicore
