#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::uicore
{

/** The look of the library's ComboBox and its popup: a black box with a thin white outline and a
    small chevron, and a black popup with white items in the product's typeface. Used only by
    ComboBox, which owns one. */
class ComboBoxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Sets the box and popup colours on itself (black fills, white text, outline and arrow). */
    ComboBoxLookAndFeel();

    /** Draws one popup item or separator; sub-menu arrows and shortcut texts are not drawn. */
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;

    /** Fills the box, outlines it with a 0.4 px line and draws the chevron near the right edge. */
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;

    /** The embedded font at 14 px. */
    juce::Font getComboBoxFont(juce::ComboBox& box) override;

    /** Gives the keyboard focus back to the window below as the popup closes (PopupFocusReturn). */
    void preparePopupMenuWindow(juce::Component& menuWindow) override;
};

} // namespace qv::uicore
