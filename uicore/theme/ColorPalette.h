#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace qv::uicore
{

/** A fixed 544 by 104 grid of 96 colour swatches (four rows of 24 hues) to pick a colour from.
    A release on a swatch reports its colour through onColourChosen; the owner decides whether
    to select it with setSelectedColour, which outlines the matching swatch. */
class ColorPalette : public juce::Component
{
public:
    /** Number of swatches in a row (hues in 15-degree steps from red). */
    static constexpr int columns = 24;

    /** Number of rows (from light to dark). */
    static constexpr int rows = 4;

    /** Called with the colour of the swatch the mouse was released on; skipped while empty. */
    std::function<void(juce::Colour)> onColourChosen;

    /** A palette of its fixed size, with no swatch selected. */
    ColorPalette();

    /** Outlines the swatch of this colour (if any); repaints only when the colour changes. */
    void setSelectedColour(juce::Colour colour);

    /** The colour last given to setSelectedColour (transparent black at first). */
    juce::Colour getSelectedColour() const noexcept { return selectedColour; }

    /** The 96 palette colours, row by row; built on first use and shared by every palette. */
    static const std::array<juce::Colour, rows * columns>& getColours();

    /** Draws the dark background, the rounded swatches and the selection outline. */
    void paint(juce::Graphics& g) override;

    /** Reports the swatch under the release point, if any. */
    void mouseUp(const juce::MouseEvent& e) override;

private:
    juce::Colour selectedColour{0x00000000};
};

} // namespace qv::uicore
