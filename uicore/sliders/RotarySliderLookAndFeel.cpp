/*
 * Paints a knob in one pass: drawRotarySlider turns the slider's bounds, position, value and
 * colours into member fields, then runs the body, pointer and value steps, which read those fields
 * instead of the slider. An override of a step can therefore rely on the fields being current, but
 * only when drawRotarySlider calls it. The fields keep the last drawing's numbers until the next
 * one.
 */
#include "uicore/sliders/RotarySliderLookAndFeel.h"

#include "uicore/theme/EmbeddedTypeface.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace qv::uicore
{

namespace
{
constexpr float halfPi = 1.5707964f;
constexpr float valueFontHeight = 11.0f;
} // namespace

RotarySliderLookAndFeel::RotarySliderLookAndFeel(std::int64_t precisionDecimals, std::string suffix)
    : precision(precisionDecimals),
      unitSuffix(std::move(suffix))
{
}

void RotarySliderLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                               float sliderPosProportional, float rotaryStartAngle,
                                               float rotaryEndAngle, juce::Slider& slider)
{
    // Halves are whole pixels here but not for the centre: a 61 by 80 area gives min(30, 40) - 4 =
    // 26, centred at x + 30.5.
    radius = static_cast<float>(std::min(width / 2, height / 2)) - 4.0f;
    centreX = static_cast<float>(x) + static_cast<float>(width) * 0.5f;
    centreY = static_cast<float>(y) + static_cast<float>(height) * 0.5f;
    startAngle = rotaryStartAngle;
    endAngle = rotaryEndAngle;
    // Linear between the two end angles: position 0 gives the start angle, 1 the end angle.
    pointerAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    value = static_cast<float>(slider.getValue());
    fillColour = slider.findColour(juce::Slider::rotarySliderFillColourId);
    outlineColour = slider.findColour(juce::Slider::rotarySliderOutlineColourId);
    pointerColour = slider.findColour(juce::Slider::thumbColourId);
    textColour = slider.findColour(juce::Slider::textBoxTextColourId);
    drawKnobBody(g);
    drawKnobPointer(g);
    drawKnobValue(g);
}

void RotarySliderLookAndFeel::drawKnobBody(juce::Graphics& g)
{
    const juce::Rectangle<float> body(centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius);
    g.setColour(fillColour);
    g.fillEllipse(body);
    g.setColour(outlineColour);
    g.drawEllipse(body, 1.0f);
}

void RotarySliderLookAndFeel::drawKnobPointer(juce::Graphics& g)
{
    // The slider's angles start at the top, cos and sin at the positive x axis. Taking off a
    // quarter turn makes angle 0 the direction (0, -1), which is up because y grows downwards.
    const float a = pointerAngle - halfPi;
    const float c = std::cos(a);
    const float s = std::sin(a);
    g.setColour(pointerColour);
    g.drawLine(centreX + c * 0.55f * radius, centreY + s * 0.55f * radius, centreX + c * radius, centreY + s * radius,
               1.4f);
}

juce::String RotarySliderLookAndFeel::formatValue(float shown) const
{
    std::ostringstream text;
    // Fixed notation keeps trailing zeros: 3 with one decimal and the unit "dB" reads "3.0 dB".
    text << std::fixed << std::setprecision(static_cast<int>(precision)) << shown;
    if (!unitSuffix.empty())
        text << ' ' << unitSuffix;
    return juce::String(text.str());
}

void RotarySliderLookAndFeel::drawKnobValue(juce::Graphics& g)
{
    // This is a copy, so the new height does not reach the shared font.
    auto font = getEmbeddedTypeface();
    if (font.getHeight() != valueFontHeight)
        font.setHeight(valueFontHeight);
    g.setColour(textColour);
    g.setFont(font);
    const juce::Rectangle<float> box(centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius);
    g.drawText(formatValue(value), box, juce::Justification::centred, false);
}

} // namespace qv::uicore
