#include "editor/panels/keys/KeyRangeStripComponent.h"
#include "editor/panels/keys/KeyRangeArrowButton.h"
#include "editor/panels/keys/KeySlotMapComponent.h"

#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// The key strip's own components, without presenters: layout, hit rule, painting and focus.
namespace
{
using qv::orvela::KeyRangeArrowButton;
using qv::orvela::KeyRangeStripComponent;
using qv::orvela::KeySlotMapComponent;
using qv::orvela::core::KeyRange;
using Rect = juce::Rectangle<int>;

TEST(KeyRangeStripComponent, LaysOutArrowsOverviewAndReadoutAtAnySize)
{
    struct Case
    {
        int w, h;
        Rect previous, next, slotMap, readout;
    };
    const Case cases[] = {
        // The editor's strip.
        {948, 17, {0, 0, 22, 17}, {926, 0, 22, 17}, {28, 0, 892, 17}, {814, 0, 102, 17}},
        // An overview narrower than the readout: the readout shrinks with it.
        {100, 17, {0, 0, 22, 17}, {78, 0, 22, 17}, {28, 0, 44, 17}, {32, 0, 36, 17}},
        // Too narrow for both arrows: the next arrow takes what is left, the overview nothing.
        {30, 17, {0, 0, 22, 17}, {22, 0, 8, 17}, {28, 0, 0, 17}, {32, 0, 0, 17}},
        {10, 5, {0, 0, 10, 5}, {10, 0, 0, 5}, {16, 0, 0, 5}, {20, 0, 0, 5}},
        {0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {6, 0, 0, 0}, {10, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        KeyRangeStripComponent strip;
        strip.setSize(1, 1); // a first size, so that every case below is a change and lays out
        strip.setSize(c.w, c.h);
        EXPECT_EQ(strip.getPreviousButton().getBounds(), c.previous) << c.w << " x " << c.h;
        EXPECT_EQ(strip.getNextButton().getBounds(), c.next) << c.w << " x " << c.h;
        EXPECT_EQ(strip.getSlotMap().getBounds(), c.slotMap) << c.w << " x " << c.h;
        EXPECT_EQ(strip.getReadout().getBounds(), c.readout) << c.w << " x " << c.h;
    }
}

TEST(KeyRangeStripComponent, ChildrenCarryNamesTooltipsAndTheReadoutStyle)
{
    KeyRangeStripComponent strip;
    auto& readout = strip.getReadout();

    EXPECT_EQ(strip.getPreviousButton().getName(), "keyRangePrevious");
    EXPECT_EQ(strip.getPreviousButton().getDirection(), 0);
    EXPECT_EQ(strip.getNextButton().getName(), "keyRangeNext");
    EXPECT_EQ(strip.getNextButton().getDirection(), 1);
    EXPECT_EQ(readout.getName(), "keyRangeReadout");
    EXPECT_TRUE(readout.getText().isEmpty());

    EXPECT_EQ(strip.getPreviousButton().getTooltip(), "Move the keys shown one octave down.");
    EXPECT_EQ(strip.getNextButton().getTooltip(), "Move the keys shown one octave up.");
    EXPECT_EQ(strip.getSlotMap().getTooltip(),
              "All 128 keys: a tick marks a key a gesture sits on, the lit band the "
              "keys on show below. Drag to move that band.");
    EXPECT_EQ(readout.getTooltip(), "The range of keys currently on show.");

    EXPECT_EQ(readout.getJustificationType(), juce::Justification(juce::Justification::centredRight));
    EXPECT_EQ(readout.findColour(juce::Label::textColourId), juce::Colour(0xFF525C68));
    EXPECT_FLOAT_EQ(readout.getFont().getHeight(), 10.0f);

    // Every child shows, and the readout lies above the overview.
    for (auto* child : strip.getChildren())
        EXPECT_TRUE(child->isVisible()) << child->getName();
    EXPECT_GT(strip.getIndexOfChildComponent(&readout), strip.getIndexOfChildComponent(&strip.getSlotMap()));
}

TEST(KeyRangeStripComponent, PressesOverTheReadoutReachTheOverview)
{
    KeyRangeStripComponent strip;
    strip.setSize(948, 17);
    strip.setVisible(true);
    const auto overReadout = strip.getReadout().getBounds().getCentre();

    EXPECT_EQ(strip.getComponentAt(overReadout), &strip.getSlotMap());
}

// In a plug-in the computer keyboard belongs to the host: a click anywhere on the strip must not
// move the focus (a focused framework button would take Return and Space).
TEST(KeyRangeStripComponent, NothingOnTheStripTakesTheKeyboardFocus)
{
    KeyRangeStripComponent strip;
    std::vector<juce::Component*> parts{&strip};
    for (auto* child : strip.getChildren())
        parts.push_back(child);
    for (auto* part : parts)
    {
        EXPECT_FALSE(part->getWantsKeyboardFocus()) << part->getName();
        // Nor may a click hand the focus on to some parent that wants it.
        EXPECT_FALSE(part->getMouseClickGrabsKeyboardFocus()) << part->getName();
    }
}

// ---- KeySlotMapComponent -----------------------------------------------------------------------

TEST(KeySlotMapComponent, PressesAndEveryDragStepReportTheKeyUnderThePointerUnclamped)
{
    struct Case
    {
        int width;
        float x;
        int key;
    };
    const Case cases[] = {
        {892, 0.0f, 0},     {892, 891.0f, 127}, // 891 / 6.96875 = 127.86
        {892, 446.0f, 64},                      // the middle
        {892, -6.0f, 0},                        // less than one slot to the left still truncates to 0
        {892, -7.0f, -1},                       // more than one slot to the left
        {892, 900.0f, 129},                     // beyond the right end
        {128, 64.0f, 64},   {0, 50.0f, 0},      // no width: always key 0
    };
    for (const auto& c : cases)
    {
        KeySlotMapComponent map;
        map.setSize(c.width, 17);
        std::vector<int> picked;
        map.onKeyPicked = [&picked](int key) { picked.push_back(key); };
        qv::test::MouseDriver mouse(map);

        mouse.press(c.x, 8.0f);
        mouse.drag(c.x, 8.0f); // the same spot again still reports
        mouse.release(c.x, 8.0f);
        EXPECT_EQ(picked, (std::vector<int>{c.key, c.key})) << "width " << c.width << " at " << c.x;
    }
}

TEST(KeySlotMapComponent, PressesWithoutACallbackOrAfterItWasClearedDoNothing)
{
    KeySlotMapComponent map;
    map.setSize(892, 17);
    qv::test::MouseDriver mouse(map);
    mouse.press(10.0f, 8.0f); // nothing bound yet

    int calls = 0;
    map.onKeyPicked = [&map, &calls](int)
    {
        ++calls;
        map.onKeyPicked = nullptr; // a listener may unbind from inside its call
    };
    mouse.drag(20.0f, 8.0f);
    mouse.drag(30.0f, 8.0f);
    EXPECT_EQ(calls, 1);
}

// 257 x 21 px: key slots exactly 2 px wide (256 / 128), so ticks and band edges fall on known pixels.
class KeySlotMapPainting : public ::testing::Test
{
protected:
    void SetUp() override { map.setSize(257, 21); }

    juce::Colour pixelAt(int x, int y = 10) { return qv::test::paintComponent(map).getPixelAt(x, y); }

    static juce::Colour background() { return juce::Colour(0xFF0D1118); }
    static juce::Colour tick() { return juce::Colour(0xFF7EC8FF); }
    static juce::Colour inBand(juce::Colour below) { return below.overlaidWith(juce::Colour(0x403A6AD8)); }

    KeySlotMapComponent map;
};

TEST_F(KeySlotMapPainting, DrawsTicksTheLitBandAndTheBackground)
{
    map.setShownRange(KeyRange{40, 87});  // band over x 80.5 .. 176.5
    map.setTickedKeys({10, 60, 60, 100}); // ticks at x = (k + 0.5) * 2 + 0.5
    const auto image = qv::test::paintComponent(map);

    struct Probe
    {
        int x;
        juce::Colour expected;
        const char* what;
    };
    const Probe probes[] = {
        {21, tick(), "tick on key 10"},
        {24, background(), "between ticks"},
        {121, inBand(tick()), "two ticks on key 60, under the band"},
        {100, inBand(background()), "inside the band"},
        {201, tick(), "tick on key 100"},
        {230, background(), "right of the band"},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(p.x, 10), p.expected, 3))
            << p.what << ": " << image.getPixelAt(p.x, 10).toDisplayString(true) << " at x " << p.x;

    // The band's outline runs along its left edge, straddling pixels 80 and 81.
    EXPECT_GT(image.getPixelAt(81, 10).getBlue(), inBand(background()).getBlue() + 40);
}

TEST_F(KeySlotMapPainting, WithoutGesturesOnlyTheBandAndTheBorderRemain)
{
    map.setShownRange(KeyRange{0, 47});
    map.setTickedKeys({100});
    map.setTickedKeys({});

    EXPECT_TRUE(qv::test::coloursNear(pixelAt(201), background(), 3));
    EXPECT_TRUE(qv::test::coloursNear(pixelAt(40), inBand(background()), 3));
    EXPECT_FALSE(qv::test::coloursNear(pixelAt(128, 0), background(), 3)) << "no border along the top";
}

// ---- KeyRangeArrowButton -----------------------------------------------------------------------

TEST(KeyRangeArrowButton, PaintsItsBoxAndTriangleByStateAndDirection)
{
    const juce::Colour box{0xFF141821}, boxDown{0xFF182338};
    const juce::Colour outline{0xFF2E3949}, outlineLit{0xFF3A6AD8};
    const juce::Colour arrow{0xD975818F}, arrowLit{0xFFCCD4DE};
    struct Case
    {
        int direction;
        juce::Button::ButtonState state;
        juce::Colour fill, edge, triangle;
    };
    const Case cases[] = {
        {1, juce::Button::buttonNormal, box, outline, box.overlaidWith(arrow)},
        {0, juce::Button::buttonNormal, box, outline, box.overlaidWith(arrow)},
        {1, juce::Button::buttonOver, box, outlineLit, arrowLit},
        {0, juce::Button::buttonDown, boxDown, outlineLit, arrowLit},
    };
    for (const auto& c : cases)
    {
        KeyRangeArrowButton button("arrow", c.direction);
        button.setSize(22, 17); // box 21 x 16; triangle about x 8 .. 14, y 4.3 .. 12.7
        button.setState(c.state);
        const auto image = qv::test::paintComponent(button);
        // Inside the triangle near its base, and level with it but beside its tip.
        const int insideX = c.direction == 1 ? 9 : 12;
        const int besideTipX = c.direction == 1 ? 13 : 8;

        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(insideX, 8), c.triangle, 3))
            << "triangle, direction " << c.direction << " state " << c.state;
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(besideTipX, 5), c.fill, 3))
            << "box beside the tip, direction " << c.direction << " state " << c.state;
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(3, 8), c.fill, 3)) << "box, state " << c.state;
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(11, 0), c.edge, 6)) << "outline, state " << c.state;
    }
}

TEST(KeyRangeArrowButton, TheTriangleScalesWithTheHeight)
{
    KeyRangeArrowButton button("arrow", 1);
    button.setSize(22, 41); // box 21 x 40: base at x 3.4 from y 10.1 to 30.9, tip at (18.6, 20.5)
    const auto image = qv::test::paintComponent(button);
    const juce::Colour triangle = juce::Colour(0xFF141821).overlaidWith(juce::Colour(0xD975818F));

    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(5, 20), triangle, 3)) << "near the base";
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(5, 14), triangle, 3)) << "towards the base's upper end";
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(5, 7), juce::Colour(0xFF141821), 3)) << "above the base";
}
} // namespace
