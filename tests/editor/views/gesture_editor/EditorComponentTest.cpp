#include "editor/views/gesture_editor/EditorComponent.h"

#include "editor/shell/EditorPalette.h"
#include "logic/clocks/ActivityClock.h"
#include "tests/editor/views/gesture_editor/CurveEditorTestSupport.h"
#include "tests/editor/views/gesture_editor/GestureEditorTestSupport.h"
#include "tests/editor/views/gesture_editor/RepaintRecorder.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

// The gesture editor frame over a real processor: its layout, the tabs (kept in the processor's
// UI state), the stereo-width tab of a mono gesture, the guides between the top view and the
// elevation view, one write per finished curve edit, and the transport playing the gesture
// through the editor preview player, which also locks every view.
namespace
{
using qv::orvela::EditorComponent;
using qv::orvela::core::SubEditorTab;
using qv::orvela::test::ChangeCounter;
using qv::orvela::test::CurveMouse;
using qv::orvela::test::RepaintRecorder;
using Rect = juce::Rectangle<int>;
using GestureEditorLayout = qv::orvela::test::GestureEditorTest;
using GestureEditorTabs = qv::orvela::test::GestureEditorTest;
using GestureEditorGuides = qv::orvela::test::GestureEditorTest;
using GestureEditorEditing = qv::orvela::test::GestureEditorTest;
using GestureEditorTransport = qv::orvela::test::GestureEditorTest;

TEST_F(GestureEditorLayout, StacksTopViewTabAreaAndTransportByTheEditorsSize)
{
    struct Case
    {
        int w, h;
        Rect transport, tabArea, top, curves, elevationButton, motionButton, widthButton, title;
    };
    const Case cases[] = {
        // The edit view's column: a 50 px transport, 8 px gaps, a 170 px tab area.
        {371,
         571,
         {0, 521, 371, 50},
         {0, 343, 371, 170},
         {0, 0, 371, 335},
         {0, 373, 371, 140},
         {8, 347, 22, 22},
         {34, 347, 22, 22},
         {60, 347, 22, 22},
         {92, 347, 271, 22}},
        {371,
         600,
         {0, 550, 371, 50},
         {0, 372, 371, 170},
         {0, 0, 371, 364},
         {0, 402, 371, 140},
         {8, 376, 22, 22},
         {34, 376, 22, 22},
         {60, 376, 22, 22},
         {92, 376, 271, 22}},
        // Too low for all of it: the top view goes first, then the tab area, then the transport.
        {371,
         200,
         {0, 150, 371, 50},
         {0, 0, 371, 142},
         {0, 0, 371, 0},
         {0, 30, 371, 112},
         {8, 4, 22, 22},
         {34, 4, 22, 22},
         {60, 4, 22, 22},
         {92, 4, 271, 22}},
        {371,
         58,
         {0, 8, 371, 50},
         {0, 0, 371, 0},
         {0, 0, 371, 0},
         {0, 0, 371, 0},
         {8, 4, 0, 0},
         {12, 4, 0, 0},
         {16, 4, 0, 0},
         {26, 4, 337, 0}},
        {371,
         40,
         {0, 0, 371, 40},
         {0, 0, 371, 0},
         {0, 0, 371, 0},
         {0, 0, 371, 0},
         {8, 4, 0, 0},
         {12, 4, 0, 0},
         {16, 4, 0, 0},
         {26, 4, 337, 0}},
        // Too narrow for the row: the buttons take what is left of it, the title nothing.
        {50,
         600,
         {0, 550, 50, 50},
         {0, 372, 50, 170},
         {0, 0, 50, 364},
         {0, 402, 50, 140},
         {8, 376, 22, 22},
         {34, 376, 8, 22},
         {46, 376, 0, 22},
         {56, 376, 0, 22}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        auto& e = build(c.w, c.h);
        EXPECT_EQ(e.getTransport().getBounds(), c.transport);
        EXPECT_EQ(e.getTabArea(), c.tabArea);
        EXPECT_EQ(e.getTopView().getBounds(), c.top);
        EXPECT_EQ(e.getElevationView().getBounds(), c.curves);
        EXPECT_EQ(e.getMotionView().getBounds(), c.curves);
        EXPECT_EQ(e.getStereoWidthView().getBounds(), c.curves);
        EXPECT_EQ(e.getTabButton(SubEditorTab::Elevation).getBounds(), c.elevationButton);
        EXPECT_EQ(e.getTabButton(SubEditorTab::Motion).getBounds(), c.motionButton);
        EXPECT_EQ(e.getTabButton(SubEditorTab::StereoWidth).getBounds(), c.widthButton);
        EXPECT_EQ(e.getTabTitle().getBounds(), c.title);
    }
}

TEST_F(GestureEditorLayout, TheElevationPlotLinesUpWithTheTopViewsFootprint)
{
    auto& e = build();
    const auto expectLinedUp = [&e]
    {
        const float frame = e.getTopView().getFrameWidth();
        const auto plot = e.getElevationView().getPlotArea();
        EXPECT_GT(frame, 0.0f);
        EXPECT_LT(frame, static_cast<float>(e.getWidth()));
        EXPECT_FLOAT_EQ(plot.getWidth(), frame);
        EXPECT_FLOAT_EQ(plot.getCentreX(), static_cast<float>(e.getWidth()) / 2.0f);
    };
    expectLinedUp();
    const float squareRoom = e.getTopView().getFrameWidth();
    room().getDepth().set(30.0f); // a deeper room: a narrower footprint, followed at once
    EXPECT_LT(e.getTopView().getFrameWidth(), squareRoom);
    expectLinedUp();
}

TEST_F(GestureEditorLayout, PaintsTheTabAreaAsAnInsetPanel)
{
    auto& e = build();
    const auto image = qv::test::paintComponent(e);
    const auto tabArea = e.getTabArea();
    // Left of the first tab button, inside the panel's outline; and the gap above the panel.
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(4, tabArea.getY() + 15), qv::orvela::EditorPalette::inset));
    EXPECT_EQ(image.getPixelAt(4, tabArea.getY() - 4).getAlpha(), 0);
}

TEST_F(GestureEditorTabs, TheTabButtonsSwitchTheCurveEditorTheTitleAndTheToggledButton)
{
    giveSample("stereo.wav", 2);
    auto& e = build();
    EXPECT_EQ(tab().get(), SubEditorTab::Elevation);
    for (const auto chosen : {SubEditorTab::Motion, SubEditorTab::StereoWidth, SubEditorTab::Elevation})
    {
        SCOPED_TRACE(static_cast<int>(chosen));
        click(e.getTabButton(chosen));
        EXPECT_EQ(tab().get(), chosen);
        EXPECT_EQ(e.getElevationView().isVisible(), chosen == SubEditorTab::Elevation);
        EXPECT_EQ(e.getMotionView().isVisible(), chosen == SubEditorTab::Motion);
        EXPECT_EQ(e.getStereoWidthView().isVisible(), chosen == SubEditorTab::StereoWidth);
        const char* title = chosen == SubEditorTab::Elevation ? "Elevation"
                            : chosen == SubEditorTab::Motion  ? "Motion"
                                                              : "Stereo Width";
        EXPECT_EQ(e.getTabTitle().getText(), title);
        for (const auto button : {SubEditorTab::Elevation, SubEditorTab::Motion, SubEditorTab::StereoWidth})
            EXPECT_EQ(e.getTabButton(button).getToggleState(), button == chosen);
    }
}

TEST_F(GestureEditorTabs, TheChosenTabSurvivesTheEditorsRebuild)
{
    click(build().getTabButton(SubEditorTab::Motion));
    editor.reset();
    EXPECT_EQ(tab().get(), SubEditorTab::Motion);

    auto& rebuilt = build();
    EXPECT_TRUE(rebuilt.getMotionView().isVisible());
    EXPECT_FALSE(rebuilt.getElevationView().isVisible());
    EXPECT_EQ(rebuilt.getTabTitle().getText(), "Motion");
    EXPECT_TRUE(rebuilt.getTabButton(SubEditorTab::Motion).getToggleState());
}

TEST_F(GestureEditorTabs, AMonoGestureDisablesTheStereoWidthTabAndLeavesIt)
{
    struct Case
    {
        const char* what;
        std::function<void()> makeSound;
    };
    const Case cases[] = {
        {"no sound", [] {}},
        {"a mono sound", [this] { giveSample("mono.wav", 1); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.makeSound();
        tab().set(SubEditorTab::StereoWidth);
        auto& e = build();
        EXPECT_FALSE(e.getTabButton(SubEditorTab::StereoWidth).isEnabled());
        EXPECT_EQ(tab().get(), SubEditorTab::Motion);
        EXPECT_TRUE(e.getMotionView().isVisible());
        EXPECT_FALSE(e.getStereoWidthView().isVisible());
        click(e.getTabButton(SubEditorTab::StereoWidth));
        EXPECT_EQ(tab().get(), SubEditorTab::Motion);
    }
}

TEST_F(GestureEditorTabs, TheStereoWidthTabFollowsTheGesturesSound)
{
    giveSample("stereo.wav", 2);
    auto& e = build();
    auto& widthTab = e.getTabButton(SubEditorTab::StereoWidth);
    EXPECT_TRUE(widthTab.isEnabled());
    click(widthTab);
    EXPECT_TRUE(e.getStereoWidthView().isVisible());

    giveSample("mono.wav", 1);
    EXPECT_FALSE(widthTab.isEnabled());
    EXPECT_EQ(tab().get(), SubEditorTab::Motion);
    EXPECT_TRUE(e.getMotionView().isVisible());

    giveSample("stereo.wav", 2);
    EXPECT_TRUE(widthTab.isEnabled());
    EXPECT_EQ(tab().get(), SubEditorTab::Motion); // re-enabling does not take the user back
}

TEST(GestureEditorGuide, IsDashedTwoOnThreeOffFromTheTopViewNode)
{
    const juce::Colour background{0xFF000000};
    const juce::Colour ink{0xFFFFFFFF};
    const auto draw = [&](juce::Point<float> from, juce::Point<float> to)
    {
        return qv::test::paintInto(40, 10, background,
                                   [&](juce::Graphics& g)
                                   {
                                       g.setColour(ink);
                                       EditorComponent::drawGuide(g, from, to);
                                   });
    };
    // A 20 px guide along pixel row 5: dashes over x = 10..12, 15..17, 20..22, 25..27.
    auto image = draw({10.0f, 5.5f}, {30.0f, 5.5f});
    for (const int x : {10, 11, 15, 16, 20, 21, 25, 26})
        EXPECT_EQ(image.getPixelAt(x, 5), ink) << x;
    for (const int x : {9, 12, 13, 14, 17, 18, 19, 22, 27, 30})
        EXPECT_EQ(image.getPixelAt(x, 5), background) << x;
    EXPECT_EQ(image.getPixelAt(15, 4), background);

    // A 4 px guide: one dash, then 2 px of the gap.
    image = draw({10.0f, 5.5f}, {14.0f, 5.5f});
    EXPECT_EQ(image.getPixelAt(10, 5), ink);
    EXPECT_EQ(image.getPixelAt(11, 5), ink);
    EXPECT_EQ(image.getPixelAt(12, 5), background);
    EXPECT_EQ(image.getPixelAt(13, 5), background);

    // Shorter than 0.1 px: nothing at all.
    image = draw({10.5f, 5.5f}, {10.55f, 5.5f});
    for (int x = 8; x < 13; ++x)
        EXPECT_EQ(image.getPixelAt(x, 5), background) << x;
}

// The guides cross the 8 px gap between the top view and the tab area, where nothing else is
// drawn; while shown, some pixel there is lit.
int litPixelsInTheGapAboveTheTabArea(EditorComponent& e)
{
    const auto image = qv::test::paintComponent(e);
    const int bottom = e.getTabArea().getY();
    int lit = 0;
    for (int y = bottom - 8; y < bottom; ++y)
        for (int x = 0; x < e.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > 0)
                ++lit;
    return lit;
}

TEST_F(GestureEditorGuides, JoinTheNodesOfBothPathViewsOnlyWhileTheElevationTabShowsAndNothingIsDragged)
{
    using qv::orvela::core::TrajectoryNode;
    const auto node = [](float x, float y, float z) {
        return TrajectoryNode{{x, y, z}, {x, y, z}, {x, y, z}, false, false};
    };
    gesture().getTrajectory().set({node(-0.5f, 0.2f, -0.5f), node(0.5f, -0.3f, 0.4f)});
    auto& e = build();
    EXPECT_GT(litPixelsInTheGapAboveTheTabArea(e), 0);

    click(e.getTabButton(SubEditorTab::Motion));
    EXPECT_EQ(litPixelsInTheGapAboveTheTabArea(e), 0);
    click(e.getTabButton(SubEditorTab::Elevation));
    EXPECT_GT(litPixelsInTheGapAboveTheTabArea(e), 0);

    // A node held in either view hides the guides until the release.
    const auto topNode = e.getTopView().getNodePixelPositions().at(0);
    CurveMouse top(e.getTopView());
    top.press(topNode.x, topNode.y);
    top.drag(topNode.x + 3, topNode.y + 3);
    ASSERT_TRUE(e.getTopView().isDragging());
    EXPECT_EQ(litPixelsInTheGapAboveTheTabArea(e), 0);
    top.release(topNode.x + 3, topNode.y + 3);
    EXPECT_GT(litPixelsInTheGapAboveTheTabArea(e), 0);

    const auto elevationNode = e.getElevationView().getNodePixelPositions().at(1);
    CurveMouse elevation(e.getElevationView());
    elevation.press(elevationNode.x, elevationNode.y);
    ASSERT_TRUE(e.getElevationView().isDragging());
    EXPECT_EQ(litPixelsInTheGapAboveTheTabArea(e), 0);
    elevation.release(elevationNode.x, elevationNode.y);
    EXPECT_GT(litPixelsInTheGapAboveTheTabArea(e), 0);
}

TEST_F(GestureEditorGuides, PassBehindTheTabButtonsAndTheTitle)
{
    // One node straight above the middle of the elevation tab button, one above the title: their
    // guides run down through the tab row. Painted again with the guides off (a node held in the
    // elevation view), the row must look the same.
    using qv::orvela::core::TrajectoryNode;
    auto& e = build();
    const auto button = e.getTabButton(SubEditorTab::Elevation).getBounds();
    const auto title = e.getTabTitle().getBounds();
    const auto footprint = e.getTopView().getFootprintBounds();
    const auto normalisedX = [&](float px) { return (px - footprint.getCentreX()) / (footprint.getWidth() / 2.0f); };
    const auto node = [](float x) {
        return TrajectoryNode{{x, 0.0f, 0.0f}, {x, 0.0f, 0.0f}, {x, 0.0f, 0.0f}, false, false};
    };
    const float buttonX = static_cast<float>(button.getCentreX()) + 0.5f;
    const float titleX = static_cast<float>(title.getX()) + 40.5f;
    gesture().getTrajectory().set({node(normalisedX(buttonX)), node(normalisedX(titleX))});
    auto& withGuides = e;
    ASSERT_GT(litPixelsInTheGapAboveTheTabArea(withGuides), 0) << "the guides are drawn";
    const auto shown = qv::test::paintComponent(withGuides);

    const auto held = withGuides.getElevationView().getNodePixelPositions().at(0);
    CurveMouse mouse(withGuides.getElevationView());
    mouse.press(held.x, held.y);
    ASSERT_EQ(litPixelsInTheGapAboveTheTabArea(withGuides), 0) << "a held node hides the guides";
    const auto hidden = qv::test::paintComponent(withGuides);

    for (const float x : {buttonX, titleX})
        for (int y = button.getY() + 2; y < button.getBottom() - 2; ++y)
            EXPECT_EQ(shown.getPixelAt(static_cast<int>(x), y), hidden.getPixelAt(static_cast<int>(x), y))
                << "guide drawn over the tab row at " << x << ", " << y;
    // Above the row, in the gap, the same column is lit: the guide is there, only hidden in the row.
    int lit = 0;
    for (int y = e.getTabArea().getY() - 8; y < e.getTabArea().getY(); ++y)
        lit += shown.getPixelAt(static_cast<int>(buttonX), y) != hidden.getPixelAt(static_cast<int>(buttonX), y);
    EXPECT_GT(lit, 0);
}

TEST_F(GestureEditorEditing, ACurveEditWritesTheGestureOnceOnReleaseAndAnUnmovedPressNothing)
{
    giveSample("stereo.wav", 2);
    auto& e = build();
    ChangeCounter motionChanges(gesture().getMotion());
    ChangeCounter widthChanges(gesture().getStereoWidth());

    auto& motion = e.getMotionView();
    const auto motionPlot = motion.getPlotArea();
    CurveMouse motionMouse(motion);
    motionMouse.click(motionPlot.getX(), motionPlot.getBottom()); // the first node, left in place
    EXPECT_EQ(motionChanges.changes, 0);
    motionMouse.dragFromTo(motionPlot.getBottomLeft(), motionPlot.getBottomLeft().translated(0, -30), 100);
    EXPECT_EQ(motionChanges.changes, 1);
    EXPECT_GT(gesture().getMotion().get().front().position, 0.0f);

    auto& width = e.getStereoWidthView();
    const auto centreLeft = juce::Point<float>(width.getPlotArea().getX(), width.getPlotArea().getCentreY());
    CurveMouse widthMouse(width);
    widthMouse.click(centreLeft.x, centreLeft.y);
    EXPECT_EQ(widthChanges.changes, 0);
    widthMouse.dragFromTo(centreLeft, centreLeft.translated(0, -20), 100);
    EXPECT_EQ(widthChanges.changes, 1);
    EXPECT_GT(gesture().getStereoWidth().get().front().width, 0.0f);
}

// The status line reads out the hint of the view under the mouse. A click on empty space of a
// full path or curve adds nothing, so there its hint must not go on offering a node: it says the
// view is full and how to go on, and once a node is removed it offers one again.
TEST_F(GestureEditorEditing, AFullPathOrCurveSaysSoWhereItsHintOffersANode)
{
    constexpr std::size_t most = 64;
    constexpr std::size_t oneShort = most - 1;
    auto spread = [](std::size_t i) { return static_cast<float>(i) / static_cast<float>(oneShort - 1); };
    giveSample("stereo.wav", 2);
    // A path along the back of the room and two flat curves, each a node short of full.
    std::vector<qv::orvela::core::TrajectoryNode> path(oneShort);
    std::vector<qv::orvela::core::MotionNode> motion(oneShort);
    std::vector<qv::orvela::core::WidthNode> width(oneShort);
    for (std::size_t i = 0; i < oneShort; ++i)
    {
        const qv::orvela::core::Vec3 at{-0.9f + 1.8f * spread(i), 0.0f, -0.8f};
        path[i] = {at, at, at};
        motion[i] = {spread(i), 0.5f};
        width[i] = {spread(i), 0.0f};
    }
    gesture().getTrajectory().set(path);
    gesture().getMotion().set(motion);
    gesture().getStereoWidth().set(width);
    auto& e = build();

    auto& top = e.getTopView();
    const auto footprint = top.getFootprintBounds();
    const auto motionPlot = e.getMotionView().getPlotArea();
    const auto widthPlot = e.getStereoWidthView().getPlotArea();
    struct Case
    {
        const char* view;
        juce::Component& component;
        juce::TooltipClient& hint;
        std::function<std::size_t()> nodeCount;
        juce::Point<float> emptySpace;
        std::function<juce::Point<float>()> anInnerNode;
    };
    const Case cases[] = {
        {"top view", top, top, [&top] { return top.getNodes().size(); }, footprint.getRelativePoint(0.5f, 0.5f),
         [&top] { return top.getNodePixelPositions()[10]; }},
        {"motion", e.getMotionView(), e.getMotionView(), [&e] { return e.getMotionView().getNodes().size(); },
         motionPlot.getRelativePoint(0.5f, 0.1f),
         [&e, motionPlot]
         {
             const auto node = e.getMotionView().getNodes()[10];
             return juce::Point<float>(motionPlot.getX() + node.x * motionPlot.getWidth(),
                                       motionPlot.getBottom() - node.y * motionPlot.getHeight());
         }},
        {"stereo width", e.getStereoWidthView(), e.getStereoWidthView(),
         [&e] { return e.getStereoWidthView().getNodes().size(); }, widthPlot.getRelativePoint(0.5f, 0.1f),
         [&e]
         {
             return e.getStereoWidthView().pixelOf(e.getStereoWidthView().getNodes()[10],
                                                   qv::orvela::StereoWidthComponent::Trace::upper);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.view);
        const juce::String usual = c.hint.getTooltip();
        EXPECT_FALSE(usual.contains("most nodes"));
        CurveMouse mouse(c.component);
        mouse.click(c.emptySpace.x, c.emptySpace.y);
        ASSERT_EQ(c.nodeCount(), most);

        const juce::String full = c.hint.getTooltip();
        EXPECT_TRUE(full.contains("holds the most nodes it can (64)")) << full;
        EXPECT_TRUE(full.contains("drag a node")) << full;
        EXPECT_TRUE(full.contains("shift-click")) << full;
        EXPECT_FALSE(full.containsIgnoreCase("click to add")) << full;
        EXPECT_FALSE(full.containsIgnoreCase("append")) << full;

        // A click that adds nothing leaves the hint as it is.
        mouse.click(c.emptySpace.x, c.emptySpace.y + 4.0f);
        EXPECT_EQ(c.nodeCount(), most);
        EXPECT_EQ(c.hint.getTooltip(), full);

        const auto node = c.anInnerNode();
        mouse.shiftClick(node.x, node.y);
        EXPECT_EQ(c.nodeCount(), most - 1);
        EXPECT_EQ(c.hint.getTooltip(), usual);
    }
}

TEST_F(GestureEditorTransport, PlaysTheGestureThroughTheEditorPreviewPlayerAndLocksTheViewsMeanwhile)
{
    constexpr int blockFrames = 480;
    processor->prepareToPlay(48000.0, blockFrames);
    gesture().setDryClip(secondOfLevel(0.1f));
    gesture().setRenderedClip(secondOfLevel(0.1f)); // as if its render had finished
    giveSample("stereo.wav", 2);
    auto& e = build();
    auto& transport = e.getTransport();
    EXPECT_EQ(transport.getNameLabel().getText(), "Walk");
    EXPECT_TRUE(transport.getPlayButton().isEnabled());

    // A motion drag under way when playback starts: locking the view ends it with one write.
    ChangeCounter motionChanges(gesture().getMotion());
    auto& motion = e.getMotionView();
    const auto firstNode = motion.getPlotArea().getBottomLeft();
    CurveMouse mouse(motion);
    mouse.press(firstNode.x, firstNode.y);
    mouse.drag(firstNode.x, firstNode.y - 40);

    juce::AudioBuffer<float> buffer(2, blockFrames);
    float loudest = 0.0f;
    const auto runUntil = [&](const std::function<bool()>& done)
    {
        for (int turn = 0; turn < 600 && !done(); ++turn)
        {
            juce::MidiBuffer midi;
            processor->processBlock(buffer, midi);
            loudest = std::max(loudest, buffer.getMagnitude(0, blockFrames));
            pump(5);
        }
        return done();
    };
    const auto& clock = e.getPlaybackClock();
    EXPECT_FALSE(clock.isAwake());
    transport.getPlayButton().triggerClick();
    pump(5); // the framework delivers the click
    EXPECT_TRUE(clock.isAwake()) << "a click on play wakes the playheads' clock";
    ASSERT_TRUE(runUntil([&] { return previewPlayer().isPlaying(); })) << "the preview player never started";
    // The playheads follow the preview on the shared clock.
    EXPECT_TRUE(runUntil(
        [&]
        {
            return e.getTopView().isPlayheadVisible() && e.getElevationView().isPlayheadVisible() &&
                   motion.getPlayheadPosition() > 0.0f && e.getStereoWidthView().getPlayheadPosition() > 0.0f;
        }))
        << "the playheads did not move";
    EXPECT_GT(e.getTopView().getPlayheadPosition(), 0.0f);
    EXPECT_TRUE(runUntil([&] { return loudest > 0.01f; })) << "playing, but the engine played nothing";
    EXPECT_TRUE(runUntil([&] { return transport.getPlayButton().getToggleState(); }));
    EXPECT_TRUE(runUntil([&] { return !motion.isEditable(); }));
    EXPECT_FALSE(e.getTopView().isDragging());
    EXPECT_FALSE(motion.isDragging());
    EXPECT_FALSE(e.getStereoWidthView().isEditable());
    EXPECT_EQ(motionChanges.changes, 1);
    mouse.release(firstNode.x, firstNode.y - 40);
    EXPECT_EQ(motionChanges.changes, 1);
    EXPECT_NE(transport.getTimeLabel().getText(), "00:00.00 / 00:01.00");

    transport.getStopButton().triggerClick();
    EXPECT_TRUE(runUntil([&] { return !previewPlayer().isPlaying(); })) << "the stop button did not stop it";
    EXPECT_TRUE(runUntil([&] { return motion.isEditable() && !transport.getPlayButton().getToggleState(); }));
    // Stopped and rewound: the markers go and the clock rests.
    EXPECT_TRUE(runUntil([&] { return !clock.isAwake(); }));
    EXPECT_FALSE(e.getTopView().isPlayheadVisible());
    EXPECT_FALSE(motion.isPlayheadVisible());
    EXPECT_EQ(transport.getTimeLabel().getText(), "00:00.00 / 00:01.00");
}

TEST_F(GestureEditorTransport, WhileThePreviewIsSilentNothingTicksAndNothingIsPainted)
{
    gesture().setDryClip(secondOfLevel(0.1f));
    giveSample("stereo.wav", 2);
    auto& e = build();
    RepaintRecorder top(e.getTopView());
    RepaintRecorder elevation(e.getElevationView());
    RepaintRecorder width(e.getStereoWidthView());
    pump(300); // about twenty ticks of a 16 ms clock
    EXPECT_FALSE(e.getPlaybackClock().isAwake()) << "the playheads' clock ticks with nothing playing";
    EXPECT_EQ(top.count(), 0);
    EXPECT_EQ(elevation.count(), 0);
    EXPECT_EQ(width.count(), 0);

    // A click on stop wakes the clock for a short grace (stop rewinds a paused preview); with
    // nothing playing its ticks change nothing on screen, and then it rests again.
    click(e.getTransport().getStopButton());
    EXPECT_TRUE(e.getPlaybackClock().isAwake());
    for (int turn = 0; turn < 100 && e.getPlaybackClock().isAwake(); ++turn)
        pump(20);
    EXPECT_FALSE(e.getPlaybackClock().isAwake());
    EXPECT_EQ(top.count(), 0);
    EXPECT_EQ(elevation.count(), 0);
    EXPECT_EQ(width.count(), 0);
}
} // namespace
