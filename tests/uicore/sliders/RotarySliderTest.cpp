/*
 * Checks a rotary knob by painting it off screen, probing single pixels, and driving it with
 * simulated mouse input. The fixture gives its tests a 60 by 60 knob at 50 on a range of 0 to 100.
 * Radius, centre and pointer angle are read from the knob's look-and-feel after a paint, so a test
 * that changes size or value paints again before it compares. The value text is tested on the
 * look-and-feel alone, without a knob.
 */
#include "uicore/sliders/RotarySlider.h"

#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Knob = qv::uicore::RotarySlider<qv::uicore::RotarySliderLookAndFeel>;

// A knob on a black body with a red pointer and transparent text, so probes see only the pointer.
class RotarySliderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        knob.setRange(0.0, 100.0);
        knob.setValue(50.0, juce::dontSendNotification);
        knob.setBounds(0, 0, 60, 60);
        knob.setColour(juce::Slider::rotarySliderFillColourId, juce::Colours::black);
        knob.setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
        knob.setColour(juce::Slider::thumbColourId, juce::Colours::red);
        knob.setColour(juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack);
    }

    // The pixel at 80% of the radius in the direction of the pointer at `angle`.
    juce::Colour pixelAlong(const juce::Image& image, float angle) const
    {
        // Rotary angles run clockwise from twelve o'clock, while cos and sin start at three
        // o'clock, hence the quarter turn. Centre 30 and radius 26 are fixed here, so the probe
        // fits the 60 by 60 bounds and no other size. An angle of 2 pi gives y = 30 - 20.8 - 0.5 =
        // 8.7, which is row 9, near the top; the 0.5 turns a position into the index of the pixel
        // centred there.
        const float a = angle - juce::MathConstants<float>::halfPi;
        return image.getPixelAt(juce::roundToInt(30.0f + std::cos(a) * 0.8f * 26.0f - 0.5f),
                                juce::roundToInt(30.0f + std::sin(a) * 0.8f * 26.0f - 0.5f));
    }

    Knob knob{"gain", 0, "dB"};
};

TEST_F(RotarySliderFixture, IsARotaryKnobWithoutTextBox)
{
    EXPECT_EQ(knob.getSliderStyle(), juce::Slider::Rotary);
    EXPECT_EQ(knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ(knob.getName(), "gain");
    EXPECT_EQ(&knob.getLookAndFeel(), &knob.getKnobLookAndFeel());
}

TEST_F(RotarySliderFixture, GeometryUsesIntegerHalvesOfTheBounds)
{
    qv::test::paintComponent(knob);
    EXPECT_EQ(knob.getKnobLookAndFeel().getRadius(), 26.0f);
    EXPECT_EQ(knob.getKnobLookAndFeel().getCentre(), juce::Point<float>(30.0f, 30.0f));

    // An odd width separates the two roundings: the shorter side gives 40 / 2 - 4 = 16 for the
    // radius, while the centre keeps its half pixel at 30.5.
    knob.setSize(61, 40);
    qv::test::paintComponent(knob);
    EXPECT_EQ(knob.getKnobLookAndFeel().getRadius(), 16.0f);
    EXPECT_EQ(knob.getKnobLookAndFeel().getCentre(), juce::Point<float>(30.5f, 20.0f));
}

// The framework's default rotary range runs from 1.2 pi (down left) to 2.8 pi (down right).
TEST_F(RotarySliderFixture, PointerSweepsFromDownLeftToDownRight)
{
    const float pi = juce::MathConstants<float>::pi;
    knob.setValue(0.0, juce::dontSendNotification);
    const auto atMinimum = qv::test::paintComponent(knob);
    EXPECT_FLOAT_EQ(knob.getKnobLookAndFeel().getPointerAngle(), 1.2f * pi);
    EXPECT_PRED3(qv::test::coloursNear, pixelAlong(atMinimum, 1.2f * pi), juce::Colours::red, 100);
    EXPECT_PRED3(qv::test::coloursNear, pixelAlong(atMinimum, 2.8f * pi), juce::Colours::black, 30);

    knob.setValue(100.0, juce::dontSendNotification);
    const auto atMaximum = qv::test::paintComponent(knob);
    EXPECT_PRED3(qv::test::coloursNear, pixelAlong(atMaximum, 2.8f * pi), juce::Colours::red, 100);

    // Half of the 1.6 pi sweep added to 1.2 pi is 2.0 pi, straight up. The new thumb colour must
    // show at the next paint.
    knob.setValue(50.0, juce::dontSendNotification);
    knob.setColour(juce::Slider::thumbColourId, juce::Colours::lime);
    const auto recoloured = qv::test::paintComponent(knob);
    EXPECT_PRED3(qv::test::coloursNear, pixelAlong(recoloured, 2.0f * pi), juce::Colours::lime, 100) << "points up";
}

// Negative values round to the nearest step, so -3.6 at precision 0 reads -4. An empty unit also
// drops the space before it, and 7 at precision 2 keeps its trailing zeros.
TEST(RotarySliderLookAndFeel, FormatsValueWithPrecisionAndUnit)
{
    struct Case
    {
        std::int64_t precision;
        const char* unit;
        float value;
        const char* text;
    };
    for (const auto& c : {Case{0, "dB", -3.6f, "-4 dB"}, Case{0, "", -3.6f, "-4"}, Case{1, "dB", -12.5f, "-12.5 dB"},
                          Case{2, "%", 7.0f, "7.00 %"}, Case{0, "Hz", 0.4f, "0 Hz"}})
    {
        const qv::uicore::RotarySliderLookAndFeel lookAndFeel(c.precision, c.unit);
        EXPECT_EQ(lookAndFeel.formatValue(c.value), c.text);
    }
}

TEST_F(RotarySliderFixture, CircularDragFollowsTheMouseAroundTheKnob)
{
    qv::test::MouseDriver mouse(knob);
    mouse.press(30.0f, 5.0f); // straight up: the middle of the range
    // This point lies about 48 degrees clockwise of the top. The sweep is 288 degrees for 100
    // units, so the value should land near 67, and the limit of 55 leaves ample room.
    mouse.drag(52.0f, 10.0f); // clockwise
    const double afterClockwise = knob.getValue();
    EXPECT_GT(afterClockwise, 55.0);
    mouse.drag(8.0f, 10.0f); // back past the top, anticlockwise
    EXPECT_LT(knob.getValue(), 45.0);
    mouse.release(8.0f, 10.0f);
    EXPECT_GE(knob.getValue(), 0.0);
}

TEST_F(RotarySliderFixture, WheelStepsTheValueUpAndDown)
{
    // An interval of 1 replaces the continuous range of the fixture, so the last check can tell
    // snapped values from unsnapped ones.
    knob.setRange(0.0, 100.0, 1.0);
    qv::test::MouseDriver mouse(knob);
    mouse.wheel(30.0f, 30.0f, 0.25f);
    const double up = knob.getValue();
    EXPECT_GT(up, 50.0);
    mouse.wheel(30.0f, 30.0f, -0.25f);
    mouse.wheel(30.0f, 30.0f, -0.25f);
    EXPECT_LT(knob.getValue(), up);
    EXPECT_EQ(knob.getValue(), std::round(knob.getValue())) << "wheel steps keep to the interval";
}
} // namespace
