/*
 * Tests how the gesture editor's presenters keep fake views and a gesture's stored curves in step.
 * An edit in a view goes through its presenter into the gesture's value, and a change of that
 * value goes back to the views that hold something else. Each fixture gives the view to the
 * presenter and keeps a raw pointer to it, so a view can be used only while its presenter lives.
 * The push counts tell a needed update from an echo; the first push is made when the presenter is
 * built.
 */
#include "core/model/DefaultNodeLists.h"
#include "core/model/Gesture.h"
#include "logic/gesture_editor/GestureMotionPresenter.h"
#include "logic/gesture_editor/GestureStereoWidthPresenter.h"
#include "logic/gesture_editor/GestureTrajectoryPresenter.h"
#include "tests/fakes/FakeMotionView.h"
#include "tests/fakes/FakeStereoWidthView.h"
#include "tests/fakes/FakeTrajectoryView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::testing::FakeMotionView;
using qv::orvela::testing::FakeStereoWidthView;
using qv::orvela::testing::FakeTrajectoryView;

namespace
{

// The handles take the node's x and z but stay at y 0, even when the node itself is raised.
TrajectoryNode curveNodeAt(float x, float y, float z)
{
    TrajectoryNode node;
    node.position = {x, y, z};
    node.handleIn = {x, 0.0f, z};
    node.handleOut = {x, 0.0f, z};
    return node;
}

const std::vector<TrajectoryNode> twoNodes{curveNodeAt(-0.5f, 0.0f, 0.2f), curveNodeAt(0.5f, 0.3f, 0.2f)};

// The top view and the elevation view of one gesture, as the gesture editor builds them.
struct TwoPathViews
{
    TwoPathViews()
    {
        auto ownedTop = std::make_unique<FakeTrajectoryView>();
        auto ownedElevation = std::make_unique<FakeTrajectoryView>();
        // The raw pointers are taken before the moves below, which leave the unique_ptrs empty.
        top = ownedTop.get();
        elevation = ownedElevation.get();
        topPresenter = std::make_unique<GestureTrajectoryPresenter>(std::move(ownedTop), gesture.getTrajectory(),
                                                                    gesture.getMotion(), gesture.getStereoWidth());
        elevationPresenter = std::make_unique<GestureTrajectoryPresenter>(
            std::move(ownedElevation), gesture.getTrajectory(), gesture.getMotion(), gesture.getStereoWidth());
    }

    // Declared before the presenters and so destroyed after them, because they work on this
    // gesture's values until their own destruction.
    Gesture gesture{"Bee", 60};
    FakeTrajectoryView* top = nullptr;
    FakeTrajectoryView* elevation = nullptr;
    std::unique_ptr<GestureTrajectoryPresenter> topPresenter;
    std::unique_ptr<GestureTrajectoryPresenter> elevationPresenter;
};

struct MotionEditor
{
    MotionEditor()
    {
        auto owned = std::make_unique<FakeMotionView>();
        view = owned.get();
        presenter = std::make_unique<GestureMotionPresenter>(std::move(owned), gesture.getMotion());
    }

    Gesture gesture{"Bee", 60};
    FakeMotionView* view = nullptr;
    std::unique_ptr<GestureMotionPresenter> presenter;
};

struct WidthEditor
{
    explicit WidthEditor(std::vector<WidthNode> stored = makeDefaultStereoWidth())
    {
        // The curve is stored before the presenter exists, so what the view shows first comes from
        // construction and not from a change notification.
        gesture.getStereoWidth().set(std::move(stored));
        auto owned = std::make_unique<FakeStereoWidthView>();
        view = owned.get();
        presenter = std::make_unique<GestureStereoWidthPresenter>(std::move(owned), gesture.getStereoWidth());
    }

    Gesture gesture{"Bee", 60};
    FakeStereoWidthView* view = nullptr;
    std::unique_ptr<GestureStereoWidthPresenter> presenter;
};

} // namespace

TEST(GestureTrajectoryPresenter, BothViewsShowTheStoredPathFromTheStart)
{
    TwoPathViews views;
    EXPECT_EQ(views.top->getNodes(), views.gesture.getTrajectory().get());
    EXPECT_EQ(views.elevation->getNodes(), views.gesture.getTrajectory().get());
}

TEST(GestureTrajectoryPresenter, AnEditInEitherViewIsStoredAndShowsInTheOtherAtOnce)
{
    TwoPathViews views;
    // The edit travels from the top view to the stored trajectory and from there to the elevation
    // view, all before this call returns.
    views.top->edit(twoNodes);
    EXPECT_EQ(views.gesture.getTrajectory().get(), twoNodes);
    EXPECT_EQ(views.elevation->getNodes(), twoNodes);
    // The edit is not pushed back at the view it came from.
    EXPECT_EQ(views.top->getSetNodesCount(), 1);

    // Starts from the path both views now hold and changes one height, so the second edit differs
    // from the stored path and has to be passed on.
    auto raised = twoNodes;
    raised[1].position.y = 0.9f;
    views.elevation->edit(raised);
    EXPECT_EQ(views.gesture.getTrajectory().get(), raised);
    EXPECT_EQ(views.top->getNodes(), raised);
    // One push at construction and one for the top view's edit; the elevation view's own edit adds
    // none.
    EXPECT_EQ(views.elevation->getSetNodesCount(), 2);
}

TEST(GestureTrajectoryPresenter, ClearingThePathRestoresTheDefaultPathMotionAndWidth)
{
    TwoPathViews views;
    views.top->edit(twoNodes);
    // Motion and width are moved away from their defaults first, as otherwise the checks for a
    // reset below would pass without one.
    views.gesture.getMotion().set({{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 1.0f}});
    views.gesture.getStereoWidth().set({{0.0f, 90.0f}, {1.0f, -30.0f}});

    // An empty path is the signal to clear. It is not stored as it is: the default path of one
    // node takes its place, and motion and width are reset with it.
    views.top->edit({});

    const auto defaultPath = makeDefaultTrajectory();
    ASSERT_EQ(defaultPath.size(), 1u);
    EXPECT_EQ(defaultPath[0].position, (Vec3{0.0f, 0.0f, -0.5f}));
    EXPECT_EQ(views.gesture.getTrajectory().get(), defaultPath);
    EXPECT_EQ(views.top->getNodes(), defaultPath);
    EXPECT_EQ(views.elevation->getNodes(), defaultPath);
    EXPECT_EQ(views.gesture.getMotion().get(), makeDefaultMotion());
    EXPECT_EQ(views.gesture.getStereoWidth().get(), makeDefaultStereoWidth());
}

TEST(GestureTrajectoryPresenter, ClearingTheDefaultPathStillLeavesItsNodeInTheView)
{
    // The stored path does not change, so no notification brings the node back: the presenter
    // must give it to the view itself.
    TwoPathViews views;
    // The gesture already holds the default path, so setting it again is an equal set and notifies
    // nobody.
    views.top->edit({});
    EXPECT_EQ(views.top->getNodes(), makeDefaultTrajectory());
    EXPECT_EQ(views.elevation->getNodes(), makeDefaultTrajectory());
}

TEST(GestureTrajectoryPresenter, APathSetElsewhereShowsInBothViewsAndDestroyedPresentersHearNothing)
{
    TwoPathViews views;
    views.gesture.getTrajectory().set(twoNodes);
    EXPECT_EQ(views.top->getNodes(), twoNodes);
    EXPECT_EQ(views.elevation->getNodes(), twoNodes);

    // This destroys the fake views too, so top and elevation must not be used from here on.
    views.topPresenter.reset();
    views.elevationPresenter.reset();
    // Still registered presenters would run on freed memory here (caught by ASan).
    views.gesture.getTrajectory().set(makeDefaultTrajectory());
    SUCCEED();
}

TEST(GestureMotionPresenter, AnEditOfTwoOrMoreNodesIsStoredAsItIs)
{
    MotionEditor editor;
    EXPECT_EQ(editor.view->getNodes(), makeDefaultMotion());
    const std::vector<MotionNode> curve{{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
    editor.view->edit(curve);
    EXPECT_EQ(editor.gesture.getMotion().get(), curve);
    // The one push is from construction. The view already holds the stored curve after its edit,
    // so nothing is sent back.
    EXPECT_EQ(editor.view->getSetNodesCount(), 1);
}

TEST(GestureMotionPresenter, AnEditDownToOneNodeSnapsBackToTheStoredCurve)
{
    MotionEditor editor;
    const std::vector<MotionNode> curve{{0.0f, 0.2f}, {1.0f, 0.8f}};
    editor.gesture.getMotion().set(curve);
    // A motion edit needs at least two nodes. One node and none are both refused, unlike an empty
    // path, which means a reset to the default.
    for (const auto& tooFew : {std::vector<MotionNode>{{0.3f, 0.3f}}, std::vector<MotionNode>{}})
    {
        editor.view->edit(tooFew);
        EXPECT_EQ(editor.gesture.getMotion().get(), curve);
        EXPECT_EQ(editor.view->getNodes(), curve);
    }
}

TEST(GestureMotionPresenter, AStoredCurveIsShownOnlyWhenTheViewHoldsAnother)
{
    MotionEditor editor;
    const std::vector<MotionNode> curve{{0.0f, 1.0f}, {1.0f, 0.0f}};
    editor.gesture.getMotion().set(curve);
    EXPECT_EQ(editor.view->getNodes(), curve);
    // One push at construction with the default curve and one for the curve set on the gesture.
    EXPECT_EQ(editor.view->getSetNodesCount(), 2);

    // The view and the gesture both hold this curve already, so neither the store nor the view
    // needs an update.
    editor.view->edit(curve);
    EXPECT_EQ(editor.view->getSetNodesCount(), 2);

    // The view died with the presenter; a presenter still registered would reach it here.
    editor.presenter.reset();
    editor.gesture.getMotion().set(makeDefaultMotion());
}

TEST(GestureStereoWidthPresenter, ShowsDegreesOnTheViewsScaleClamped)
{
    struct Case
    {
        float degrees;
        float shown;
    };
    // The view's scale is degrees divided by 180, limited to -1..1. So 90 gives 0.5 and -45 gives
    // -0.25, while -200 would give about -1.11 and is shown as -1.
    const Case cases[] = {{90.0f, 0.5f}, {-200.0f, -1.0f}, {180.0f, 1.0f}, {-45.0f, -0.25f}, {0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        WidthEditor editor({{0.0f, 0.0f}, {1.0f, c.degrees}});
        EXPECT_EQ(editor.view->getNodes(), (std::vector<WidthNode>{{0.0f, 0.0f}, {1.0f, c.shown}})) << c.degrees;
    }
}

TEST(GestureStereoWidthPresenter, StoresTheViewsValuesInDegreesWithoutPushingThemBack)
{
    WidthEditor editor;
    // Going back to degrees multiplies by 180: 0.25 becomes 45 and -1 becomes -180. 1.5 would be
    // 270 and is stored as the limit, 180.
    editor.view->edit({{0.0f, 0.25f}, {0.5f, -1.0f}, {1.0f, 1.5f}});
    EXPECT_EQ(editor.gesture.getStereoWidth().get(),
              (std::vector<WidthNode>{{0.0f, 45.0f}, {0.5f, -180.0f}, {1.0f, 180.0f}}));
    // 1.5 came back from the model as 1: only that difference reaches the view.
    EXPECT_EQ(editor.view->getNodes(), (std::vector<WidthNode>{{0.0f, 0.25f}, {0.5f, -1.0f}, {1.0f, 1.0f}}));

    // Both nodes at 0.5 are stored as 90 degrees, which converts back to 0.5. The view already
    // shows that, so the count must not move.
    const int pushes = editor.view->getSetNodesCount();
    editor.view->edit({{0.0f, 0.5f}, {1.0f, 0.5f}});
    EXPECT_EQ(editor.view->getSetNodesCount(), pushes);
}

TEST(GestureStereoWidthPresenter, AnEditDownToOneNodeSnapsBackToTheStoredCurve)
{
    WidthEditor editor({{0.0f, 90.0f}, {1.0f, -90.0f}});
    editor.view->edit({{0.5f, 0.3f}});
    EXPECT_EQ(editor.gesture.getStereoWidth().get(), (std::vector<WidthNode>{{0.0f, 90.0f}, {1.0f, -90.0f}}));
    // The refused edit brings back the stored curve on the view's scale: 90 and -90 degrees are
    // shown as 0.5 and -0.5.
    EXPECT_EQ(editor.view->getNodes(), (std::vector<WidthNode>{{0.0f, 0.5f}, {1.0f, -0.5f}}));
}

TEST(GestureStereoWidthPresenter, AStoredCurveSetElsewhereIsShown)
{
    WidthEditor editor;
    // 36 / 180 = 0.2, so a change from outside the view passes through the same conversion as the
    // first display.
    editor.gesture.getStereoWidth().set({{0.0f, 36.0f}, {1.0f, 36.0f}});
    EXPECT_EQ(editor.view->getNodes(), (std::vector<WidthNode>{{0.0f, 0.2f}, {1.0f, 0.2f}}));
}
