#include "editor/views/gesture_editor/stereo_width/StereoWidthComponent.h"

#include "tests/editor/views/gesture_editor/CurveEditorTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

// The stereo-width curve editor on its own: the mirrored traces, which trace a press takes, the
// rules it shares with the motion editor, when an edit is reported, and what it paints. The
// views are 212 by 126 px: the plot is (6, 6, 200, 100) with the 14 px time axis below, the
// centre line at y = 56, and node (t, v) sits at (6 + 200 t, 56 - 50 v) on the upper trace and
// at (6 + 200 t, 56 + 50 v) on the mirror trace.
namespace
{
using qv::orvela::StereoWidthComponent;
using qv::orvela::test::CurveMouse;
using qv::orvela::test::EditRecorder;
using qv::orvela::test::expectCurveNodes;
using Nodes = std::vector<juce::Point<float>>;
using Trace = StereoWidthComponent::Trace;

constexpr float kWidthNaN = std::numeric_limits<float>::quiet_NaN();

juce::Point<float> upper(float t, float v)
{
    return {6.0f + 200.0f * t, 56.0f - 50.0f * v};
}

juce::Point<float> mirror(float t, float v)
{
    return {6.0f + 200.0f * t, 56.0f + 50.0f * v};
}

class StereoWidthEditing : public ::testing::Test
{
protected:
    StereoWidthEditing() { view.setSize(212, 126); }

    StereoWidthComponent view;
    EditRecorder edits{view};
    CurveMouse mouse{view};
};

TEST(StereoWidthComponent, SetNodesKeepsWidthsWithinMinusOneToOneFromTimeZeroToOne)
{
    struct Case
    {
        const char* what;
        Nodes given;
        Nodes shown;
    };
    const Case cases[] = {
        {"none", {}, {{0, 0}, {1, 0}}},
        {"one node", {{0.5f, 0.5f}}, {{0, 0}, {1, 0}}},
        {"clamped, sorted, ends at 0 and 1",
         {{0.9f, 2.0f}, {0.2f, -3.0f}, {0.5f, -0.5f}},
         {{0, -1}, {0.5f, -0.5f}, {1, 1}}},
        {"not a number, taken as 0", {{0.0f, kWidthNaN}, {kWidthNaN, 0.5f}}, {{0, 0}, {1, 0.5f}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StereoWidthComponent view;
        EditRecorder edits(view);
        view.setNodes(c.given);
        expectCurveNodes(view.getNodes(), c.shown);
        EXPECT_EQ(edits.count(), 0u);
    }
    EXPECT_EQ(StereoWidthComponent().getNodes(), (Nodes{{0, 0}, {1, 0}}));
}

// The same bound as the motion editor's: a click on empty space of a full curve, on either
// trace, adds nothing and reports nothing.
TEST_F(StereoWidthEditing, AFullCurveTakesNoFurtherNode)
{
    const Nodes full = qv::orvela::test::fullCurve(0.0f);
    view.setNodes(full);
    mouse.click(107, 20);
    mouse.click(107, 100);
    EXPECT_EQ(view.getNodes(), full);
    EXPECT_EQ(edits.count(), 0u);
}

TEST_F(StereoWidthEditing, DrawsEveryNodeOnTwoTracesMirroredAboutTheCentreLine)
{
    EXPECT_EQ(view.pixelOf({0.5f, 0.5f}, Trace::upper), upper(0.5f, 0.5f));
    EXPECT_EQ(view.pixelOf({0.5f, 0.5f}, Trace::mirror), mirror(0.5f, 0.5f));
    // A negative width crosses the traces over.
    EXPECT_EQ(view.pixelOf({0.25f, -0.4f}, Trace::upper), juce::Point<float>(56, 76));
    EXPECT_EQ(view.pixelOf({0.25f, -0.4f}, Trace::mirror), juce::Point<float>(56, 36));
}

TEST_F(StereoWidthEditing, APressOnEmptySpaceAddsANodeOnTheTraceItLandsOn)
{
    struct Case
    {
        const char* what;
        juce::Point<float> press, dragTo;
        float width, draggedWidth;
    };
    const Case cases[] = {
        // Above the line the press lands on the upper trace; below it on the mirror trace, so the
        // width is the distance from the line either way, and a drag away from it widens.
        {"above the centre line", {106, 31}, {106, 21}, 0.5f, 0.7f},
        {"below the centre line", {106, 81}, {106, 91}, 0.5f, 0.7f},
        {"on the centre line", {106, 56}, {106, 46}, 0.0f, 0.2f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        view.setNodes({});
        edits.reported.clear();
        mouse.click(c.press.x, c.press.y);
        expectCurveNodes(view.getNodes(), {{0, 0}, {0.5f, c.width}, {1, 0}});
        EXPECT_EQ(edits.count(), 1u);

        view.setNodes({});
        mouse.dragFromTo(c.press, c.dragTo);
        expectCurveNodes(view.getNodes(), {{0, 0}, {0.5f, c.draggedWidth}, {1, 0}});
    }
}

TEST_F(StereoWidthEditing, DraggingAMirrorPointUpPastTheCentreLineMakesTheWidthNegative)
{
    view.setNodes({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}});
    mouse.dragFromTo(mirror(0.5f, 0.5f), {106, 41});
    expectCurveNodes(view.getNodes(), {{0, 0}, {0.5f, -0.3f}, {1, 0}});
    EXPECT_GT(view.pixelOf(view.getNodes()[1], Trace::upper).y, 56.0f); // the traces have crossed
}

TEST_F(StereoWidthEditing, OnAFlatCurveAPressOnANodeTakesTheUpperTrace)
{
    mouse.dragFromTo(upper(0, 0), {6, 36});
    expectCurveNodes(view.getNodes(), {{0, 0.4f}, {1, 0}});
}

TEST_F(StereoWidthEditing, DragsFollowTheMotionEditorsRules)
{
    view.setNodes({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}});
    mouse.dragFromTo(upper(0.5f, 0.5f), {300, -100}); // past the next node, above the plot
    mouse.dragFromTo(upper(1, 0), {100, 81});         // the last node keeps its time
    expectCurveNodes(view.getNodes(), {{0, 0}, {0.999f, 1.0f}, {1, -0.5f}});
}

TEST_F(StereoWidthEditing, ShiftClickRemovesAnInnerNodeAndCentresAnEndNode)
{
    struct Case
    {
        const char* what;
        juce::Point<float> at;
        Nodes after;
        bool reported;
    };
    const Nodes start{{0.0f, 0.4f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
    const Case cases[] = {
        {"inner node, upper trace", upper(0.5f, 0.5f), {{0, 0.4f}, {1, 0}}, true},
        {"inner node, mirror trace", mirror(0.5f, 0.5f), {{0, 0.4f}, {1, 0}}, true},
        {"first node", mirror(0, 0.4f), {{0, 0}, {0.5f, 0.5f}, {1, 0}}, true},
        // Already centred: nothing changes, so nothing is reported.
        {"last node at width 0", upper(1, 0), start, false},
        {"empty space", {60, 100}, start, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        view.setNodes(start);
        edits.reported.clear();
        mouse.press(c.at.x, c.at.y, true);
        mouse.drag(c.at.x + 20, c.at.y + 20); // Shift never starts a drag
        mouse.release(c.at.x + 20, c.at.y + 20);
        expectCurveNodes(view.getNodes(), c.after);
        EXPECT_EQ(edits.count(), c.reported ? 1u : 0u);
    }
}

TEST_F(StereoWidthEditing, AnEditIsReportedOnceWhenItEndsAndNeverForAnUnmovedPress)
{
    view.setNodes({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}});
    mouse.click(106, 31);
    mouse.click(106, 81);
    EXPECT_EQ(edits.count(), 0u);

    mouse.press(106, 81);
    for (int step = 1; step <= 100; ++step)
        mouse.drag(106.0f, 81.0f + 0.1f * static_cast<float>(step));
    EXPECT_EQ(edits.count(), 0u);
    mouse.release(106, 91);
    ASSERT_EQ(edits.count(), 1u);
    expectCurveNodes(edits.reported.back(), {{0, 0}, {0.5f, 0.7f}, {1, 0}});

    mouse.press(106, 91);
    mouse.drag(106, 101);
    view.setEditable(false);
    EXPECT_FALSE(view.isDragging());
    ASSERT_EQ(edits.count(), 2u);
    expectCurveNodes(edits.reported.back(), {{0, 0}, {0.5f, 0.9f}, {1, 0}});
    mouse.release(106, 101);
    mouse.click(60, 100);
    EXPECT_EQ(edits.count(), 2u);
}

TEST(StereoWidthComponent, AViewTooLowForAPlotGivesWidthZeroForEveryPress)
{
    StereoWidthComponent view;
    view.setSize(212, 26);
    CurveMouse mouse(view);
    mouse.click(106, 20);
    mouse.click(56, 1);
    expectCurveNodes(view.getNodes(), {{0, 0}, {0.25f, 0}, {0.5f, 0}, {1, 0}});
}

TEST(StereoWidthComponent, TheAxisDurationIsNeverNegative)
{
    StereoWidthComponent view;
    for (const auto& [given, shown] : {std::pair{3.5f, 3.5f}, {-2.0f, 0.0f}, {kWidthNaN, 0.0f}, {0.0f, 0.0f}})
    {
        view.setDuration(given);
        EXPECT_EQ(view.getDuration(), shown) << given;
    }
}

// Painting. The view paints no background: what it leaves shows the colour below.
class StereoWidthPainting : public StereoWidthEditing
{
protected:
    juce::Image paint() { return qv::orvela::test::paintOver(view, background); }
    juce::Colour over(juce::Colour drawn) const { return qv::orvela::test::over(background, drawn); }

    const juce::Colour background{0xFF101820};
    const juce::Colour trace{0xFFE4ECF4};
    const juce::Colour accent{0xFF7EC8FF};
    const juce::Colour nodeFill{0xFF080B10};
    const juce::Colour centreLine{0xFF27303E};
};

TEST_F(StereoWidthPainting, DrawsTheTraceMirroredAboutTheCentreLine)
{
    // Width 0.51: the upper trace covers pixel row 30, the mirror trace row 81.
    view.setNodes({{0.0f, 0.51f}, {1.0f, 0.51f}});
    const auto image = paint();
    EXPECT_EQ(image.getPixelAt(56, 30), trace);
    EXPECT_EQ(image.getPixelAt(156, 81), trace);
    EXPECT_EQ(image.getPixelAt(56, 56), centreLine);
    EXPECT_EQ(image.getPixelAt(56, 45), background);
    EXPECT_EQ(image.getPixelAt(56, 70), background);
    EXPECT_EQ(image.getPixelAt(1, 1), background);
}

TEST_F(StereoWidthPainting, DrawsEachNodeAtBothPixelsInTheAccentWhileDragged)
{
    view.setNodes({{0.0f, 0.0f}, {0.5f, 0.6f}, {1.0f, 0.0f}});
    auto image = paint();
    EXPECT_EQ(image.getPixelAt(105, 25), nodeFill);
    EXPECT_EQ(image.getPixelAt(105, 85), nodeFill);

    mouse.press(106, 86);
    image = paint();
    EXPECT_EQ(image.getPixelAt(105, 25), accent);
    EXPECT_EQ(image.getPixelAt(105, 85), accent);
}

TEST_F(StereoWidthPainting, DrawsThePlayheadClampedToThePlotWhileVisible)
{
    view.setNodes({{0.0f, 0.8f}, {1.0f, 0.8f}});
    view.setPlayheadPosition(0.25f);
    EXPECT_EQ(paint().getPixelAt(55, 45), background);

    view.setPlayheadVisible(true);
    const auto playhead = over(accent.withAlpha(static_cast<juce::uint8>(128)));
    EXPECT_TRUE(qv::test::coloursNear(paint().getPixelAt(55, 45), playhead));
    view.setPlayheadPosition(2.0f);
    const auto image = paint();
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(205, 45), playhead));
    EXPECT_EQ(image.getPixelAt(55, 45), background);
}

TEST_F(StereoWidthPainting, DrawsTheWaveformBehindTheTraces)
{
    view.setNodes({{0.0f, 0.8f}, {1.0f, 0.8f}});
    view.setWaveform({{0.01f, 0.01f}}); // a 1 px line just above the centre line, row 55
    const auto wave = over(juce::Colour(0xFF3FB0D8).withAlpha(static_cast<juce::uint8>(76)));
    EXPECT_TRUE(qv::test::coloursNear(paint().getPixelAt(100, 55), wave));
    view.setWaveform({});
    EXPECT_EQ(paint().getPixelAt(100, 55), background);
}
} // namespace
