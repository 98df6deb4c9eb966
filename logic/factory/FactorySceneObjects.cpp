// The 3D scene: geometry builders, camera and caption layouts, and the scene presenters.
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
#include "logic/scene/GestureTrajectoryVisualizerPresenter.h"
#include "logic/scene/RoomVisualPresenter.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Creates the pieces a 3D scene is assembled from: geometry builders behind one interface, a
// camera, layouts, a caption cache and two presenters. Sizes, head triangles and trajectory
// records come in by const reference and colours by value, so the caller keeps the scene data and
// the factory only passes on access to it. Nothing here calls a builder once it is constructed;
// that is left to whoever receives it. Because the builders share a return type, the compiler will
// not notice if two of them are swapped at the call site.
std::unique_ptr<IGeometryBuilder> Factory::createGridGeometryBuilder(const float& widthMetres,
                                                                     const float& heightMetres,
                                                                     const float& depthMetres, PackedColour gridColour,
                                                                     PackedColour edgeColourA, PackedColour edgeColourB)
{
    // Width, height and depth are all floats and the three colours share one type, so a changed
    // order would still compile. Keep the order as declared: sizes first, then the grid colour,
    // then edge colours A and B.
    return std::make_unique<GridGeometryBuilder>(widthMetres, heightMetres, depthMetres, gridColour, edgeColourA,
                                                 edgeColourB);
}

std::unique_ptr<IGeometryBuilder> Factory::createAxisGizmoGeometryBuilder(PackedColour colour)
{
    return std::make_unique<AxisGizmoGeometryBuilder>(colour);
}

// The triangle list is passed by reference, not copied here, so one loaded head can serve both
// this builder and the wire builder. Keep the list alive for as long as either builder may read
// it.
std::unique_ptr<IGeometryBuilder> Factory::createHeadFillGeometryBuilder(const std::vector<MeshTriangle>& head,
                                                                         PackedColour colour)
{
    return std::make_unique<HeadFillGeometryBuilder>(head, colour);
}

std::unique_ptr<IGeometryBuilder> Factory::createHeadWireGeometryBuilder(const std::vector<MeshTriangle>& head,
                                                                         PackedColour colour)
{
    return std::make_unique<HeadWireGeometryBuilder>(head, colour);
}

// The records stay with the caller. The source, halo, drop line and shadow builders take a list of
// the same type, so a single vector can feed all five and keep them describing the same
// trajectories.
std::unique_ptr<IGeometryBuilder> Factory::createTrajectoryGeometryBuilder(const std::vector<TrajectoryVisual>& records)
{
    return std::make_unique<TrajectoryGeometryBuilder>(records);
}

std::unique_ptr<IGeometryBuilder> Factory::createSourceGeometryBuilder(const std::vector<TrajectoryVisual>& records,
                                                                       PackedColour background)
{
    // Of the builders fed by trajectory records, this is the one that is also given a colour, the
    // background, which is copied at the call.
    return std::make_unique<SourceGeometryBuilder>(records, background);
}

std::unique_ptr<IGeometryBuilder> Factory::createHaloGeometryBuilder(const std::vector<TrajectoryVisual>& records)
{
    return std::make_unique<HaloGeometryBuilder>(records);
}

// Takes width and depth but no height. Both are plain float references, so passing the height by
// mistake as the second argument would compile without a warning from the types.
std::unique_ptr<IGeometryBuilder>
    Factory::createEarLevelPlaneGeometryBuilder(const float& widthMetres, const float& depthMetres, PackedColour colour)
{
    return std::make_unique<EarLevelPlaneGeometryBuilder>(widthMetres, depthMetres, colour);
}

std::unique_ptr<IGeometryBuilder>
    Factory::createSourceDropLineGeometryBuilder(const std::vector<TrajectoryVisual>& records)
{
    return std::make_unique<SourceDropLineGeometryBuilder>(records);
}

std::unique_ptr<IGeometryBuilder>
    Factory::createSourceShadowGeometryBuilder(const std::vector<TrajectoryVisual>& records)
{
    return std::make_unique<SourceShadowGeometryBuilder>(records);
}

std::unique_ptr<IOrbitCamera> Factory::createOrbitCamera()
{
    return std::make_unique<OrbitCamera>();
}

std::unique_ptr<ICaptionLayout> Factory::createCaptionLayout()
{
    return std::make_unique<CaptionLayout>();
}

std::unique_ptr<IAxisGizmoLayout> Factory::createAxisGizmoLayout()
{
    return std::make_unique<AxisGizmoLayout>();
}

std::unique_ptr<ICaptionCache> Factory::createCaptionCache()
{
    return std::make_unique<CaptionCache>();
}

// The visual becomes the presenter's own, while the three sizes are writable values that remain
// with the caller. They share one type, so only their order, width, height, depth, tells them
// apart.
std::unique_ptr<IPresenter> Factory::createRoomVisualPresenter(std::unique_ptr<IRoomVisual> visual,
                                                               IValue<float>& width, IValue<float>& height,
                                                               IValue<float>& depth)
{
    return std::make_unique<RoomVisualPresenter>(std::move(visual), width, height, depth);
}

std::unique_ptr<IPresenter>
    Factory::createGestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> visualizer,
                                                        std::unique_ptr<IClock> clock, RoomModel& room,
                                                        IKeyedSamplePlayers& players)
{
    // Exists only until the return, so the presenter must not hold on to a reference to it; a copy
    // is fine.
    Factory factory;
    // The visualizer and the clock are empty in this function after the call, so they cannot be
    // used again here. The room and the players are only lent and have to outlast the presenter's
    // use of them.
    return std::make_unique<GestureTrajectoryVisualizerPresenter>(std::move(visualizer), std::move(clock), room,
                                                                  players, factory);
}

} // namespace qv::orvela::core
