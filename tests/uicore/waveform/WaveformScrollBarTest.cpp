/*
 * Drives the scroll bar with simulated mouse input and checks its window, a pair of fractions from
 * 0 to 1, along with the ranges it reports. The fixture's bar is 400 px wide, so x / 400 turns a
 * mouse position into a fraction. Mouse changes reach `reports` through the callback, while
 * setVisibleRange moves the window without a report; tests use it to set a start position. The
 * last test paints the bar and probes the colours where selection and window overlap.
 */
#include "uicore/waveform/WaveformScrollBar.h"

#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using qv::test::sameColour;

using qv::uicore::WaveformScrollBar;
using BarHover = WaveformScrollBar::Hover;
using Range = std::pair<float, float>;

// A 400 px bar recording every reported window.
class WaveformScrollBarFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar.setBounds(0, 0, 400, 30);
        bar.onRangeChanged = [this](float a, float b) { reports.emplace_back(a, b); };
    }

    Range window() const { return {bar.getWindowStart(), bar.getWindowEnd()}; }

    WaveformScrollBar bar;
    // Declared after `bar`, because members are built in this order and the driver needs the bar
    // to exist.
    qv::test::MouseDriver mouse{bar};
    std::vector<Range> reports;
};

TEST_F(WaveformScrollBarFixture, PressGrabsEdgeOrWindowWithoutReporting)
{
    struct Case
    {
        float x;
        BarHover grabbed;
    };
    // The window spans 100 to 200 px. The start edge is caught from either side, at 96 and at 103,
    // and the end edge even from just outside, at 204.
    for (const auto& c : {Case{103.0f, BarHover::startEdge}, Case{96.0f, BarHover::startEdge},
                          Case{204.0f, BarHover::endEdge}, Case{150.0f, BarHover::inside}})
    {
        bar.setVisibleRange(0.25f, 0.5f);
        mouse.press(c.x, 15.0f);
        EXPECT_EQ(bar.getHover(), c.grabbed) << "press at " << c.x;
        mouse.release(c.x, 15.0f);
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(window(), Range(0.25f, 0.5f));
}

TEST_F(WaveformScrollBarFixture, PressBesideTheWindowCentresItThereAndKeepsDragging)
{
    bar.setVisibleRange(0.25f, 0.5f);
    // x = 300 is 0.75, and the window keeps its length of 0.25, so it becomes 0.625 to 0.875. That
    // move is reported at once, before any drag.
    mouse.press(300.0f, 15.0f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].first, 0.625f, 1e-6f);
    EXPECT_NEAR(reports[0].second, 0.875f, 1e-6f);
    EXPECT_EQ(bar.getHover(), BarHover::inside);

    // The 99 px move would carry the end to about 1.12. The window stops at 1 and keeps its length
    // instead of shrinking.
    mouse.drag(399.0f, 15.0f);
    EXPECT_NEAR(bar.getWindowStart(), 0.75f, 1e-6f) << "clamped at the end";
    EXPECT_NEAR(bar.getWindowEnd(), 1.0f, 1e-6f);
    mouse.release(399.0f, 15.0f);
    EXPECT_EQ(reports.size(), 2u) << "nothing reported on release";
}

TEST_F(WaveformScrollBarFixture, EdgesStopShortOfEachOther)
{
    bar.setVisibleRange(0.25f, 0.5f);
    // The first number is y, followed by the x positions, starting with the press. The start edge
    // is pulled past the end at 200 px and must stop one minimum window before it, leaving the end
    // where it was.
    mouse.dragAlong(15.0f, {100.0f, 300.0f});
    EXPECT_NEAR(bar.getWindowStart(), 0.5f - WaveformScrollBar::minimumWindow, 1e-6f);
    EXPECT_NEAR(bar.getWindowEnd(), 0.5f, 1e-6f);

    bar.setVisibleRange(0.25f, 0.5f);
    mouse.dragAlong(15.0f, {200.0f, 10.0f});
    EXPECT_NEAR(bar.getWindowStart(), 0.25f, 1e-6f);
    EXPECT_NEAR(bar.getWindowEnd(), 0.25f + WaveformScrollBar::minimumWindow, 1e-6f);
}

TEST_F(WaveformScrollBarFixture, FullWindowRubberBandsANewRange)
{
    // A new bar shows everything, so there is nothing to scroll and the drag marks out a range
    // instead. The press at 100 px fixes 0.25, and moving left to 60 gives 0.15, reported in
    // ascending order. The press itself reports nothing, hence two reports.
    mouse.dragAlong(15.0f, {100.0f, 80.0f, 60.0f});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports.back().first, 0.15f, 1e-6f);
    EXPECT_NEAR(reports.back().second, 0.25f, 1e-6f);
}

TEST_F(WaveformScrollBarFixture, ClickOnAFullWindowChangesNothing)
{
    mouse.click(100.0f, 15.0f);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(window(), Range(0.0f, 1.0f));
}

TEST_F(WaveformScrollBarFixture, TinyRubberBandBecomesTheShortestWindow)
{
    // 0.2 px is a span of 0.0005, below the minimum, so the window is widened to the right of the
    // press.
    mouse.dragAlong(15.0f, {200.0f, 200.2f});
    EXPECT_NEAR(bar.getWindowStart(), 0.5f, 1e-6f);
    EXPECT_NEAR(bar.getWindowEnd(), 0.5f + WaveformScrollBar::minimumWindow, 1e-6f);
}

TEST_F(WaveformScrollBarFixture, SetVisibleRangeClampsSilently)
{
    struct Case
    {
        float a, b, start, end;
    };
    // The shortest window is 0.002. An empty range at 0.9 grows to the right, while one too close
    // to 1 grows to the left, giving 0.998 to 1. Swapped limits are put in order, and limits
    // outside 0 to 1 are clamped first.
    for (const auto& c : {Case{0.9f, 0.9f, 0.9f, 0.902f}, Case{0.999f, 1.0f, 0.998f, 1.0f},
                          Case{0.7f, 0.2f, 0.2f, 0.7f}, Case{-1.0f, 2.0f, 0.0f, 1.0f}, Case{1.5f, 1.2f, 0.998f, 1.0f}})
    {
        bar.setVisibleRange(c.a, c.b);
        EXPECT_NEAR(bar.getWindowStart(), c.start, 1e-6f) << c.a << ".." << c.b;
        EXPECT_NEAR(bar.getWindowEnd(), c.end, 1e-6f) << c.a << ".." << c.b;
        // Checked without tolerance, so rounding may not push the end above 1.
        EXPECT_LE(bar.getWindowEnd(), 1.0f);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(WaveformScrollBarFixture, HoverSurvivesLeavingDuringADragAndFollowsTheRelease)
{
    bar.setVisibleRange(0.25f, 0.5f);
    mouse.press(150.0f, 15.0f);
    mouse.exit();
    EXPECT_EQ(bar.getHover(), BarHover::inside);
    // While the button is down the hover stays with the grabbed part. On release it follows the
    // pointer, and 350 px is outside the window, which still spans 100 to 200.
    mouse.release(350.0f, 15.0f);
    EXPECT_EQ(bar.getHover(), BarHover::none);
    mouse.move(101.0f, 15.0f);
    EXPECT_EQ(bar.getHover(), BarHover::startEdge);
    mouse.exit();
    EXPECT_EQ(bar.getHover(), BarHover::none);
}

TEST_F(WaveformScrollBarFixture, PaintsSelectionMarkAndWindowShade)
{
    // The limits are given in reverse and must be stored in ascending order.
    bar.setSelection(0.7f, 0.2f);
    EXPECT_EQ(bar.getSelectionStart(), 0.2f);
    EXPECT_EQ(bar.getSelectionEnd(), 0.7f);
    bar.setVisibleRange(0.5f, 0.9f);
    const auto background = bar.findColour(WaveformScrollBar::backgroundColourId);
    const auto marked = background.overlaidWith(bar.findColour(WaveformScrollBar::selectionColourId).withAlpha(0.3f));
    const auto shade = bar.findColour(WaveformScrollBar::windowColourId).withAlpha(0.22f);

    const auto image = qv::test::paintComponent(bar);
    // The selection covers 80 to 280 px and the window 200 to 360. The probes hit neither at 40,
    // the selection at 150, both at 250 and the window at 330. Where both overlap, the shade lies
    // on top of the mark, and the order matters for the blended colour.
    EXPECT_PRED2(sameColour, image.getPixelAt(40, 15), background);
    EXPECT_PRED2(sameColour, image.getPixelAt(150, 15), marked);
    EXPECT_PRED2(sameColour, image.getPixelAt(250, 15), marked.overlaidWith(shade));
    EXPECT_PRED2(sameColour, image.getPixelAt(330, 15), background.overlaidWith(shade));
    EXPECT_PRED2(sameColour, image.getPixelAt(0, 15), bar.findColour(WaveformScrollBar::outlineColourId));

    // An empty selection leaves no mark, so x = 150, marked before, shows the plain background.
    bar.setSelection(0.4f, 0.4f);
    const auto unmarked = qv::test::paintComponent(bar);
    EXPECT_PRED2(sameColour, unmarked.getPixelAt(150, 15), background);
}
} // namespace
