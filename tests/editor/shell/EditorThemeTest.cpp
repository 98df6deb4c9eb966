/*
 * Checks the editor's theme functions in two ways: by the pixels they paint and by the properties
 * they leave on widgets. The drawing tests send a function through drawArea, which paints it over
 * a magenta image, and then sample single pixels against the palette. The styling tests build a
 * fresh label, waveform, scroll bar, meter or slider, apply one function to it and read the font
 * or colours back, with nothing painted. No state passes from one test to another.
 */
#include "editor/shell/EditorTheme.h"
#include "editor/shell/EditorPalette.h"
#include "uicore/waveform/Waveform.h"
#include "uicore/waveform/WaveformScrollBar.h"
#include "uicore/widgets/LevelIndicator.h"

#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace
{
namespace Palette = qv::orvela::EditorPalette;
using qv::test::coloursNear;

// The backdrop behind each drawing: a sampled pixel still near this colour was left unpainted,
// which is how the tests see a rounded corner.
const juce::Colour kThemeMagenta{0xFFFF00FF};

// The area handed to draw covers the whole image from its origin, so the last column is width - 1
// and the last row height - 1: 39 and 29 for a 40 by 30 panel.
template <typename Draw>
juce::Image drawArea(int width, int height, Draw draw)
{
    return qv::test::paintInto(width, height, kThemeMagenta,
                               [&](juce::Graphics& g) { draw(g, juce::Rectangle<int>(0, 0, width, height)); });
}

TEST(EditorTheme, PanelsAreRoundedFilledAndOutlined)
{
    const std::pair<void (*)(juce::Graphics&, juce::Rectangle<int>), juce::Colour> panels[] = {
        {qv::orvela::drawPanel, Palette::panel}, {qv::orvela::drawInsetPanel, Palette::inset}};
    for (const auto& [draw, fill] : panels)
    {
        const auto image = drawArea(40, 30, draw);
        EXPECT_TRUE(coloursNear(image.getPixelAt(20, 15), fill));
        EXPECT_TRUE(coloursNear(image.getPixelAt(0, 15), Palette::outline));
        EXPECT_TRUE(coloursNear(image.getPixelAt(39, 15), Palette::outline));
        EXPECT_TRUE(coloursNear(image.getPixelAt(0, 0), kThemeMagenta)); // the corner is rounded off
        // Degenerate areas only have to be drawn without failing; no pixel is checked. The image
        // is one pixel larger than the area, so size 0 still has a 1 by 1 image to draw on.
        for (int size : {0, 1})
            drawArea(size + 1, size + 1, [&](juce::Graphics& g, juce::Rectangle<int>) { draw(g, {0, 0, size, size}); });
    }
}

TEST(EditorTheme, HeaderStripRoundsOnlyItsTopCornersAndUnderlinesItsBottom)
{
    const auto image = drawArea(40, 20, qv::orvela::drawHeaderStrip);
    EXPECT_TRUE(coloursNear(image.getPixelAt(20, 10), Palette::headerStrip));
    EXPECT_TRUE(coloursNear(image.getPixelAt(1, 1), kThemeMagenta));
    EXPECT_TRUE(coloursNear(image.getPixelAt(38, 1), kThemeMagenta));
    // Row 18 lies just above the underline in row 19. Fill this close to both sides shows that the
    // bottom corners are square.
    EXPECT_TRUE(coloursNear(image.getPixelAt(1, 18), Palette::headerStrip));
    EXPECT_TRUE(coloursNear(image.getPixelAt(38, 18), Palette::headerStrip));
    EXPECT_TRUE(coloursNear(image.getPixelAt(20, 19), Palette::outline));
    // No outline along the top or the sides.
    EXPECT_FALSE(coloursNear(image.getPixelAt(20, 0), Palette::outline, 10));
    EXPECT_FALSE(coloursNear(image.getPixelAt(0, 10), Palette::outline, 10));
    drawArea(1, 1, qv::orvela::drawHeaderStrip);
}

TEST(EditorTheme, SectionTitleIsSpacedOutInMutedText)
{
    juce::Label label("title", "GESTURES");
    qv::orvela::styleSectionTitle(label);
    EXPECT_EQ(label.getFont().getTypefaceName(), "Roboto Condensed");
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 14.0f);
    // JUCE takes extra kerning as a proportion of the font height, so a ninth of 14 adds about
    // 1.56 pixels between letters.
    EXPECT_NEAR(label.getFont().getExtraKerningFactor(), 1.0f / 9.0f, 1e-6f);
    EXPECT_EQ(label.findColour(juce::Label::textColourId), Palette::mutedText);
}

TEST(EditorTheme, ColouringFunctionsOverrideTheWidgetDefaults)
{
    qv::uicore::Waveform waveform;
    qv::orvela::applyWaveformTheme(waveform);
    EXPECT_EQ(waveform.findColour(qv::uicore::Waveform::backgroundColourId), Palette::titleBar);
    EXPECT_EQ(waveform.findColour(qv::uicore::Waveform::waveformColourId), Palette::waveformLine);
    EXPECT_EQ(waveform.findColour(qv::uicore::Waveform::fadeColourId), Palette::accent);
    EXPECT_EQ(waveform.findColour(qv::uicore::Waveform::emptyTextColourId), Palette::waveformPlaceholder);

    qv::uicore::WaveformScrollBar scrollBar;
    qv::orvela::applyScrollBarTheme(scrollBar);
    EXPECT_EQ(scrollBar.findColour(qv::uicore::WaveformScrollBar::backgroundColourId), Palette::inset);
    EXPECT_EQ(scrollBar.findColour(qv::uicore::WaveformScrollBar::windowColourId), Palette::selection);
    EXPECT_EQ(scrollBar.findColour(qv::uicore::WaveformScrollBar::selectionColourId), Palette::accent);

    qv::uicore::LevelIndicator meter("masterLevel", true);
    qv::orvela::applyLevelIndicatorTheme(meter);
    EXPECT_EQ(meter.findColour(qv::uicore::LevelIndicator::trackColourId), Palette::titleBar);
    EXPECT_EQ(meter.findColour(qv::uicore::LevelIndicator::fillColourId), Palette::meterFill);

    juce::Slider knob(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    qv::orvela::applyKnobTheme(knob);
    EXPECT_EQ(knob.findColour(juce::Slider::thumbColourId), Palette::text);
    EXPECT_EQ(knob.findColour(juce::Slider::rotarySliderOutlineColourId), Palette::knobOutline);
}
} // namespace
