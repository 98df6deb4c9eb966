/*
 * Runs stereo-width edits from mouse events down to the model and counts the writes that arrive
 * there. The view reports a finished edit through its onNodesEdited callback, the view adapter
 * passes that on to its listeners, and the presenter then writes the nodes to the model in
 * degrees. An edit is finished by releasing the mouse or by disabling the view, not by each drag
 * step. The fixture's tests use the whole chain; the two plain tests put adapters on a bare view,
 * without presenter or model.
 */
#include "core/factory/IPresenter.h"
#include "core/model/WidthNode.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthAxisAdapter.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthComponent.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthEditableAdapter.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthPlayheadAdapter.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthViewAdapter.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthWaveformAdapter.h"
#include "logic/factory/Factory.h"
#include "tests/editor/views/gesture_editor/CurveEditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The stereo-width editor's adapters, driven by the presenter that the gesture editor gives the
// view: the model holds degrees, the view -1..1, and what reaches the model, and when. The view
// is 212 by 126 px: node (t, v) sits at (6 + 200 t, 56 -/+ 50 v) on the upper/mirror trace.
namespace
{
using qv::orvela::StereoWidthComponent;
using qv::orvela::StereoWidthEditableAdapter;
using qv::orvela::StereoWidthViewAdapter;
using qv::orvela::core::WidthNode;
using qv::orvela::test::CurveMouse;
using qv::orvela::test::WriteCountingValue;
using WidthNodes = std::vector<WidthNode>;

class StereoWidthViewAdapterWithPresenter : public ::testing::Test
{
protected:
    StereoWidthViewAdapterWithPresenter()
    {
        view.setSize(212, 126);
        qv::orvela::core::Factory factory;
        presenter = factory.createGestureStereoWidthPresenter(std::make_unique<StereoWidthViewAdapter>(view), width);
        editable = std::make_unique<StereoWidthEditableAdapter>(view);
    }

    // 50 degrees is not a whole fraction of 180: its round trip through the view's -1..1 need
    // not give 50 back, so an unchanged curve must not be written at all.
    WriteCountingValue<WidthNodes> width{{{0.0f, 90.0f}, {0.5f, 50.0f}, {1.0f, -45.0f}}};
    // Declared before the presenter so that it is destroyed after it: the view adapter handed to
    // the presenter clears the view's callback in its destructor and needs a live view for that.
    StereoWidthComponent view;
    std::unique_ptr<qv::orvela::core::IPresenter> presenter;
    std::unique_ptr<StereoWidthEditableAdapter> editable;
    CurveMouse mouse{view};
};

TEST_F(StereoWidthViewAdapterWithPresenter, TheViewShowsTheModelDegreesAsFractionsOfHalfATurn)
{
    // Half a turn maps to 1, so 90 degrees becomes 0.5 and -45 becomes -0.25.
    const auto nodes = view.getNodes();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_FLOAT_EQ(nodes[0].y, 0.5f);
    EXPECT_FLOAT_EQ(nodes[1].y, 50.0f / 180.0f);
    EXPECT_FLOAT_EQ(nodes[2].y, -0.25f);
}

TEST_F(StereoWidthViewAdapterWithPresenter, APressAndReleaseWithoutMovementWritesNothing)
{
    mouse.click(6, 31);                      // first node, upper trace
    mouse.click(106, 56 + 50 * 50.0f / 180); // middle node, mirror trace
    mouse.click(206, 56 - 50 * -0.25f);      // last node, upper trace (below the line)
    EXPECT_EQ(width.writes, 0);
    // Compared exactly, since even a rounding error from a needless round trip would count as a
    // change.
    EXPECT_EQ(width.get()[1].width, 50.0f);
}

TEST_F(StereoWidthViewAdapterWithPresenter, AHundredStepDragWritesDegreesOnceOnRelease)
{
    mouse.press(6, 31);
    for (int step = 1; step <= 100; ++step)
        mouse.drag(6.0f, 31.0f - 0.1f * static_cast<float>(step));
    EXPECT_EQ(width.writes, 0);
    mouse.release(6, 21);
    EXPECT_EQ(width.writes, 1);
    // Releasing at y = 21 gives (56 - 21) / 50 = 0.7, which is 126 degrees in the model.
    EXPECT_NEAR(width.get()[0].width, 0.7f * 180.0f, 1.0e-3f);
}

TEST_F(StereoWidthViewAdapterWithPresenter, DisablingTheViewDuringADragWritesTheEditExactlyOnce)
{
    mouse.press(6, 31);
    mouse.drag(6, 81); // across the centre line: the channels swap
    // Disabling ends the drag while the button is still down, so the edit is written here, with
    // (56 - 81) / 50 = -0.5 as -90 degrees.
    editable->setEnabled(false);
    EXPECT_EQ(width.writes, 1);
    EXPECT_NEAR(width.get()[0].width, -90.0f, 1.0e-3f);
    mouse.release(6, 81);
    editable->setEnabled(true);
    // Enabling the view again does not revive the ended drag, so this second release has nothing
    // to write either.
    mouse.release(6, 81);
    EXPECT_EQ(width.writes, 1);
}

TEST(StereoWidthViewAdapter, CallsEachListenerOncePerEditAndUnhooksTheViewWhenDestroyed)
{
    struct Listener : qv::orvela::core::IStereoWidthView::Listener
    {
        void stereoWidthEdited() override { ++calls; }
        int calls = 0;
    };
    StereoWidthComponent view;
    view.setSize(212, 126);
    Listener a;
    auto adapter = std::make_unique<StereoWidthViewAdapter>(view);
    adapter->addListener(&a);
    // Adding the same listener twice must still give one call per edit, and a null listener must
    // be tolerated.
    adapter->addListener(&a);
    adapter->addListener(nullptr);
    // The view moves the end nodes to times 0 and 1 and limits -2 to -1. The adapter itself does
    // no degree conversion, and setting nodes from code is not reported as an edit.
    adapter->setNodes({{0.2f, 0.5f}, {0.8f, -2.0f}});
    EXPECT_EQ(adapter->getNodes(), (WidthNodes{{0.0f, 0.5f}, {1.0f, -1.0f}}));
    EXPECT_EQ(a.calls, 0);

    CurveMouse(view).click(106, 40);
    EXPECT_EQ(a.calls, 1);

    adapter.reset();
    EXPECT_FALSE(view.onNodesEdited);
    CurveMouse(view).click(56, 40);
    // The view stays editable without its adapter: two end nodes plus one from each click make
    // four.
    EXPECT_EQ(view.getNodes().size(), 4u);
}

TEST(StereoWidthAdapters, PassDurationWaveformPlayheadAndEditingToTheView)
{
    StereoWidthComponent view;
    view.setSize(212, 126);
    view.setNodes({{0.0f, 0.8f}, {1.0f, 0.8f}});
    const juce::Colour background{0xFF101820};

    qv::orvela::StereoWidthAxisAdapter axis(view);
    axis.setDuration(3.5f);
    EXPECT_EQ(view.getDuration(), 3.5f);
    axis.setDuration(-1.0f);
    EXPECT_EQ(view.getDuration(), 0.0f);

    // This adapter is a temporary, gone before the view is painted, so the view has to hold the
    // waveform itself.
    qv::orvela::StereoWidthWaveformAdapter(view).setWaveform({{0.01f, 0.01f}});
    qv::orvela::StereoWidthPlayheadAdapter playhead(view);
    playhead.setPosition(0.75f);
    playhead.setVisible(true);
    const auto image = qv::orvela::test::paintOver(view, background);
    EXPECT_NE(image.getPixelAt(100, 55), background); // waveform
    EXPECT_NE(image.getPixelAt(155, 40), background); // playhead at x = 156
    // The traces at width 0.8 run at y = 16 and y = 96, clear of the sampled pixels. This one
    // shares its row with the playhead sample and its column with the waveform sample, so neither
    // of those differs merely because of a painted background.
    EXPECT_EQ(image.getPixelAt(100, 40), background);

    StereoWidthEditableAdapter editable(view);
    editable.setEnabled(false);
    EXPECT_FALSE(view.isEditable());
    editable.setEnabled(true);
    EXPECT_TRUE(view.isEditable());
}
} // namespace
