#include "logic/Factory.h"

#include "core/Value.h"

#include "core/AxisGizmoGeometryBuilder.h"
#include "core/AxisGizmoLayout.h"
#include "core/CaptionCache.h"
#include "core/CaptionLayout.h"
#include "core/ClipLevelMeter.h"
#include "core/ClipTrimmer.h"
#include "core/FileNameGenerator.h"
#include "core/FootprintViewport.h"
#include "core/GestureCollection.h"
#include "core/GestureKeyFinder.h"
#include "core/GestureMapper.h"
#include "core/JsonConverter.h"
#include "core/SamplePool.h"
#include "core/SubStringFilter.h"
#include "core/TrajectoryEditSession.h"
#include "core/TrajectoryEditor.h"
#include "core/TrajectoryHitTester.h"
#include "core/SoundfileImporter.h"
#include "core/SelectedGestureTracker.h"
#include "core/TrimCommitter.h"
#include "core/TrimPreview.h"
#include "core/TrimDraft.h"
#include "core/RoomCatalog.h"
#include "core/RoomCreator.h"
#include "core/RoomLoader.h"
#include "core/RoomNameRegistry.h"
#include "core/RoomPresetCatalog.h"
#include "core/RoomPresetMaterialCatalog.h"
#include "core/RoomSaver.h"
#include "core/RoomSizePresetCatalog.h"
#include "core/WallMaterialCatalog.h"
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
#include "logic/GestureBindingSynchronizer.h"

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

std::unique_ptr<IFileNameGenerator> Factory::createFileNameGenerator()
{
    return std::make_unique<FileNameGenerator>();
}

std::unique_ptr<IGestureKeyFinder> Factory::createGestureKeyFinder()
{
    return std::make_unique<GestureKeyFinder>();
}

std::unique_ptr<IGestureMapper> Factory::createGestureMapper()
{
    return std::make_unique<GestureMapper>();
}

std::unique_ptr<IGestureCollection> Factory::createGestureCollection()
{
    Factory factory;
    return std::make_unique<GestureCollection>(factory);
}

std::unique_ptr<ISamplePool> Factory::createSamplePool()
{
    return std::make_unique<SamplePool>();
}

std::unique_ptr<ITrajectoryEditor> Factory::createTrajectoryEditor()
{
    return std::make_unique<TrajectoryEditor>();
}

std::unique_ptr<ITrimDraft> Factory::createTrimDraft()
{
    return std::make_unique<TrimDraft>();
}

std::unique_ptr<IClipTrimmer> Factory::createClipTrimmer()
{
    return std::make_unique<ClipTrimmer>();
}

std::unique_ptr<INormalizedViewport> Factory::createFootprintViewport(const float* roomWidth, const float* roomDepth,
                                                                      float marginPixels)
{
    return std::make_unique<FootprintViewport>(roomWidth, roomDepth, marginPixels);
}

std::unique_ptr<ITrajectoryHitTester> Factory::createTrajectoryHitTester(INormalizedViewport* viewport)
{
    Factory factory;
    return std::make_unique<TrajectoryHitTester>(viewport, factory);
}

std::unique_ptr<ITrajectoryEditSession> Factory::createTrajectoryEditSession(INormalizedViewport* viewport)
{
    Factory factory;
    return std::make_unique<TrajectoryEditSession>(viewport, factory);
}

std::unique_ptr<IWallMaterialCatalog> Factory::createWallMaterialCatalog()
{
    return std::make_unique<WallMaterialCatalog>();
}

std::unique_ptr<IRoomSizePresetCatalog> Factory::createRoomSizePresetCatalog()
{
    return std::make_unique<RoomSizePresetCatalog>();
}

std::unique_ptr<IRoomPresetMaterialCatalog> Factory::createRoomPresetMaterialCatalog()
{
    return std::make_unique<RoomPresetMaterialCatalog>();
}

std::unique_ptr<IRoomPresetCatalog> Factory::createRoomPresetCatalog()
{
    Factory factory;
    return std::make_unique<RoomPresetCatalog>(factory);
}

std::unique_ptr<IClipLevelMeter> Factory::createClipLevelMeter()
{
    return std::make_unique<ClipLevelMeter>();
}

std::unique_ptr<ISubStringFilter> Factory::createSubStringFilter()
{
    return std::make_unique<SubStringFilter>();
}

std::unique_ptr<IJsonConverter> Factory::createJsonConverter(std::unique_ptr<IJsonSerializer> serializer)
{
    return std::make_unique<JsonConverter>(std::move(serializer));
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

std::unique_ptr<IRoomNameRegistry> Factory::createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog)
{
    return std::make_unique<RoomNameRegistry>(std::move(catalog));
}

std::unique_ptr<IRoomCatalog> Factory::createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                                                         std::unique_ptr<IJsonSerializer> serializer)
{
    return std::make_unique<RoomCatalog>(std::move(directory), std::move(serializer));
}

std::unique_ptr<IRoomLoader> Factory::createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                       std::unique_ptr<IAudioDecoder> decoder, RoomModel& room)
{
    Factory factory;
    return std::make_unique<RoomLoader>(std::move(directory), std::move(decoder), room, factory);
}

std::unique_ptr<IRoomCreator> Factory::createRoomCreator(std::unique_ptr<IAppDataDirectory> directory, RoomModel& room)
{
    Factory factory;
    return std::make_unique<RoomCreator>(std::move(directory), room, factory);
}

std::unique_ptr<IRoomSaver> Factory::createRoomSaver(std::unique_ptr<IAppDataDirectory> directory, RoomModel& room)
{
    return std::make_unique<RoomSaver>(std::move(directory), room);
}

std::unique_ptr<ISoundfileImporter> Factory::createSoundfileImporter(std::unique_ptr<IAppDataDirectory> directory,
                                                                     std::unique_ptr<IAudioDecoder> decoder,
                                                                     std::unique_ptr<IAudioTrimmer> trimmer,
                                                                     std::unique_ptr<IAudioFileConverter> converter,
                                                                     RoomModel& room)
{
    Factory factory;
    return std::make_unique<SoundfileImporter>(std::move(directory), std::move(decoder), std::move(trimmer),
                                               std::move(converter), room, factory);
}

std::unique_ptr<ISynchronizer>
    Factory::createGestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player, IEqualizer& equalizer,
                                              IGain& gain, ISend& send, IClipRetirement& retirement,
                                              std::unique_ptr<IClock> clock, GestureRenderStates& renderStates)
{
    return std::make_unique<GestureBindingSynchronizer>(gesture, player, equalizer, gain, send, retirement,
                                                        std::move(clock), renderStates);
}

std::unique_ptr<IClipRetirement> Factory::createClipRetirement(std::unique_ptr<IClock> clock,
                                                               IReleasedClipSource& source)
{
    return std::make_unique<ClipRetirement>(std::move(clock), source);
}

std::unique_ptr<ISelectedGestureTracker>
    Factory::createSelectedGestureTracker(IGestureCollection& collection, IValue<std::optional<std::string>>& roomId,
                                          std::unique_ptr<IAppDataDirectory> directory)
{
    return std::make_unique<SelectedGestureTracker>(collection, roomId, std::move(directory));
}

std::unique_ptr<ITrimCommitter> Factory::createTrimCommitter(std::unique_ptr<IAppDataDirectory> directory,
                                                             std::unique_ptr<IAudioTrimmer> trimmer,
                                                             std::unique_ptr<IAudioDecoder> decoder)
{
    Factory factory;
    return std::make_unique<TrimCommitter>(std::move(directory), std::move(trimmer), std::move(decoder), factory);
}

std::unique_ptr<ITrimPreview> Factory::createTrimPreview(std::unique_ptr<IAudioDecoder> decoder,
                                                         ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                                                         ISelectedGestureTracker& tracker, ITrimDraft& draft)
{
    Factory factory;
    return std::make_unique<TrimPreview>(std::move(decoder), previewPlayer, retirement, tracker, draft, factory);
}

} // namespace qv::orvela::core
