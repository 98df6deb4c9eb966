/*
 * Builds the objects behind the core interfaces, so that code holding an IFactory needs no
 * concrete class. Each method returns a unique_ptr, which makes the caller the owner of the
 * result. The parameters show who owns the dependencies: a unique_ptr is handed over, while a
 * reference or raw pointer leaves ownership outside. Some results feed later calls, which sets an
 * order: a catalog comes before the registry that takes it, a viewport before its hit tester, and
 * a clip retirement, tracker and draft before the trim preview.
 */
#pragma once

#include "core/IFactory.h"

namespace qv::orvela::core
{

/** The one implementation of IFactory. It holds no state: any number may exist and they are
    interchangeable, so builders make a temporary one wherever they need it. */
class Factory : public IFactory
{
public:
    // Observable values.
    std::unique_ptr<IValue<bool>> createBoolValue(bool initialValue) override;
    // nullopt and an empty string are different initial values, so the absence of a string needs
    // no reserved text.
    std::unique_ptr<IValue<std::optional<std::string>>>
        createOptionalStringValue(std::optional<std::string> initialValue) override;
    std::unique_ptr<IValue<std::optional<int>>> createOptionalIntValue(std::optional<int> initialValue) override;
    // Absence is nullopt, not a sentinel: index 0 is a value like the others, and passing -1 would
    // store 18446744073709551615.
    std::unique_ptr<IValue<std::optional<std::uint64_t>>>
        createOptionalIndexValue(std::optional<std::uint64_t> initialValue) override;
    // A virtual method cannot be a template, so a value type needs a method of its own; observing
    // a new type means adding one here and in IFactory.
    std::unique_ptr<IValue<RoomMode>> createRoomModeValue(RoomMode initialValue) override;
    std::unique_ptr<IValue<ViewMode>> createViewModeValue(ViewMode initialValue) override;
    std::unique_ptr<IValue<SubEditorTab>> createSubEditorTabValue(SubEditorTab initialValue) override;
    std::unique_ptr<IValue<float>> createFloatValue(float initialValue) override;
    std::unique_ptr<IValue<std::string>> createStringValue(std::string initialValue) override;
    std::unique_ptr<IValue<int>> createIntValue(int initialValue) override;
    // Taken by value: a caller that still needs its nodes passes a copy, and one that does not can
    // move them in.
    std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
        createTrajectoryNodesValue(std::vector<TrajectoryNode> initialValue) override;
    std::unique_ptr<IValue<std::vector<MotionNode>>>
        createMotionNodesValue(std::vector<MotionNode> initialValue) override;
    std::unique_ptr<IValue<std::vector<WidthNode>>>
        createWidthNodesValue(std::vector<WidthNode> initialValue) override;

    // Core services, then scene objects, then presenters and synchronizers follow here, in the
    // same order as in IFactory.

    std::unique_ptr<IFileNameGenerator> createFileNameGenerator() override;
    std::unique_ptr<IGestureKeyFinder> createGestureKeyFinder() override;
    std::unique_ptr<IGestureMapper> createGestureMapper() override;
    std::unique_ptr<IGestureCollection> createGestureCollection() override;
    std::unique_ptr<ISamplePool> createSamplePool() override;
    std::unique_ptr<ITrajectoryEditor> createTrajectoryEditor() override;
    std::unique_ptr<ITrimDraft> createTrimDraft() override;
    std::unique_ptr<IClipTrimmer> createClipTrimmer() override;
    // Takes the addresses of the room's width and depth but the margin by value, so a later change
    // to the two floats can be seen through the pointers. Both pointers have the same type, and
    // the compiler will not notice a swap.
    std::unique_ptr<INormalizedViewport> createFootprintViewport(const float* roomWidth, const float* roomDepth,
                                                                 float marginPixels) override;
    // The viewport is borrowed through a raw pointer, so one viewport can serve this hit tester
    // and an edit session.
    std::unique_ptr<ITrajectoryHitTester> createTrajectoryHitTester(INormalizedViewport* viewport) override;
    std::unique_ptr<ITrajectoryEditSession> createTrajectoryEditSession(INormalizedViewport* viewport) override;
    std::unique_ptr<IWallMaterialCatalog> createWallMaterialCatalog() override;
    std::unique_ptr<IRoomSizePresetCatalog> createRoomSizePresetCatalog() override;
    std::unique_ptr<IRoomPresetMaterialCatalog> createRoomPresetMaterialCatalog() override;
    std::unique_ptr<IRoomPresetCatalog> createRoomPresetCatalog() override;
    std::unique_ptr<IClipLevelMeter> createClipLevelMeter() override;
    std::unique_ptr<ISubStringFilter> createSubStringFilter() override;
    std::unique_ptr<IJsonConverter> createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) override;

    // The dimensions are const references, so a literal such as 3.0f would bind to a temporary
    // that dies with the calling statement. Pass floats that live as long as the builder may read
    // them.
    std::unique_ptr<IGeometryBuilder> createGridGeometryBuilder(const float& widthMetres, const float& heightMetres,
                                                                const float& depthMetres, PackedColour gridColour,
                                                                PackedColour edgeColourA,
                                                                PackedColour edgeColourB) override;
    std::unique_ptr<IGeometryBuilder> createAxisGizmoGeometryBuilder(PackedColour colour) override;
    std::unique_ptr<IGeometryBuilder> createHeadFillGeometryBuilder(const std::vector<MeshTriangle>& head,
                                                                    PackedColour colour) override;
    std::unique_ptr<IGeometryBuilder> createHeadWireGeometryBuilder(const std::vector<MeshTriangle>& head,
                                                                    PackedColour colour) override;
    // The records are borrowed, so a single vector can feed this builder and the source, halo,
    // drop line and shadow builders.
    std::unique_ptr<IGeometryBuilder>
        createTrajectoryGeometryBuilder(const std::vector<TrajectoryVisual>& records) override;
    std::unique_ptr<IGeometryBuilder> createSourceGeometryBuilder(const std::vector<TrajectoryVisual>& records,
                                                                  PackedColour background) override;
    std::unique_ptr<IGeometryBuilder> createHaloGeometryBuilder(const std::vector<TrajectoryVisual>& records) override;
    std::unique_ptr<IGeometryBuilder> createEarLevelPlaneGeometryBuilder(const float& widthMetres,
                                                                         const float& depthMetres,
                                                                         PackedColour colour) override;
    std::unique_ptr<IGeometryBuilder>
        createSourceDropLineGeometryBuilder(const std::vector<TrajectoryVisual>& records) override;
    std::unique_ptr<IGeometryBuilder>
        createSourceShadowGeometryBuilder(const std::vector<TrajectoryVisual>& records) override;
    std::unique_ptr<IOrbitCamera> createOrbitCamera() override;
    std::unique_ptr<ICaptionLayout> createCaptionLayout() override;
    std::unique_ptr<IAxisGizmoLayout> createAxisGizmoLayout() override;
    std::unique_ptr<ICaptionCache> createCaptionCache() override;

    // Consumes its catalog: make one with createRoomCatalog and move it in.
    std::unique_ptr<IRoomNameRegistry> createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog) override;
    std::unique_ptr<IRoomCatalog> createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                                                    std::unique_ptr<IJsonSerializer> serializer) override;
    std::unique_ptr<IRoomLoader> createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                  std::unique_ptr<IAudioDecoder> decoder, RoomModel& room) override;
    std::unique_ptr<IRoomCreator> createRoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                                                    RoomModel& room) override;
    std::unique_ptr<IRoomSaver> createRoomSaver(std::unique_ptr<IAppDataDirectory> directory, RoomModel& room) override;
    // The four helpers are consumed, so a second importer needs four new ones; the room alone is
    // shared.
    std::unique_ptr<ISoundfileImporter> createSoundfileImporter(std::unique_ptr<IAppDataDirectory> directory,
                                                                std::unique_ptr<IAudioDecoder> decoder,
                                                                std::unique_ptr<IAudioTrimmer> trimmer,
                                                                std::unique_ptr<IAudioFileConverter> converter,
                                                                RoomModel& room) override;
    // Borrows the gesture, player and targets but takes over its clock. The retirement has to
    // exist first; createClipRetirement makes it.
    std::unique_ptr<ISynchronizer>
        createGestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player, IEqualizer& equalizer, IGain& gain,
                                         ISend& send, IClipRetirement& retirement, std::unique_ptr<IClock> clock,
                                         GestureRenderStates& renderStates) override;
    std::unique_ptr<IClipRetirement> createClipRetirement(std::unique_ptr<IClock> clock,
                                                          IReleasedClipSource& source) override;
    std::unique_ptr<ISelectedGestureTracker>
        createSelectedGestureTracker(IGestureCollection& collection, IValue<std::optional<std::string>>& roomId,
                                     std::unique_ptr<IAppDataDirectory> directory) override;
    // The decoder moves in here, so createTrimPreview, which also takes one over, needs another.
    std::unique_ptr<ITrimCommitter> createTrimCommitter(std::unique_ptr<IAppDataDirectory> directory,
                                                        std::unique_ptr<IAudioTrimmer> trimmer,
                                                        std::unique_ptr<IAudioDecoder> decoder) override;
    // Comes last in the trim chain: the retirement, tracker and draft it borrows are results of
    // methods above.
    std::unique_ptr<ITrimPreview> createTrimPreview(std::unique_ptr<IAudioDecoder> decoder, ISamplePlayer& previewPlayer,
                                                    IClipRetirement& retirement, ISelectedGestureTracker& tracker,
                                                    ITrimDraft& draft) override;
};

} // namespace qv::orvela::core
