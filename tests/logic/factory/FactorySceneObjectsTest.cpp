/*
 * Checks that the scene objects a Factory creates have the core's concrete types and work on the
 * caller's live data. The first test creates builders on local variables, changes those variables
 * and then builds, so the order of create, change and build matters. The second test looks at the
 * camera, the layouts and the caption cache straight after creation.
 */
#include "logic/factory/Factory.h"

#include "core/scene/AxisGizmoLayout.h"
#include "core/scene/CaptionCache.h"
#include "core/scene/CaptionLayout.h"
#include "core/scene/OrbitCamera.h"
#include "core/scene/geometry/AxisGizmoGeometryBuilder.h"
#include "core/scene/geometry/EarLevelPlaneGeometryBuilder.h"
#include "core/scene/geometry/GridGeometryBuilder.h"
#include "core/scene/geometry/HaloGeometryBuilder.h"
#include "core/scene/geometry/HeadFillGeometryBuilder.h"
#include "core/scene/geometry/HeadWireGeometryBuilder.h"
#include "core/scene/geometry/SourceDropLineGeometryBuilder.h"
#include "core/scene/geometry/SourceGeometryBuilder.h"
#include "core/scene/geometry/SourceShadowGeometryBuilder.h"
#include "core/scene/geometry/TrajectoryGeometryBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv::orvela::core;

TEST(FactorySceneObjects, BuildersDrawTheCallersDataAsItChanges)
{
    Factory factory;
    float width = 6.0f, height = 3.0f, depth = 5.0f;
    const PackedColour grey{255, 40, 49, 63};
    const auto grid = factory.createGridGeometryBuilder(width, height, depth, grey, grey, grey);
    const auto plane = factory.createEarLevelPlaneGeometryBuilder(width, depth, grey);
    // A fatal assertion is used because both pointers are dereferenced below. dynamic_cast on a
    // null pointer gives null, so a missing builder also stops here.
    ASSERT_NE(dynamic_cast<GridGeometryBuilder*>(grid.get()), nullptr);
    ASSERT_NE(dynamic_cast<EarLevelPlaneGeometryBuilder*>(plane.get()), nullptr);
    // Plain auto copies the vertex lists, so the later builds have a fixed state to be compared
    // with. Width feeds both builders, so one change must show in both.
    const auto gridBefore = grid->build().vertices;
    const auto planeBefore = plane->build().vertices;
    width = 10.0f; // the builders hold references, not copies
    EXPECT_NE(grid->build().vertices, gridBefore);
    EXPECT_NE(plane->build().vertices, planeBefore);

    std::vector<MeshTriangle> head{{{-1, 0, 0}, {1, 0, 0}, {0, 1, 1}}};
    const auto fill = factory.createHeadFillGeometryBuilder(head, grey);
    const auto wire = factory.createHeadWireGeometryBuilder(head, grey);
    EXPECT_NE(dynamic_cast<HeadFillGeometryBuilder*>(fill.get()), nullptr);
    EXPECT_NE(dynamic_cast<HeadWireGeometryBuilder*>(wire.get()), nullptr);
    // One triangle has 3 corners when filled. As a wire it has 3 edges with 2 end points each,
    // which makes 6.
    EXPECT_EQ(fill->build().vertexCount(), 3);
    EXPECT_EQ(wire->build().vertexCount(), 6);

    // The list is still empty when the five builders are created and is filled afterwards. It is
    // declared before them, so it also outlives them.
    std::vector<TrajectoryVisual> records;
    const auto paths = factory.createTrajectoryGeometryBuilder(records);
    const auto sources = factory.createSourceGeometryBuilder(records, grey);
    const auto halos = factory.createHaloGeometryBuilder(records);
    const auto drops = factory.createSourceDropLineGeometryBuilder(records);
    const auto shadows = factory.createSourceShadowGeometryBuilder(records);
    EXPECT_NE(dynamic_cast<TrajectoryGeometryBuilder*>(paths.get()), nullptr);
    EXPECT_NE(dynamic_cast<SourceGeometryBuilder*>(sources.get()), nullptr);
    EXPECT_NE(dynamic_cast<HaloGeometryBuilder*>(halos.get()), nullptr);
    EXPECT_NE(dynamic_cast<SourceDropLineGeometryBuilder*>(drops.get()), nullptr);
    EXPECT_NE(dynamic_cast<SourceShadowGeometryBuilder*>(shadows.get()), nullptr);
    TrajectoryVisual bee;
    bee.path = {{0, 1, -1}, {1, 1, -1}};
    bee.source = {0, 1, -1};
    bee.level = 1.0f;
    bee.colour = "ff4fc3f7";
    records.push_back(bee);
    // A braced list in a range-for needs one common pointer type, so all five create methods must
    // return the same interface.
    for (const auto* builder : {paths.get(), sources.get(), halos.get(), drops.get(), shadows.get()})
        EXPECT_GT(builder->build().vertexCount(), 0);

    EXPECT_NE(dynamic_cast<AxisGizmoGeometryBuilder*>(factory.createAxisGizmoGeometryBuilder(grey).get()), nullptr);
}

TEST(FactorySceneObjects, CameraAndCaptionHelpersStartInTheirInitialState)
{
    Factory factory;
    const auto camera = factory.createOrbitCamera();
    ASSERT_NE(dynamic_cast<OrbitCamera*>(camera.get()), nullptr);
    const Vec3 eye = camera->getEyePosition();
    // The eye's distance from the origin is the root of the summed squares, so this fixes the
    // starting distance at 8 whatever the viewing angles are.
    EXPECT_NEAR(std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z), 8.0f, 1e-4f);
    EXPECT_NE(dynamic_cast<CaptionLayout*>(factory.createCaptionLayout().get()), nullptr);
    EXPECT_NE(dynamic_cast<AxisGizmoLayout*>(factory.createAxisGizmoLayout().get()), nullptr);

    const auto cache = factory.createCaptionCache();
    TrajectoryVisual record;
    record.name = "Bee";
    // The result holds indices into the records passed in. With nothing cached yet, the single
    // record is reported as index 0.
    EXPECT_EQ(cache->update({record}, 1.0f), (std::vector<size_t>{0})) << "starts empty";
}
