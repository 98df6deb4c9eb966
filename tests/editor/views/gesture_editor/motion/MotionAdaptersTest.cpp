/*
 * Links a motion view to a model value that counts its writes, then plays mouse events on the view
 * and checks how many writes arrive and what they hold. The fixture joins the two through a
 * presenter built by the factory, which owns the view adapter, and adds the adapter that switches
 * editing on and off. Model changes travel to the view at once, while edits travel back when a
 * mouse gesture ends or editing is switched off. Two further tests use adapters without a
 * presenter, to check listener handling and that values passed through an adapter stay in the
 * view.
 */
#include "core/factory/IPresenter.h"
#include "core/model/MotionNode.h"
#include "editor/views/gesture_editor/motion/MotionComponent.h"
#include "editor/views/gesture_editor/motion/MotionEditableAdapter.h"
#include "editor/views/gesture_editor/motion/MotionPlayheadAdapter.h"
#include "editor/views/gesture_editor/motion/MotionReferenceLinesAdapter.h"
#include "editor/views/gesture_editor/motion/MotionViewAdapter.h"
#include "editor/views/gesture_editor/motion/MotionWaveformAdapter.h"
#include "logic/factory/Factory.h"
#include "tests/editor/views/gesture_editor/CurveEditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The motion editor's adapters, driven by the presenter that the gesture editor gives the view:
// what reaches the gesture's motion value, and when. The view is 212 by 112 px, so node (t, v)
// sits at (6 + 200 t, 106 - 100 v).
namespace
{
using qv::orvela::MotionComponent;
using qv::orvela::MotionEditableAdapter;
using qv::orvela::MotionViewAdapter;
using qv::orvela::core::MotionNode;
using qv::orvela::test::CurveMouse;
using qv::orvela::test::WriteCountingValue;
using MotionNodes = std::vector<MotionNode>;

// The middle node (0.5, 0.3) sits at pixel (106, 76) and the first at (6, 106). The tests press
// exactly there, since a press on empty space would insert a node.
class MotionViewAdapterWithPresenter : public ::testing::Test
{
protected:
    MotionViewAdapterWithPresenter()
    {
        view.setSize(212, 112);
        // The factory is needed just for this call: the presenter it makes outlives it.
        qv::orvela::core::Factory factory;
        presenter = factory.createGestureMotionPresenter(std::make_unique<MotionViewAdapter>(view), motion);
        editable = std::make_unique<MotionEditableAdapter>(view);
    }

    // The order of these members matters. They are destroyed from last to first, so the adapters
    // and the presenter go before the view and the model value they are bound to.
    WriteCountingValue<MotionNodes> motion{{{0.0f, 0.0f}, {0.5f, 0.3f}, {1.0f, 1.0f}}};
    MotionComponent view;
    std::unique_ptr<qv::orvela::core::IPresenter> presenter;
    std::unique_ptr<MotionEditableAdapter> editable;
    CurveMouse mouse{view};
};

TEST_F(MotionViewAdapterWithPresenter, TheViewShowsTheModelCurveAndFollowsItsChanges)
{
    // No test step ran yet: building the presenter has already copied the model's curve into the
    // view.
    EXPECT_EQ(view.getNodes(), (std::vector<juce::Point<float>>{{0, 0}, {0.5f, 0.3f}, {1, 1}}));
    motion.set({{0.0f, 0.2f}, {1.0f, 0.6f}});
    EXPECT_EQ(view.getNodes(), (std::vector<juce::Point<float>>{{0, 0.2f}, {1, 0.6f}}));
    EXPECT_EQ(motion.writes, 1); // the test's own write: nothing came back from the view
}

TEST_F(MotionViewAdapterWithPresenter, APressAndReleaseWithoutMovementWritesNothing)
{
    mouse.click(106, 76);
    mouse.click(6, 106);
    EXPECT_EQ(motion.writes, 0);
}

TEST_F(MotionViewAdapterWithPresenter, AHundredStepDragWritesTheModelOnceOnRelease)
{
    mouse.press(106, 76);
    for (int step = 1; step <= 100; ++step)
        mouse.drag(106.0f + 0.2f * static_cast<float>(step), 76.0f - 0.4f * static_cast<float>(step));
    EXPECT_EQ(motion.writes, 0);
    mouse.release(126, 36);
    EXPECT_EQ(motion.writes, 1);
    const auto nodes = motion.get();
    ASSERT_EQ(nodes.size(), 3u);
    // The last pixel (126, 36) gives time (126 - 6) / 200 = 0.6 and value (106 - 36) / 100 = 0.7.
    EXPECT_NEAR(nodes[1].time, 0.6f, 1.0e-5f);
    EXPECT_NEAR(nodes[1].position, 0.7f, 1.0e-5f);
}

TEST_F(MotionViewAdapterWithPresenter, DisablingTheViewDuringADragWritesTheEditExactlyOnce)
{
    mouse.press(106, 76);
    mouse.drag(126, 36);
    // Disabling is what ends the drag here, so the write is expected before any release.
    editable->setEnabled(false);
    EXPECT_EQ(motion.writes, 1);
    EXPECT_NEAR(motion.get()[1].position, 0.7f, 1.0e-5f);
    // Pixel (150, 20) would give value 0.86. Neither the events sent while editing is off nor the
    // late release after it is back on may replace the stored 0.7.
    mouse.drag(150, 20);
    mouse.release(150, 20);
    editable->setEnabled(true);
    mouse.release(150, 20);
    EXPECT_EQ(motion.writes, 1);
    EXPECT_NEAR(motion.get()[1].position, 0.7f, 1.0e-5f);
}

TEST(MotionViewAdapter, CallsEachListenerOncePerEditAndUnhooksTheViewWhenDestroyed)
{
    struct Listener : qv::orvela::core::IMotionView::Listener
    {
        void motionEdited() override { ++calls; }
        int calls = 0;
    };
    MotionComponent view;
    view.setSize(212, 112);
    Listener a, b;
    auto adapter = std::make_unique<MotionViewAdapter>(view);
    adapter->addListener(&a);
    // Adding the same listener twice must still give one call per edit, and the null one below
    // must not be kept, or the next edit would call through it.
    adapter->addListener(&a);
    adapter->addListener(&b);
    adapter->addListener(nullptr);
    adapter->setNodes({{0.3f, 0.2f}, {0.6f, 0.9f}}); // setNodes never notifies
    // The end times move to 0 and 1 while the values 0.2 and 0.9 stay.
    EXPECT_EQ(adapter->getNodes(), (MotionNodes{{0.0f, 0.2f}, {1.0f, 0.9f}}));
    EXPECT_EQ(a.calls, 0);

    // Pixel (106, 56) is empty space at (0.5, 0.5), so the click inserts a node and counts as one
    // edit.
    CurveMouse(view).click(106, 56);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    adapter->removeListener(&b);
    CurveMouse(view).click(56, 56);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);

    adapter.reset();
    // An edit made after this point would call into a destroyed adapter if the callback were still
    // set.
    EXPECT_FALSE(view.onNodesEdited);
    CurveMouse(view).click(156, 56);
    // Two nodes to start with plus one from each of the three clicks: the view still edits with
    // nobody listening.
    EXPECT_EQ(view.getNodes().size(), 5u);
}

TEST(MotionAdapters, PassWaveformReferenceLinesPlayheadAndEditingToTheView)
{
    MotionComponent view;
    view.setSize(212, 112);
    // A flat curve at 0.9 runs along pixel row 16, clear of all the pixels sampled below.
    view.setNodes({{0.0f, 0.9f}, {1.0f, 0.9f}});
    const juce::Colour background{0xFF101820};

    // This adapter and the next are temporaries that are gone before painting, so the view itself
    // has to hold what they passed on.
    qv::orvela::MotionWaveformAdapter(view).setWaveform({{0.01f, 0.01f}});
    qv::orvela::MotionReferenceLinesAdapter(view).setPositions({0.25f});
    qv::orvela::MotionPlayheadAdapter playhead(view);
    playhead.setPosition(0.75f);
    playhead.setVisible(true);
    const auto image = qv::orvela::test::paintOver(view, background);
    EXPECT_NE(image.getPixelAt(100, 55), background);               // waveform
    // Position 0.25 lies at row 106 - 25 = 81.
    EXPECT_EQ(image.getPixelAt(100, 81), juce::Colour(0xFF27303E)); // reference line
    EXPECT_NE(image.getPixelAt(155, 40), background);               // playhead at x = 156
    EXPECT_EQ(image.getPixelAt(100, 40), background);

    MotionEditableAdapter editable(view);
    editable.setEnabled(false);
    EXPECT_FALSE(view.isEditable());
    editable.setEnabled(true);
    EXPECT_TRUE(view.isEditable());
}
} // namespace
