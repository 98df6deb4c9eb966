/*
 * Checks that the two adapters pass room sizes and trajectory records on to the scene they were
 * built for. Each adapter is driven through its setters, and the result is read from the scene's
 * internal state through OpenGLComponentTestAccess. The final test gets its adapters from a view
 * instead and confirms that a second view's scene stays as it started.
 */
#include "editor/views/observe/ObserveComponent.h"
#include "editor/views/observe/RoomVisualAdapter.h"
#include "editor/views/observe/TrajectoryVisualizerAdapter.h"
#include "logic/factory/Factory.h"
#include "tests/editor/views/scene/OpenGLComponentTestAccess.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace
{
using qv::orvela::ObserveComponent;
using qv::orvela::OpenGLComponent;
using qv::orvela::OpenGLComponentTestAccess;
using qv::orvela::RoomVisualAdapter;
using qv::orvela::TrajectoryVisualizerAdapter;
using qv::orvela::core::TrajectoryVisual;

// Gives the sizes in the order width, height, depth, the order of every expected array below.
std::array<float, 3> sizeOf(const OpenGLComponent& scene)
{
    return {OpenGLComponentTestAccess::roomWidth(scene), OpenGLComponentTestAccess::roomHeight(scene),
            OpenGLComponentTestAccess::roomDepth(scene)};
}

// The path ends exactly at the source position, and x moves both, so records made with different x
// values differ in more than their name.
TrajectoryVisual record(const char* name, float x)
{
    TrajectoryVisual r;
    r.path = {{0.0f, 0.0f, -1.0f}, {x, 0.5f, -2.0f}};
    r.source = {x, 0.5f, -2.0f};
    r.level = 0.5f;
    r.name = name;
    r.colour = "FF7EC8FF";
    return r;
}

TEST(RoomVisualAdapter, EachSizeReachesItsOwnAxisOfTheScene)
{
    struct Case
    {
        const char* call;
        std::function<void(RoomVisualAdapter&)> set;
        std::array<float, 3> size;
    };
    // All cases act on the same scene, so each expected size keeps what earlier cases set: depth 5
    // gives {6, 3, 5} because width 6 and height 3 are still in place. An axis wired to the wrong
    // setter would show up in the other two values.
    const Case cases[] = {
        {"width 6", [](auto& a) { a.setWidth(6.0f); }, {6.0f, 12.0f, 12.0f}},
        {"height 3", [](auto& a) { a.setHeight(3.0f); }, {6.0f, 3.0f, 12.0f}},
        {"depth 5", [](auto& a) { a.setDepth(5.0f); }, {6.0f, 3.0f, 5.0f}},
        {"width again", [](auto& a) { a.setWidth(6.0f); }, {6.0f, 3.0f, 5.0f}},
        {"depth 30", [](auto& a) { a.setDepth(30.0f); }, {6.0f, 3.0f, 30.0f}},
    };
    qv::orvela::core::Factory factory;
    OpenGLComponent scene(factory);
    // The untouched axes in the first two cases rely on this starting size of 12 on each axis.
    ASSERT_EQ(sizeOf(scene), (std::array<float, 3>{12.0f, 12.0f, 12.0f}));
    RoomVisualAdapter adapter(scene);
    for (const auto& c : cases)
    {
        c.set(adapter);
        EXPECT_EQ(sizeOf(scene), c.size) << c.call;
    }
}

TEST(TrajectoryVisualizerAdapter, HandsTheSceneACopyAndEveryListReplacesTheLast)
{
    qv::orvela::core::Factory factory;
    OpenGLComponent scene(factory);
    TrajectoryVisualizerAdapter adapter(scene);

    std::vector<TrajectoryVisual> records{record("Helicopter", 1.0f), record("Bee", -2.0f)};
    adapter.setTrajectories(records);
    const auto& shown = OpenGLComponentTestAccess::records(scene);
    // Stops the test here on a wrong count, since the next line indexes the second record.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].name, "Bee");
    EXPECT_TRUE(OpenGLComponentTestAccess::trajectoriesDirty(scene));

    // The caller's list is its own: changing it afterwards changes nothing in the scene.
    records[0].name = "Changed";
    records.pop_back();
    EXPECT_EQ(OpenGLComponentTestAccess::records(scene).size(), 2u);
    EXPECT_EQ(OpenGLComponentTestAccess::records(scene)[0].name, "Helicopter");

    // An empty list must clear the scene rather than be ignored, or the last gesture would stay
    // drawn.
    adapter.setTrajectories({});
    EXPECT_TRUE(OpenGLComponentTestAccess::records(scene).empty()) << "the last sound stopped";
}

TEST(ObserveComponent, ItsAdaptersFeedItsOwnScene)
{
    ObserveComponent view;
    ObserveComponent other;
    view.makeRoomVisualAdapter()->setHeight(2.5f);
    view.makeTrajectoryVisualizerAdapter()->setTrajectories({record("Swoosh", 0.0f)});
    EXPECT_EQ(sizeOf(view.getScene()), (std::array<float, 3>{12.0f, 2.5f, 12.0f}));
    ASSERT_EQ(OpenGLComponentTestAccess::records(view.getScene()).size(), 1u);
    // The second view never had an adapter, so a change here would mean that the views share
    // state.
    EXPECT_EQ(sizeOf(other.getScene()), (std::array<float, 3>{12.0f, 12.0f, 12.0f}));
    EXPECT_TRUE(OpenGLComponentTestAccess::records(other.getScene()).empty());
}
} // namespace
