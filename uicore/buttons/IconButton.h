#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qv::uicore
{
/** A button that shows a single-colour SVG icon on a round or rounded-square background.

    The icon is parsed once and recoloured only when the wanted colour changes. Hovering changes
    nothing; pressing or toggling on switches to the "on" fill, border and icon colours, and a
    disabled button draws everything at 40 % opacity. Use the subclasses (CloseButton,
    PlayPauseButton, ...) rather than this class directly.
*/
class IconButton : public juce::Button
{
public:
    /** Colour ids of the button; defaults come from Theme. */
    enum ColourIds
    {
        fillColourId = 0x2001000,     ///< background while off
        fillOnColourId = 0x2001001,   ///< background while pressed or toggled on
        borderColourId = 0x2001002,   ///< outline while off
        borderOnColourId = 0x2001003, ///< outline while pressed or toggled on
        iconColourId = 0x2001004,     ///< icon while off
        iconOnColourId = 0x2001005,   ///< icon while pressed or toggled on
    };

    /** Builds the button from `size` bytes of SVG text; an unparseable text leaves it without icon. */
    IconButton(const char* svg, int size);
    ~IconButton() override;

    /** Sets the six colour ids to the Theme defaults. */
    void applyDefaultColours();

    /** True draws the background as a rounded square, false as an ellipse inscribed in the bounds. */
    void setRounded(bool shouldBeRounded);
    /** Whether the background is drawn as a rounded square. */
    bool isRounded() const noexcept { return rounded; }

protected:
    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void colourChanged() override;

    /** The icon; null when its SVG did not parse. */
    std::unique_ptr<juce::Drawable> icon;
    /** The icon shown while toggled on, if the button has one. */
    std::unique_ptr<juce::Drawable> onIcon;
    /** The colour `icon` currently has (white after parsing). */
    juce::Colour lastIconColour{0xFFFFFFFF};
    /** The colour `onIcon` currently has (white after parsing). */
    juce::Colour lastOnIconColour{0xFFFFFFFF};
    /** Rounded-square background instead of an ellipse. */
    bool rounded = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IconButton)
};
} // namespace qv::uicore
