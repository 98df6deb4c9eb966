#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>

namespace qv::uicore
{

/** Draws a rotary knob: a round body, a pointer over the outer 45% of the radius and the value
    with its unit in the middle. Sets no colours of its own: body, outline, pointer and text come
    from the slider's rotary fill, rotary outline, thumb and text-box text colours. Subclasses may
    replace any of the three drawing steps. Installed by RotarySlider. */
class RotarySliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** `precision` is the number of decimals of the value text; a non-empty `unitSuffix` is
        appended after one space ("-12 dB"). */
    RotarySliderLookAndFeel(std::int64_t precision, std::string unitSuffix);

    /** Works out the knob's geometry and colours, then draws body, pointer and value in turn. */
    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Fills the body circle and outlines it 1 px wide. */
    virtual void drawKnobBody(juce::Graphics& g);

    /** Draws the pointer from 55% of the radius to the rim, 1.4 px wide. */
    virtual void drawKnobPointer(juce::Graphics& g);

    /** Draws the value text, 11 px high, centred on the knob. */
    virtual void drawKnobValue(juce::Graphics& g);

    /** The value text: the value with `precision` decimals and the unit after one space. */
    juce::String formatValue(float value) const;

    /** Knob radius of the last drawing (min(width / 2, height / 2) - 4, integer halves). */
    float getRadius() const noexcept { return radius; }

    /** Knob centre of the last drawing. */
    juce::Point<float> getCentre() const noexcept { return {centreX, centreY}; }

    /** Pointer angle of the last drawing, in radians, 0 pointing up and growing clockwise. */
    float getPointerAngle() const noexcept { return pointerAngle; }

protected:
    std::int64_t precision;
    std::string unitSuffix;
    float radius = 0.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    float pointerAngle = 0.0f;
    float value = 0.0f;
    juce::Colour fillColour;
    juce::Colour outlineColour;
    juce::Colour pointerColour;
    juce::Colour textColour;
};

} // namespace qv::uicore
