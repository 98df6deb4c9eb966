/*
 * Checks that the factory's editing services are the core classes and that they are wired to the
 * arguments passed in. The viewport reads the room size through pointers, and the edit session and
 * the hit tester convert view points to room positions through a viewport. Room size, viewport and
 * services must therefore be declared in that order, so that each outlives its users.
 */
#include "core/editing/GestureKeyFinder.h"
#include "core/editing/SubStringFilter.h"
#include "core/trajectory/FootprintViewport.h"
#include "core/trajectory/TrajectoryEditSession.h"
#include "core/trajectory/TrajectoryEditor.h"
#include "core/trajectory/TrajectoryHitTester.h"
#include "logic/factory/Factory.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace qv::orvela::core;

TEST(FactoryEditingServices, StatelessServicesAreTheCoreClasses)
{
    Factory factory;
    EXPECT_NE(dynamic_cast<GestureKeyFinder*>(factory.createGestureKeyFinder().get()), nullptr);
    EXPECT_NE(dynamic_cast<SubStringFilter*>(factory.createSubStringFilter().get()), nullptr);
    EXPECT_NE(dynamic_cast<TrajectoryEditor*>(factory.createTrajectoryEditor().get()), nullptr);
}

TEST(FactoryEditingServices, ViewportReadsTheRoomSizeItWasPointedAtWithItsMargin)
{
    float width = 10.0f;
    float depth = 5.0f;
    auto viewport = Factory().createFootprintViewport(&width, &depth, 6.0f);
    ASSERT_NE(dynamic_cast<FootprintViewport*>(viewport.get()), nullptr);
    viewport->setViewSize(100.0f, 100.0f);
    // The margin leaves 88 of 100 pixels for the width of 10, which is 8.8 per unit. A depth of 5
    // takes 44 pixels, centred at (100 - 44) / 2 = 28.
    EXPECT_FLOAT_EQ(viewport->getFootprintRect().y, 28.0f);
    depth = 10.0f;
    EXPECT_FLOAT_EQ(viewport->getFootprintRect().y, 6.0f);
}

TEST(FactoryEditingServices, SessionAndHitTesterMeasureThroughTheGivenViewport)
{
    float width = 2.0f;
    float depth = 2.0f;
    auto viewport = Factory().createFootprintViewport(&width, &depth, 0.0f);
    viewport->setViewSize(100.0f, 100.0f);

    auto tester = Factory().createTrajectoryHitTester(viewport.get());
    ASSERT_NE(dynamic_cast<TrajectoryHitTester*>(tester.get()), nullptr);
    auto session = Factory().createTrajectoryEditSession(viewport.get());
    ASSERT_NE(dynamic_cast<TrajectoryEditSession*>(session.get()), nullptr);

    std::vector<TrajectoryNode> nodes;
    session->mouseDown(nodes, {75.0f, 25.0f}, false);
    ASSERT_EQ(nodes.size(), 1u);
    // A room of 2 by 2 fills the view at 50 pixels per unit, with its origin in the centre: (75 -
    // 50) / 50 = 0.5 and (25 - 50) / 50 = -0.5.
    EXPECT_EQ(nodes[0].position, (Vec3{0.5f, 0.0f, -0.5f}));
    EXPECT_EQ(tester->hitNode(nodes, {75.0f, 25.0f}), std::optional<std::size_t>{0});
}

} // namespace
