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
class IFileNameGenerator;
class IGestureKeyFinder;
class IGestureMapper;
class IGestureCollection;
class ISamplePool;
class ITrajectoryEditor;
class ITrimDraft;
class IClipTrimmer;
class INormalizedViewport;
class ITrajectoryHitTester;
class ITrajectoryEditSession;
class IWallMaterialCatalog;
class IRoomSizePresetCatalog;
class IRoomPresetMaterialCatalog;
class IRoomPresetCatalog;
class IClipLevelMeter;
class ISubStringFilter;
class IJsonConverter;
class IGeometryBuilder;
struct MeshTriangle;
struct TrajectoryVisual;
class IOrbitCamera;
class ICaptionLayout;
class IAxisGizmoLayout;
class ICaptionCache;
class Gesture;
class IEqualizer;
class IGain;
class ISend;
class GestureRenderStates;
class ISynchronizer;
class IClipRetirement;
class IClock;
class IReleasedClipSource;
class IRoomNameRegistry;
class IRoomCatalog;
class IJsonSerializer;
class IRoomLoader;
class IRoomCreator;
class IRoomSaver;
class IAppDataDirectory;
class IAudioDecoder;
class IAudioTrimmer;
class IAudioFileConverter;
class RoomModel;
class ISoundfileImporter;
class IGestureCollection;
class ISelectedGestureTracker;
class ITrimCommitter;
class ISamplePlayer;
class ITrimPreview;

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

    /** Names dry and render files by a hash of what their content depends on. */
    virtual std::unique_ptr<IFileNameGenerator> createFileNameGenerator() = 0;
    /** Finds free MIDI keys and checks key moves against a room's key list. */
    virtual std::unique_ptr<IGestureKeyFinder> createGestureKeyFinder() = 0;
    /** Copies gestures to and from their plain snapshots. */
    virtual std::unique_ptr<IGestureMapper> createGestureMapper() = 0;
    /** An empty gesture list with its own mapper and an empty selection. */
    virtual std::unique_ptr<IGestureCollection> createGestureCollection() = 0;
    /** An empty register of the room's imported sound files. */
    virtual std::unique_ptr<ISamplePool> createSamplePool() = 0;
    /** The edits of a drawn path (append, remove, move, handles). */
    virtual std::unique_ptr<ITrajectoryEditor> createTrajectoryEditor() = 0;
    /** The trim editor's working copy, at the whole sound without fades. */
    virtual std::unique_ptr<ITrimDraft> createTrimDraft() = 0;
    /** Cuts a range out of a clip with linear fades. */
    virtual std::unique_ptr<IClipTrimmer> createClipTrimmer() = 0;
    /** The top view's pixel mapping of the room's footprint; roomWidth and roomDepth (metres)
        are read at every call and must outlive the result. */
    virtual std::unique_ptr<INormalizedViewport> createFootprintViewport(const float* roomWidth,
                                                                         const float* roomDepth,
                                                                         float marginPixels) = 0;
    /** Finds the node or handle under the mouse; viewport must outlive the result. */
    virtual std::unique_ptr<ITrajectoryHitTester> createTrajectoryHitTester(INormalizedViewport* viewport) = 0;
    /** The top view's mouse-editing state machine; viewport must outlive the result. */
    virtual std::unique_ptr<ITrajectoryEditSession> createTrajectoryEditSession(INormalizedViewport* viewport) = 0;
    /** The seven wall materials and their acoustics. */
    virtual std::unique_ptr<IWallMaterialCatalog> createWallMaterialCatalog() = 0;
    /** The thirteen typical room sizes. */
    virtual std::unique_ptr<IRoomSizePresetCatalog> createRoomSizePresetCatalog() = 0;
    /** The wall material of each room-size preset. */
    virtual std::unique_ptr<IRoomPresetMaterialCatalog> createRoomPresetMaterialCatalog() = 0;
    /** Complete room presets: sizes with their materials' acoustics. */
    virtual std::unique_ptr<IRoomPresetCatalog> createRoomPresetCatalog() = 0;
    /** Measures a clip's level around a position, per channel. */
    virtual std::unique_ptr<IClipLevelMeter> createClipLevelMeter() = 0;
    /** Matches the gesture list's search text against gesture names. */
    virtual std::unique_ptr<ISubStringFilter> createSubStringFilter() = 0;
    /** Turns room snapshots into room.json text and back, through the given serializer. */
    virtual std::unique_ptr<IJsonConverter> createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) = 0;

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

    /** Answers whether a room name is taken and makes free ones, over catalog. */
    virtual std::unique_ptr<IRoomNameRegistry> createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog) = 0;
    /** Lists the rooms in directory, reading their files with serializer. */
    virtual std::unique_ptr<IRoomCatalog> createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                                                            std::unique_ptr<IJsonSerializer> serializer) = 0;
    /** Opens rooms of directory in room with their dry clips; room must outlive the result. */
    virtual std::unique_ptr<IRoomLoader> createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                          std::unique_ptr<IAudioDecoder> decoder, RoomModel& room) = 0;
    /** Makes new rooms in directory and opens them in room; room must outlive the result. */
    virtual std::unique_ptr<IRoomCreator> createRoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                                                            RoomModel& room) = 0;
    /** Writes room's open room into directory; room must outlive the result. */
    virtual std::unique_ptr<IRoomSaver> createRoomSaver(std::unique_ptr<IAppDataDirectory> directory,
                                                        RoomModel& room) = 0;
    /** Imports sound files into the open room of room for a gesture; room must outlive the
        result. */
    virtual std::unique_ptr<ISoundfileImporter> createSoundfileImporter(
        std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
        std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter, RoomModel& room) = 0;
    /** Binds gesture to an engine player (seen through its four interfaces): clips load while the
        player is idle, retried on clock's ticks; the mixer strip follows as linear factors. Every
        reference must outlive the result. */
    virtual std::unique_ptr<ISynchronizer>
        createGestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player, IEqualizer& equalizer, IGain& gain,
                                         ISend& send, IClipRetirement& retirement, std::unique_ptr<IClock> clock,
                                         GestureRenderStates& renderStates) = 0;
    /** Keeps replaced clips alive until the engine behind source has let go of them, checked on
        every tick of clock; source must outlive the result. */
    virtual std::unique_ptr<IClipRetirement> createClipRetirement(std::unique_ptr<IClock> clock,
                                                                  IReleasedClipSource& source) = 0;
    /** Follows the selected gesture of collection while roomId names an open room; both must
        outlive the result. */
    virtual std::unique_ptr<ISelectedGestureTracker>
        createSelectedGestureTracker(IGestureCollection& collection, IValue<std::optional<std::string>>& roomId,
                                     std::unique_ptr<IAppDataDirectory> directory) = 0;
    /** Applies a trim draft to a gesture and its dry file. */
    virtual std::unique_ptr<ITrimCommitter> createTrimCommitter(std::unique_ptr<IAppDataDirectory> directory,
                                                                std::unique_ptr<IAudioTrimmer> trimmer,
                                                                std::unique_ptr<IAudioDecoder> decoder) = 0;
    /** Previews the tracked gesture's sound cut by draft on previewPlayer; every reference must
        outlive the result. */
    virtual std::unique_ptr<ITrimPreview> createTrimPreview(std::unique_ptr<IAudioDecoder> decoder,
                                                            ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                                                            ISelectedGestureTracker& tracker, ITrimDraft& draft) = 0;
};

} // namespace qv::orvela::core
