/*
 * Shows a grid of colour swatches, outlines the selected colour and reports the colour of the cell
 * a mouse release lands in. Painting and hit-testing index the same shared table row by row, so a
 * release yields the colour drawn there. A release alone selects nothing; the outline moves once
 * setSelectedColour is called.
 */
#include "uicore/theme/ColorPalette.h"

namespace qv::uicore
{

namespace
{
constexpr int gridOrigin = 8;
constexpr int cellSize = 22;
constexpr float swatchSize = 18.0f;
constexpr float swatchCorner = 3.0f;
} // namespace

ColorPalette::ColorPalette()
{
    // Must follow the grid: 24 * 22 + 2 * 8 = 544 and 4 * 22 + 2 * 8 = 104.
    setSize(544, 104);
}

const std::array<juce::Colour, ColorPalette::rows * ColorPalette::columns>& ColorPalette::getColours()
{
    static const auto colours = []
    {
        constexpr float saturation[rows] = {0.8f, 0.9f, 0.95f, 0.95f};
        constexpr float brightness[rows] = {1.0f, 0.8f, 0.6f, 0.42f};
        std::array<juce::Colour, rows * columns> list;
        // Hue is i / 24, so it ends at 23 / 24; a hue of 1 would be red again.
        for (int k = 0; k < rows; ++k)
            for (int i = 0; i < columns; ++i)
                list[static_cast<std::size_t>(k * columns + i)] = juce::Colour(
                    static_cast<float>(i) / static_cast<float>(columns), saturation[k], brightness[k], 1.0f);
        return list;
    }();
    return colours;
}

void ColorPalette::setSelectedColour(juce::Colour colour)
{
    if (colour == selectedColour)
        return;
    selectedColour = colour;
    repaint();
}

void ColorPalette::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF141414));
    const auto& colours = getColours();
    for (int k = 0; k < rows; ++k)
    {
        for (int i = 0; i < columns; ++i)
        {
            const auto colour = colours[static_cast<std::size_t>(k * columns + i)];
            // The 10 is the grid origin plus 2, which centres an 18 px swatch in its 22 px cell.
            const juce::Rectangle<float> swatch(static_cast<float>(cellSize * i + 10),
                                                static_cast<float>(cellSize * k + 10), swatchSize, swatchSize);
            g.setColour(colour);
            g.fillRoundedRectangle(swatch, swatchCorner);
            if (colour == selectedColour)
            {
                g.setColour(juce::Colours::white);
                g.drawRoundedRectangle(swatch, swatchCorner, 2.0f);
            }
        }
    }
}

void ColorPalette::mouseUp(const juce::MouseEvent& e)
{
    const int px = e.x - gridOrigin;
    const int py = e.y - gridOrigin;
    // Negatives must go before the division, which truncates towards zero and would put -5 in
    // column 0.
    if (px < 0 || px >= columns * cellSize || py < 0 || py >= rows * cellSize)
        return;
    // A release at (60, 35) gives 52 / 22 + (27 / 22) * 24 = 26; the gaps around a swatch count as
    // its cell.
    const int index = px / cellSize + (py / cellSize) * columns;
    if (onColourChosen)
        onColourChosen(getColours()[static_cast<std::size_t>(index)]);
}

} // namespace qv::uicore
