#include "logic/Factory.h"

#include "core/Value.h"

#include "core/AxisGizmoGeometryBuilder.h"
#include "core/AxisGizmoLayout.h"
#include "core/CaptionCache.h"
#include "core/CaptionLayout.h"
#include "core/ClipLevelMeter.h"
#include "core/ClipRetirement.h"
#include "core/EarLevelPlaneGeometryBuilder.h"
#include "core/GridGeometryBuilder.h"
#include "core/HaloGeometryBuilder.h"
#include "core/HeadFillGeometryBuilder.h"
#include "core/HeadWireGeometryBuilder.h"
#include "core/OrbitCamera.h"
#include "core/SourceDropLineGeometryBuilder.h"
#include "core/SourceGeometryBuilder.h"
#include "core/SourceShadowGeometryBuilder.h"
#include "core/TrajectoryGeometryBuilder.h"

#include <utility>

namespace qv::orvela::core
{
namespace
{

template <typename T>
std::unique_ptr<IValue<T>> makeValue(T initialValue)
{
    return std::make_unique<Value<T>>(std::move(initialValue));
}

} // namespace

// Observable values ------------------------------------------------------------------------------

std::unique_ptr<IValue<bool>> Factory::createBoolValue(bool initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<std::optional<std::string>>>
Factory::createOptionalStringValue(std::optional<std::string> initialValue)
{
    return makeValue(std::move(initialValue));
}

std::unique_ptr<IValue<std::optional<int>>> Factory::createOptionalIntValue(std::optional<int> initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<std::optional<std::uint64_t>>>
Factory::createOptionalIndexValue(std::optional<std::uint64_t> initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<RoomMode>> Factory::createRoomModeValue(RoomMode initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<ViewMode>> Factory::createViewModeValue(ViewMode initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<SubEditorTab>> Factory::createSubEditorTabValue(SubEditorTab initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<float>> Factory::createFloatValue(float initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<std::string>> Factory::createStringValue(std::string initialValue)
{
    return makeValue(std::move(initialValue));
}

std::unique_ptr<IValue<int>> Factory::createIntValue(int initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
Factory::createTrajectoryNodesValue(std::vector<TrajectoryNode> initialValue)
{
    return makeValue(std::move(initialValue));
}

std::unique_ptr<IValue<std::vector<MotionNode>>> Factory::createMotionNodesValue(std::vector<MotionNode> initialValue)
{
    return makeValue(std::move(initialValue));
}

std::unique_ptr<IValue<std::vector<WidthNode>>> Factory::createWidthNodesValue(std::vector<WidthNode> initialValue)
{
    return makeValue(std::move(initialValue));
}

// Core services, then scene objects, then presenters and synchronizers follow below, in the same
// order as in IFactory.

// Core services ----------------------------------------------------------------------------------

std::unique_ptr<IClipLevelMeter> Factory::createClipLevelMeter()
{
    return std::make_unique<ClipLevelMeter>();
}

// Scene objects ----------------------------------------------------------------------------------

std::unique_ptr<IGeometryBuilder> Factory::createGridGeometryBuilder(const float& widthMetres,
                                                                     const float& heightMetres,
                                                                     const float& depthMetres, PackedColour gridColour,
                                                                     PackedColour edgeColourA, PackedColour edgeColourB)
{
    return std::make_unique<GridGeometryBuilder>(widthMetres, heightMetres, depthMetres, gridColour, edgeColourA,
                                                 edgeColourB);
}

std::unique_ptr<IGeometryBuilder> Factory::createAxisGizmoGeometryBuilder(PackedColour colour)
{
    return std::make_unique<AxisGizmoGeometryBuilder>(colour);
}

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

std::unique_ptr<IGeometryBuilder> Factory::createTrajectoryGeometryBuilder(const std::vector<TrajectoryVisual>& records)
{
    return std::make_unique<TrajectoryGeometryBuilder>(records);
}

std::unique_ptr<IGeometryBuilder> Factory::createSourceGeometryBuilder(const std::vector<TrajectoryVisual>& records,
                                                                       PackedColour background)
{
    return std::make_unique<SourceGeometryBuilder>(records, background);
}

std::unique_ptr<IGeometryBuilder> Factory::createHaloGeometryBuilder(const std::vector<TrajectoryVisual>& records)
{
    return std::make_unique<HaloGeometryBuilder>(records);
}

std::unique_ptr<IGeometryBuilder> Factory::createEarLevelPlaneGeometryBuilder(const float& widthMetres,
                                                                              const float& depthMetres,
                                                                              PackedColour colour)
{
    return std::make_unique<EarLevelPlaneGeometryBuilder>(widthMetres, depthMetres, colour);
}

std::unique_ptr<IGeometryBuilder>
Factory::createSourceDropLineGeometryBuilder(const std::vector<TrajectoryVisual>& records)
{
    return std::make_unique<SourceDropLineGeometryBuilder>(records);
}

std::unique_ptr<IGeometryBuilder> Factory::createSourceShadowGeometryBuilder(const std::vector<TrajectoryVisual>& records)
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

// Presenters and synchronizers -------------------------------------------------------------------

std::unique_ptr<IClipRetirement> Factory::createClipRetirement(std::unique_ptr<IClock> clock,
                                                               IReleasedClipSource& source)
{
    return std::make_unique<ClipRetirement>(std::move(clock), source);
}

} // namespace qv::orvela::core
