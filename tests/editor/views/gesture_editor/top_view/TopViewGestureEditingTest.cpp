// The top view wired to a gesture as the gesture editor wires it: what its mouse gestures write
// into the gesture's path, and how many renders they cause.
#include "core/model/DefaultNodeLists.h"
#include "tests/editor/views/gesture_editor/path_view/PathViewTestSupport.h"
#include "tests/uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using qv::test::GesturePathFixture;
using qv::test::PathMouse;
using Node = GesturePathFixture::Node;

using qv::test::PathViewGeometry;

// Takes normalised x and z, the two axes seen from above; a node's height has no influence on
// where it is drawn here.
juce::Point<float> topPixel(float x, float z)
{
    return PathViewGeometry::topPixel(x, z);
}

void expectPosition(const Node& node, float x, float y, float z)
{
    EXPECT_NEAR(node.position.x, x, 1.0e-4f);
    EXPECT_NEAR(node.position.y, y, 1.0e-4f);
    EXPECT_NEAR(node.position.z, z, 1.0e-4f);
}

// Runs the shared three-node editing fixture with the mouse over the top view. The tests count on
// the second node lying at x 0, z 0.4 with height 0.2, since they press there and check that
// height afterwards.
class TopViewGestureEditing : public qv::test::ThreeNodePathEditing
{
protected:
    TopViewGestureEditing()
        : ThreeNodePathEditing([](GesturePathFixture& f) -> juce::Component& { return *f.topView; })
    {
    }
};

TEST_F(TopViewGestureEditing, PressAndReleaseOnANodeWritesNothingAndQueuesNoRender)
{
    // The point is exactly the second node, so the click selects it. A selection belongs to the
    // view alone and must not reach the gesture.
    mouse.click(topPixel(0.0f, 0.4f));

    EXPECT_EQ(fixture.pathWrites(), 0);
    EXPECT_EQ(fixture.rendersQueued(), 0);
}

TEST_F(TopViewGestureEditing, HundredStepDragWritesThePathOnceOnReleaseAndQueuesOneRender)
{
    mouse.dragInSteps(topPixel(0.0f, 0.4f), topPixel(0.2f, -0.3f), 100);

    EXPECT_EQ(fixture.pathWrites(), 0) << "nothing reaches the model during the drag";
    EXPECT_EQ(fixture.rendersQueued(), 0);

    mouse.release(topPixel(0.2f, -0.3f));

    EXPECT_EQ(fixture.pathWrites(), 1);
    EXPECT_EQ(fixture.rendersQueued(), 1);
    const auto path = fixture.gesture().getTrajectory().get();
    // Stops the test here if the count is wrong, because the next line indexes into the path.
    ASSERT_EQ(path.size(), 3u);
    // x and z follow the mouse, while the height keeps its 0.2 because a drag seen from above
    // cannot change it.
    expectPosition(path[1], 0.2f, 0.2f, -0.3f);
    EXPECT_EQ(fixture.elevation->getNodes(), qv::orvela::toElevationNodes(path)) << "the elevation view follows";
}

TEST_F(TopViewGestureEditing, ClickOnEmptySpaceAppendsANodeAndWritesOnce)
{
    // No node lies near this point, so the click adds one behind the existing three, at index 3
    // and on height 0.
    mouse.click(topPixel(-0.5f, -0.5f));

    EXPECT_EQ(fixture.pathWrites(), 1);
    EXPECT_EQ(fixture.rendersQueued(), 1);
    const auto path = fixture.gesture().getTrajectory().get();
    ASSERT_EQ(path.size(), 4u);
    expectPosition(path[3], -0.5f, 0.0f, -0.5f);
}

TEST_F(TopViewGestureEditing, StartingThePreviewDuringADragCommitsTheEditOnce)
{
    mouse.dragInSteps(topPixel(0.0f, 0.4f), topPixel(0.3f, 0.1f), 10);

    // The button is still down and no release has been sent, so the store and the render checked
    // below can only come from the preview starting.
    fixture.startPreview();

    EXPECT_EQ(fixture.pathWrites(), 1);
    EXPECT_EQ(fixture.rendersQueued(), 1);
    expectPosition(fixture.gesture().getTrajectory().get()[1], 0.3f, 0.2f, 0.1f);
    EXPECT_FALSE(fixture.topView->isDragging());

    // These late events aim at a different place from where the edit was committed, so if one got
    // through, the path would change and be counted as a second write.
    mouse.drag(topPixel(0.5f, 0.5f));
    mouse.release(topPixel(0.5f, 0.5f));
    EXPECT_EQ(fixture.pathWrites(), 1) << "the rest of the drag is ignored while the preview plays";
    EXPECT_EQ(fixture.rendersQueued(), 1);
}

TEST(TopViewGestureEditingOfOneNode, ShiftClickOnTheOnlyNodeRestoresTheDefaultPathMotionAndWidth)
{
    // The function runs before the views are wired, so the presenters start out with these custom
    // curves, and restoring the defaults has something to replace in motion and width as well as
    // in the path.
    GesturePathFixture fixture({GesturePathFixture::node(0.5f, 0.3f, 0.5f)},
                               [](auto& gesture)
                               {
                                   gesture.getMotion().set({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}});
                                   gesture.getStereoWidth().set({{0.0f, 40.0f}, {1.0f, 90.0f}});
                               });
    PathMouse mouse(*fixture.topView);

    mouse.click(topPixel(0.5f, 0.5f), true);

    const auto defaultPath = qv::orvela::core::makeDefaultTrajectory();
    EXPECT_EQ(fixture.gesture().getTrajectory().get(), defaultPath);
    EXPECT_EQ(fixture.gesture().getMotion().get(), qv::orvela::core::makeDefaultMotion());
    EXPECT_EQ(fixture.gesture().getStereoWidth().get(), qv::orvela::core::makeDefaultStereoWidth());
    EXPECT_EQ(fixture.topView->getNodes(), defaultPath);
    // size() is the number of jobs waiting, not of requests made. Path, motion and width are all
    // restored by the one click, yet only a single job may be left for the gesture.
    EXPECT_EQ(fixture.queue.size(), 1u) << "one render of the restored gesture waits";
}

TEST_F(TopViewGestureEditing, ClearRestoresTheDefaultPath)
{
    // triggerClick only posts the click to the message queue, so the messages have to be delivered
    // before anything can be checked.
    fixture.topView->getClearButton().triggerClick();
    qv::test::deliverMessages(50);

    EXPECT_EQ(fixture.gesture().getTrajectory().get(), qv::orvela::core::makeDefaultTrajectory());
    // Clearing empties the view first; the default nodes seen here have come back to it from the
    // gesture.
    EXPECT_EQ(fixture.topView->getNodes(), qv::orvela::core::makeDefaultTrajectory());
}
} // namespace
