/*
 * Gives widgets the palette's colours and draws the panel shapes the editor's panels share. The
 * apply functions set colours under each widget's own colour ids, so a widget must be handed to
 * the function for its type. The drawing functions first turn the integer area into a half-pixel
 * inset rectangle, then fill, then stroke, so that the line lies over the edge of the fill.
 */
#include "editor/shell/EditorTheme.h"

#include "editor/shell/EditorPalette.h"
#include "uicore/theme/EmbeddedTypeface.h"
#include "uicore/waveform/Waveform.h"
#include "uicore/waveform/WaveformScrollBar.h"
#include "uicore/widgets/LevelIndicator.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr float panelCorner = 6.0f;

// Inset by half a pixel so 1 px outlines fall on pixel centres.
juce::Rectangle<float> outlineArea(juce::Rectangle<int> area)
{
    // An area at 10, 20 of 100 x 30 becomes 10.5, 20.5 of 99 x 29: its right edge at 109.5 is the
    // centre of the last column, so a 1 px line stays inside the area. An empty area gives size 0
    // instead of -1.
    return {static_cast<float>(area.getX()) + 0.5f, static_cast<float>(area.getY()) + 0.5f,
            static_cast<float>(std::max(area.getWidth() - 1, 0)),
            static_cast<float>(std::max(area.getHeight() - 1, 0))};
}

void drawPanelFilledWith(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour fill)
{
    const auto r = outlineArea(area);
    g.setColour(fill);
    g.fillRoundedRectangle(r, panelCorner);
    g.setColour(EditorPalette::outline);
    g.drawRoundedRectangle(r, panelCorner, 1.0f);
}

juce::Path headerStripPath(juce::Rectangle<float> r)
{
    const float left = r.getX(), top = r.getY(), right = r.getRight(), bottom = r.getBottom();
    // The radius is at most half the side, so the two top curves cannot cross on a narrow strip: a
    // width of 8 gives 4 instead of 6.
    const float rx = std::min(r.getWidth() / 2.0f, panelCorner);
    const float ry = std::min(r.getHeight() / 2.0f, panelCorner);
    // With radius 6 the control points lie 2.7 from the corner, which comes close to a quarter
    // circle.
    constexpr float k = 0.45f; // control points at 0.45 of the radius from the corner

    juce::Path p;
    p.startNewSubPath(left, top + ry);
    p.cubicTo(left, top + k * ry, left + k * rx, top, left + rx, top);
    p.lineTo(right - rx, top);
    p.cubicTo(right - k * rx, top, right, top + k * ry, right, top + ry);
    // The bottom corners stay square, so the strip sits flush on what is drawn below it.
    p.lineTo(right, bottom);
    p.lineTo(left, bottom);
    p.closeSubPath();
    return p;
}
} // namespace

void applyWaveformTheme(juce::Component& waveform)
{
    waveform.setColour(uicore::Waveform::backgroundColourId, EditorPalette::titleBar);
    waveform.setColour(uicore::Waveform::outlineColourId, EditorPalette::outline);
    waveform.setColour(uicore::Waveform::waveformColourId, EditorPalette::waveformLine);
    waveform.setColour(uicore::Waveform::playheadColourId, EditorPalette::accent);
    waveform.setColour(uicore::Waveform::selectionColourId, EditorPalette::accent);
    waveform.setColour(uicore::Waveform::fadeColourId, EditorPalette::accent);
    waveform.setColour(uicore::Waveform::emptyTextColourId, EditorPalette::waveformPlaceholder);
}

void applyScrollBarTheme(juce::Component& scrollBar)
{
    scrollBar.setColour(uicore::WaveformScrollBar::backgroundColourId, EditorPalette::inset);
    scrollBar.setColour(uicore::WaveformScrollBar::outlineColourId, EditorPalette::outline);
    scrollBar.setColour(uicore::WaveformScrollBar::waveformColourId, EditorPalette::waveformLine);
    // The band of the shown part is blue and the selection has the accent colour, which keeps the
    // two apart where they overlap.
    scrollBar.setColour(uicore::WaveformScrollBar::windowColourId, EditorPalette::selection);
    scrollBar.setColour(uicore::WaveformScrollBar::selectionColourId, EditorPalette::accent);
}

void applyLevelIndicatorTheme(juce::Component& levelIndicator)
{
    levelIndicator.setColour(uicore::LevelIndicator::trackColourId, EditorPalette::titleBar);
    levelIndicator.setColour(uicore::LevelIndicator::fillColourId, EditorPalette::meterFill);
}

void applyKnobTheme(juce::Component& knob)
{
    knob.setColour(juce::Slider::rotarySliderFillColourId, EditorPalette::titleBar);
    knob.setColour(juce::Slider::rotarySliderOutlineColourId, EditorPalette::knobOutline);
    knob.setColour(juce::Slider::thumbColourId, EditorPalette::text);
    knob.setColour(juce::Slider::textBoxTextColourId, EditorPalette::text);
}

void styleSectionTitle(juce::Label& label)
{
    // The kerning factor is a share of the font height: at 14 px, 1/9 adds about 1.6 px after each
    // character.
    label.setFont(uicore::getEmbeddedTypeface().withExtraKerningFactor(1.0f / 9.0f));
    label.setColour(juce::Label::textColourId, EditorPalette::mutedText);
}

void drawPanel(juce::Graphics& g, juce::Rectangle<int> area)
{
    drawPanelFilledWith(g, area, EditorPalette::panel);
}

void drawInsetPanel(juce::Graphics& g, juce::Rectangle<int> area)
{
    drawPanelFilledWith(g, area, EditorPalette::inset);
}

void drawHeaderStrip(juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto r = outlineArea(area);
    g.setColour(EditorPalette::headerStrip);
    g.fillPath(headerStripPath(r));
    g.setColour(EditorPalette::outline);
    // Only the bottom edge is stroked; for a strip 30 high at y 20 the line runs at 49.5, the
    // centre of its last pixel row.
    g.drawLine(r.getX(), r.getBottom(), r.getRight(), r.getBottom(), 1.0f);
}
} // namespace qv::orvela
