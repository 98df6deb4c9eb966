#pragma once

#include "core/IValue.h"
#include "core/MotionNode.h"
#include "core/PackedColour.h"
#include "core/RoomMode.h"
#include "core/SubEditorTab.h"
#include "core/TrajectoryNode.h"
#include "core/ViewMode.h"
#include "core/WidthNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

// The classes created here are only declared, not included, to keep this header cheap for the
// many files that include it; a caller includes the header of what it creates. Add declarations
// in the same order as the create operations below.
class IClipLevelMeter;
class IGeometryBuilder;
struct MeshTriangle;
struct TrajectoryVisual;
class IOrbitCamera;
class ICaptionLayout;
class IAxisGizmoLayout;
class ICaptionCache;
class IClipRetirement;
class IClock;
class IReleasedClipSource;

/** Creates every observable value, core service, presenter and synchronizer, each handed back as
    a std::unique_ptr to the interface its owner holds it by. Builders make a Factory on their
    stack, call what they need and keep the results; objects that create services of their own
    receive a fresh factory for their constructor and do not keep it.
    Adapters an object will own are passed as std::unique_ptr and moved in; every other argument
    is a reference to something the caller keeps alive longer than the new object.
    Message thread only. */
class IFactory
{
public:
    virtual ~IFactory() = default;

    // Observable values: each returns a Value<T> holding the initial value, with no listeners.

    /** A bool value, e.g. a render-option switch or the room-in-use flag. */
    virtual std::unique_ptr<IValue<bool>> createBoolValue(bool initialValue) = 0;
    /** An optional text value, e.g. the current room identifier (empty while no room is open). */
    virtual std::unique_ptr<IValue<std::optional<std::string>>>
        createOptionalStringValue(std::optional<std::string> initialValue) = 0;
    /** An optional int value. */
    virtual std::unique_ptr<IValue<std::optional<int>>> createOptionalIntValue(std::optional<int> initialValue) = 0;
    /** An optional index value, e.g. the selected gesture (empty when nothing is selected). */
    virtual std::unique_ptr<IValue<std::optional<std::uint64_t>>>
        createOptionalIndexValue(std::optional<std::uint64_t> initialValue) = 0;
    /** The room editor's mode. */
    virtual std::unique_ptr<IValue<RoomMode>> createRoomModeValue(RoomMode initialValue) = 0;
    /** The editor's main view. */
    virtual std::unique_ptr<IValue<ViewMode>> createViewModeValue(ViewMode initialValue) = 0;
    /** The gesture editor's lower tab. */
    virtual std::unique_ptr<IValue<SubEditorTab>> createSubEditorTabValue(SubEditorTab initialValue) = 0;
    /** A float value, e.g. a size in metres or a gain in dB. */
    virtual std::unique_ptr<IValue<float>> createFloatValue(float initialValue) = 0;
    /** A UTF-8 text value, e.g. a name or a colour. */
    virtual std::unique_ptr<IValue<std::string>> createStringValue(std::string initialValue) = 0;
    /** An int value, e.g. a MIDI key. */
    virtual std::unique_ptr<IValue<int>> createIntValue(int initialValue) = 0;
    /** A gesture's drawn path. */
    virtual std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
        createTrajectoryNodesValue(std::vector<TrajectoryNode> initialValue) = 0;
    /** A gesture's motion curve. */
    virtual std::unique_ptr<IValue<std::vector<MotionNode>>>
        createMotionNodesValue(std::vector<MotionNode> initialValue) = 0;
    /** A gesture's stereo-width curve. */
    virtual std::unique_ptr<IValue<std::vector<WidthNode>>>
        createWidthNodesValue(std::vector<WidthNode> initialValue) = 0;

    // Core services follow here, then scene objects, then presenters and synchronizers, each
    // group kept together and in the same order in Factory.h and Factory.cpp.

    /** Measures a clip's level around a position, per channel. */
    virtual std::unique_ptr<IClipLevelMeter> createClipLevelMeter() = 0;

    // Scene objects of the 3D view. The builders keep references to the data they draw (owned by
    // the scene, which must outlive them) and read it afresh at every build.

    /** The room's grid and box edges; the edges in the half-way mix of edgeColourA and B. */
    virtual std::unique_ptr<IGeometryBuilder> createGridGeometryBuilder(const float& widthMetres,
                                                                        const float& heightMetres,
                                                                        const float& depthMetres, PackedColour gridColour,
                                                                        PackedColour edgeColourA,
                                                                        PackedColour edgeColourB) = 0;
    /** The orientation gizmo's three axis lines. */
    virtual std::unique_ptr<IGeometryBuilder> createAxisGizmoGeometryBuilder(PackedColour colour) = 0;
    /** The listener's head, filled. */
    virtual std::unique_ptr<IGeometryBuilder> createHeadFillGeometryBuilder(const std::vector<MeshTriangle>& head,
                                                                            PackedColour colour) = 0;
    /** The listener's head as a wireframe. */
    virtual std::unique_ptr<IGeometryBuilder> createHeadWireGeometryBuilder(const std::vector<MeshTriangle>& head,
                                                                            PackedColour colour) = 0;
    /** The sounding gestures' paths. */
    virtual std::unique_ptr<IGeometryBuilder>
        createTrajectoryGeometryBuilder(const std::vector<TrajectoryVisual>& records) = 0;
    /** The sounding gestures' source spheres. */
    virtual std::unique_ptr<IGeometryBuilder> createSourceGeometryBuilder(const std::vector<TrajectoryVisual>& records,
                                                                          PackedColour background) = 0;
    /** The level halos round the sources. */
    virtual std::unique_ptr<IGeometryBuilder> createHaloGeometryBuilder(const std::vector<TrajectoryVisual>& records) = 0;
    /** The translucent plane at ear level. */
    virtual std::unique_ptr<IGeometryBuilder> createEarLevelPlaneGeometryBuilder(const float& widthMetres,
                                                                                 const float& depthMetres,
                                                                                 PackedColour colour) = 0;
    /** The lines from the sources down to ear level. */
    virtual std::unique_ptr<IGeometryBuilder>
        createSourceDropLineGeometryBuilder(const std::vector<TrajectoryVisual>& records) = 0;
    /** The discs under the sources on the ear-level plane. */
    virtual std::unique_ptr<IGeometryBuilder>
        createSourceShadowGeometryBuilder(const std::vector<TrajectoryVisual>& records) = 0;
    /** A camera circling the listener, at its starting pose. */
    virtual std::unique_ptr<IOrbitCamera> createOrbitCamera() = 0;
    /** Places gesture captions below their sources. */
    virtual std::unique_ptr<ICaptionLayout> createCaptionLayout() = 0;
    /** Places the gizmo's axis labels. */
    virtual std::unique_ptr<IAxisGizmoLayout> createAxisGizmoLayout() = 0;
    /** An empty caption cache. */
    virtual std::unique_ptr<ICaptionCache> createCaptionCache() = 0;

    // Presenters and synchronizers.

    /** Keeps replaced clips alive until the engine behind source has let go of them, checked on
        every tick of clock; source must outlive the result. */
    virtual std::unique_ptr<IClipRetirement> createClipRetirement(std::unique_ptr<IClock> clock,
                                                                  IReleasedClipSource& source) = 0;
};

} // namespace qv::orvela::core
