// The elevation view wired to a gesture as the gesture editor wires it: what its mouse gestures
// write into the gesture's path, and how many renders they cause.
#include "core/model/DefaultNodeLists.h"
#include "tests/editor/views/gesture_editor/path_view/PathViewTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using qv::test::GesturePathFixture;
using qv::test::PathMouse;

using qv::test::PathViewGeometry;

// Heights grow upwards while pixel rows grow downwards, so (0, 0.2) lands at (150.5, 49.5) and
// (0.2, 0.5) at (180.6, 33).
juce::Point<float> elevationPixel(float x, float y)
{
    return PathViewGeometry::elevationPixel(x, y);
}

class ElevationGestureEditing : public qv::test::ThreeNodePathEditing
{
protected:
    // The lambda captures nothing, so it converts to the plain function pointer the base takes.
    // The base calls it while building its mouse, when its fixture member, declared first, already
    // exists.
    ElevationGestureEditing()
        : ThreeNodePathEditing([](GesturePathFixture& f) -> juce::Component& { return *f.elevation; })
    {
    }
};

TEST_F(ElevationGestureEditing, PressAndReleaseOnANodeWritesNothingAndQueuesNoRender)
{
    mouse.click(elevationPixel(0.0f, 0.2f));

    EXPECT_EQ(fixture.pathWrites(), 0);
    EXPECT_EQ(fixture.rendersQueued(), 0);
}

TEST_F(ElevationGestureEditing, HundredStepDragWritesTheHeightOnceOnReleaseAndQueuesOneRender)
{
    // This sends the press and 100 drag events, the last one at the target, but no release, so the
    // next two checks see an unfinished edit.
    mouse.dragInSteps(elevationPixel(0.0f, 0.2f), elevationPixel(0.2f, 0.5f), 100);

    EXPECT_EQ(fixture.pathWrites(), 0) << "nothing reaches the model during the drag";
    EXPECT_EQ(fixture.rendersQueued(), 0);

    mouse.release(elevationPixel(0.2f, 0.5f));

    EXPECT_EQ(fixture.pathWrites(), 1);
    EXPECT_EQ(fixture.rendersQueued(), 1);
    const auto path = fixture.gesture().getTrajectory().get();
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[1].position.x, 0.2f, 1.0e-4f);
    EXPECT_NEAR(path[1].position.y, 0.5f, 1.0e-4f);
    // A drag in the side view changes x and height; the depth must come back as it was.
    EXPECT_FLOAT_EQ(path[1].position.z, 0.4f);
    EXPECT_EQ(fixture.topView->getNodes(), path) << "the top view follows";
}

TEST_F(ElevationGestureEditing, StartingThePreviewDuringADragCommitsTheEditOnce)
{
    mouse.dragInSteps(elevationPixel(0.0f, 0.2f), elevationPixel(0.0f, -0.4f), 10);

    // With the player playing, the clock ticks make the enable presenters switch editing off. That
    // ends the drag and commits it without a mouse release.
    fixture.startPreview();

    EXPECT_EQ(fixture.pathWrites(), 1);
    EXPECT_EQ(fixture.rendersQueued(), 1);
    EXPECT_NEAR(fixture.gesture().getTrajectory().get()[1].position.y, -0.4f, 1.0e-4f);

    // These are the leftovers of the ended mouse gesture. Height 0.9 would show up as a second
    // write if the drag were still live.
    mouse.drag(elevationPixel(0.0f, 0.9f));
    mouse.release(elevationPixel(0.0f, 0.9f));
    EXPECT_EQ(fixture.pathWrites(), 1);
    EXPECT_EQ(fixture.rendersQueued(), 1);
}

TEST(ElevationGestureEditingOfOneNode, ShiftClickOnTheOnlyNodeRestoresTheDefaultPath)
{
    // The lambda sets the motion before the views are wired, so the presenters start from it.
    GesturePathFixture fixture({GesturePathFixture::node(0.5f, 0.3f, 0.5f)},
                               [](auto& gesture) {
                                   gesture.getMotion().set({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}});
                               });
    PathMouse mouse(*fixture.elevation);

    mouse.click(elevationPixel(0.5f, 0.3f), true);

    const auto defaultPath = qv::orvela::core::makeDefaultTrajectory();
    EXPECT_EQ(fixture.gesture().getTrajectory().get(), defaultPath);
    // The motion is replaced together with the path, although this view edits the path.
    EXPECT_EQ(fixture.gesture().getMotion().get(), qv::orvela::core::makeDefaultMotion());
    EXPECT_EQ(fixture.elevation->getNodes(), qv::orvela::toElevationNodes(defaultPath));
    EXPECT_EQ(fixture.topView->getNodes(), defaultPath);
}
} // namespace
