/*
 * Checks how a view lays out, shows and hides the single 3D scene it holds. The first two tests
 * need no window and read child bounds and visibility flags directly. The last one puts the view
 * on the desktop, turns the camera with simulated mouse input, then switches setShown and
 * setSceneCovered in turn while the message loop runs. A native surface is expected just when the
 * view is shown and its scene uncovered.
 */
#include "editor/views/observe/ObserveComponent.h"
#include "editor/views/scene/OpenGLAvailability.h"

#include "tests/uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using qv::orvela::ObserveComponent;
using qv::orvela::OpenGLComponent;

/** The scene's OpenGL context holds the component's cached image exactly while it is attached
    (and so owns a native surface over the view). */
bool holdsSurface(OpenGLComponent& scene)
{
    return scene.getCachedComponentImage() != nullptr;
}

TEST(ObserveComponent, HoldsOneVisibleSceneWithItsTooltipThatFillsTheView)
{
    ObserveComponent view;
    ASSERT_EQ(view.getNumChildComponents(), 1);
    auto& scene = view.getScene();
    EXPECT_EQ(view.getChildComponent(0), &scene);
    EXPECT_TRUE(scene.isVisible());
    EXPECT_EQ(scene.getTooltip(),
              "The room seen from outside, with every sounding gesture drawn along its path. "
              "Drag to orbit, scroll to zoom.");
    // One view is resized again and again, so the scene must follow each change, down to an empty
    // 0 x 0 area.
    for (const auto size : {juce::Point<int>{948, 571}, {300, 20}, {1, 1}, {0, 0}})
    {
        view.setSize(size.x, size.y);
        EXPECT_EQ(scene.getBounds(), juce::Rectangle<int>(0, 0, size.x, size.y)) << size.toString();
    }
}

TEST(ObserveComponent, ShowingTheViewAndCoveringItsSceneAreIndependent)
{
    ObserveComponent view;
    auto& scene = view.getScene();
    view.setShown(true);
    EXPECT_TRUE(view.isVisible());
    view.setSceneCovered(true);
    EXPECT_TRUE(view.isVisible()) << "covering leaves the view itself shown";
    EXPECT_FALSE(scene.isVisible());
    // Hiding and showing the view must not clear the cover: the two states are kept apart, and
    // neither call may overwrite the other.
    view.setShown(false);
    view.setShown(true);
    EXPECT_FALSE(scene.isVisible()) << "still covered after the view came back";
    view.setSceneCovered(false);
    EXPECT_TRUE(scene.isVisible());
    view.setShown(false);
    EXPECT_FALSE(view.isVisible());
    // isVisible() reports a component's own flag, not its parent's, so the uncovered scene stays
    // visible inside a hidden view.
    EXPECT_TRUE(scene.isVisible());
}

// On screen, the native surface exists only while the view shows and nothing covers it; taking
// it away and back keeps the camera the user turned.
TEST(ObserveComponent, OnScreenTheSceneHoldsASurfaceOnlyWhileShownAndUncoveredAndKeepsItsCamera)
{
    if (!qv::orvela::systemOffersOpenGL())
        GTEST_SKIP() << "this display offers no OpenGL: the scene never holds a surface";
    ObserveComponent view;
    view.setBounds(40, 40, 480, 300);
    view.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    view.setVisible(true);
    auto& scene = view.getScene();

    qv::test::MouseDriver mouse(scene);
    mouse.press(200.0f, 150.0f);
    mouse.drag(260.0f, 120.0f);
    mouse.release(260.0f, 120.0f);
    mouse.wheel(200.0f, 150.0f, 0.5f);
    const auto turned = scene.getCamera().getViewMatrix().m;
    const auto eye = scene.getCamera().getEyePosition();
    // Compares with the camera of a fresh view; if the input had moved nothing, the checks below
    // would pass even for a camera that was reset.
    ASSERT_NE(turned, ObserveComponent().getScene().getCamera().getViewMatrix().m) << "the drag turned nothing";

    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool surface;
    };
    // The steps build on each other, so their order matters: after "covered while hidden", showing
    // the view alone brings no surface back, and only the final uncovering does.
    const Step steps[] = {
        {"shown", [] {}, true},
        {"covered", [&] { view.setSceneCovered(true); }, false},
        {"uncovered", [&] { view.setSceneCovered(false); }, true},
        {"view hidden", [&] { view.setShown(false); }, false},
        {"covered while hidden", [&] { view.setSceneCovered(true); }, false},
        {"shown while covered", [&] { view.setShown(true); }, false},
        {"uncovered again", [&] { view.setSceneCovered(false); }, true},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        // Runs the message loop until the surface matches, rather than expecting the change as
        // soon as act() returns.
        EXPECT_TRUE(qv::test::pumpUntil([&] { return holdsSurface(scene) == step.surface; }))
            << "holds a surface: " << holdsSurface(scene);
        EXPECT_EQ(scene.getCamera().getViewMatrix().m, turned);
        EXPECT_EQ(scene.getCamera().getEyePosition().x, eye.x);
    }
    view.removeFromDesktop();
}
} // namespace
