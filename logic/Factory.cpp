/*
 * Builds core services, scene objects, presenters and synchronizers, mostly behind interfaces, so
 * callers wire them together without naming the concrete classes. Most methods are a single
 * construction. A unique_ptr parameter is moved into the new object; a reference or pointer is
 * passed on and stays the caller's, who must keep its target alive while the new object uses it.
 * Many results are inputs of other methods, for example catalog, then name registry, then save
 * presenter, so dependencies are built first and borrowed ones destroyed last. These methods store
 * nothing in the factory.
 */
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
#include "logic/TrimComponentVisibilityPresenter.h"
#include "logic/ToggleButtonPresenter.h"
#include "logic/ViewModeButtonPresenter.h"
#include "logic/ManualButtonPresenter.h"
#include "logic/StatusLabelPresenter.h"
#include "logic/TooltipLabelPresenter.h"
#include "logic/MainShowablePresenter.h"
#include "logic/ObserveShowablePresenter.h"
#include "logic/SubEditorTabButtonPresenter.h"
#include "logic/SubEditorTabVisibilityPresenter.h"
#include "logic/SubEditorTabTitlePresenter.h"
#include "logic/NameLabelPresenter.h"
#include "logic/RenderProgressPresenter.h"
#include "logic/PercentLabelPresenter.h"
#include "logic/RenderQueuePresenter.h"
#include "logic/GestureMixKnobPresenter.h"
#include "logic/GestureDopplerKnobPresenter.h"
#include "logic/MasterGainKnobPresenter.h"
#include "logic/MasterLevelPresenter.h"
#include "logic/StatsPresenter.h"
#include "logic/SourceFileNameLabelPresenter.h"
#include "logic/SourceWaveformPresenter.h"
#include "logic/TrimButtonEnablePresenter.h"
#include "logic/TrimWaveformPresenter.h"
#include "logic/TrimZoomPresenter.h"
#include "logic/TrimPreviewPresenter.h"
#include "logic/TrimPlayheadPresenter.h"
#include "logic/TrimSourceNameLabelPresenter.h"
#include "logic/MasterGainSynchronizer.h"
#include "logic/ReverbAcousticsSynchronizer.h"
#include "logic/ReverbDimensionsSynchronizer.h"
#include "logic/RoomBinauralizeSynchronizer.h"
#include "logic/GestureBinauralizeSynchronizer.h"
#include "logic/GesturePoolSynchronizer.h"
#include "logic/RoomClaimSynchronizer.h"
#include "logic/RoomInUseMuteSynchronizer.h"
#include "logic/InitialRoomPresenter.h"
#include "logic/RoomCancelEnablePresenter.h"
#include "logic/RoomComponentVisibilityPresenter.h"
#include "logic/RoomDeletePresenter.h"
#include "logic/RoomEditorValues.h"
#include "logic/RoomInUseVisibilityPresenter.h"
#include "logic/RoomListPresenter.h"
#include "logic/RoomModeLabelPresenter.h"
#include "logic/RoomPresetMaterialPresenter.h"
#include "logic/RoomSaveEnablePresenter.h"
#include "logic/RoomSavePresenter.h"
#include "logic/RoomSizePresenter.h"
#include "logic/RoomSizePresetPresenter.h"
#include "logic/RoomVisualPresenter.h"
#include "logic/SampleGesturePresenter.h"
#include "logic/WallMaterialPresenter.h"
#include "logic/GestureAddPresenter.h"
#include "logic/GestureColorPresenter.h"
#include "logic/GestureDeletePresenter.h"
#include "logic/GestureDuplicatePresenter.h"
#include "logic/GestureEditPresenter.h"
#include "logic/GestureFilterPresenter.h"
#include "logic/GestureKeyHighlightPresenter.h"
#include "logic/GestureKeyMarkerPresenter.h"
#include "logic/GestureKeyPlayPresenter.h"
#include "logic/GestureKeySelectPresenter.h"
#include "logic/GestureRenderStatePresenter.h"
#include "logic/GestureSelectionPresenter.h"
#include "logic/GestureSlotCountPresenter.h"
#include "logic/GestureSoundfileDropPresenter.h"
#include "logic/GestureTablePresenter.h"
#include "logic/InitialKeyWindowPresenter.h"
#include "logic/KeyPlaybackIndicatorPresenter.h"
#include "logic/KeyRangeLabelPresenter.h"
#include "logic/KeyRangeScrollPresenter.h"
#include "logic/KeySlotMapPresenter.h"
#include "logic/ElevationFramePresenter.h"
#include "logic/GestureEditorMountPresenter.h"
#include "logic/GestureMotionPresenter.h"
#include "logic/GestureMotionWaveformPresenter.h"
#include "logic/GestureStereoWidthPresenter.h"
#include "logic/GestureTrajectoryPresenter.h"
#include "logic/GestureTrajectoryVisualizerPresenter.h"
#include "logic/GestureTrajectoryWaveformPresenter.h"
#include "logic/MotionPlayheadPresenter.h"
#include "logic/MotionReferenceLinesPresenter.h"
#include "logic/PlayButtonEnablePresenter.h"
#include "logic/PlayButtonPresenter.h"
#include "logic/PlayheadPresenter.h"
#include "logic/StereoPlayheadPresenter.h"
#include "logic/StereoWidthAxisPresenter.h"
#include "logic/StereoWidthTabEnablePresenter.h"
#include "logic/StopButtonPresenter.h"
#include "logic/TrajectoryEditEnablePresenter.h"
#include "logic/TrajectoryFramePresenter.h"
#include "logic/TransportTimePresenter.h"
#include "audio/MidiNoteRouter.h"

#include <utility>

namespace qv::orvela::core
{
namespace
{

// Wraps initialValue in a Value<T> and returns it as the interface. T is deduced from the by-value
// parameter, so constness and references fall away: a std::optional<int> argument gives a
// Value<std::optional<int>>.
template <typename T>
std::unique_ptr<IValue<T>> makeValue(T initialValue)
{
    // initialValue is not read again, so it can be given away; for strings and node lists this
    // lets the constructor take over the buffer.
    return std::make_unique<Value<T>>(std::move(initialValue));
}

} // namespace

// Observable values ------------------------------------------------------------------------------

std::unique_ptr<IValue<bool>> Factory::createBoolValue(bool initialValue)
{
    return makeValue(initialValue);
}

// std::nullopt is a valid start and gives a value without a string. The presenters below take the
// room id in this type, which keeps "no id" distinct from an empty one.
std::unique_ptr<IValue<std::optional<std::string>>>
Factory::createOptionalStringValue(std::optional<std::string> initialValue)
{
    return makeValue(std::move(initialValue));
}

std::unique_ptr<IValue<std::optional<int>>> Factory::createOptionalIntValue(std::optional<int> initialValue)
{
    // T is deduced as std::optional<int>. A bare int would yield a pointer to IValue<int>, which
    // does not convert to the return type and fails to compile.
    return makeValue(initialValue);
}

// Uses std::uint64_t because createGestureSelectionPresenter takes its index in exactly this type;
// a value of another optional type cannot bind to that reference.
std::unique_ptr<IValue<std::optional<std::uint64_t>>>
Factory::createOptionalIndexValue(std::optional<std::uint64_t> initialValue)
{
    return makeValue(initialValue);
}

// One RoomMode value can be lent to the save, delete and mode label presenters, which then work on
// the same mode. It has to outlive them.
std::unique_ptr<IValue<RoomMode>> Factory::createRoomModeValue(RoomMode initialValue)
{
    return makeValue(initialValue);
}

// Pass the same object to createViewModeButtonPresenter and to the showable presenters; with
// separate values the buttons would not reach the views.
std::unique_ptr<IValue<ViewMode>> Factory::createViewModeValue(ViewMode initialValue)
{
    return makeValue(initialValue);
}

// The presenters for tab buttons, visibility, title and stereo width enabling take this type by
// reference and work together only when given the same object.
std::unique_ptr<IValue<SubEditorTab>> Factory::createSubEditorTabValue(SubEditorTab initialValue)
{
    return makeValue(initialValue);
}

// Neither unit nor range is checked. The same type serves metres, decibels, seconds and progress
// further down, so two float values swapped at a call site still compile.
std::unique_ptr<IValue<float>> Factory::createFloatValue(float initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<std::string>> Factory::createStringValue(std::string initialValue)
{
    return makeValue(std::move(initialValue));
}

// For values that always exist, such as the key given to createGestureColorPresenter;
// createOptionalIntValue is the choice where a number may be absent.
std::unique_ptr<IValue<int>> Factory::createIntValue(int initialValue)
{
    return makeValue(initialValue);
}

// The whole list is one value, not one value per node. The trajectory, reference line and stats
// presenters take it in this form, and an empty list is accepted.
std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
Factory::createTrajectoryNodesValue(std::vector<TrajectoryNode> initialValue)
{
    return makeValue(std::move(initialValue));
}

// createPlayheadPresenter, createGestureMotionPresenter and createStatsPresenter borrow this type;
// they need the same object to work on the same motion.
std::unique_ptr<IValue<std::vector<MotionNode>>> Factory::createMotionNodesValue(std::vector<MotionNode> initialValue)
{
    return makeValue(std::move(initialValue));
}

// Borrowed by createGestureTrajectoryPresenter and createGestureStereoWidthPresenter, which must
// get the same object to agree on the widths.
std::unique_ptr<IValue<std::vector<WidthNode>>> Factory::createWidthNodesValue(std::vector<WidthNode> initialValue)
{
    return makeValue(std::move(initialValue));
}

// Core services, then scene objects, then presenters and synchronizers follow below, in the same
// order as in IFactory.

// Core services ----------------------------------------------------------------------------------

std::unique_ptr<IFileNameGenerator> Factory::createFileNameGenerator()
{
    // Each call makes a new object; there is no shared instance behind the factory.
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
    // This Factory dies when the method returns, so the collection can use it only while being
    // constructed; a reference kept for later would dangle. The same holds for the other local
    // factories below.
    Factory factory;
    return std::make_unique<GestureCollection>(factory);
}

// createTrimSourceNameLabelPresenter borrows a pool. Each call here makes a separate one, so hand
// on the pool already in use rather than creating a second.
std::unique_ptr<ISamplePool> Factory::createSamplePool()
{
    return std::make_unique<SamplePool>();
}

std::unique_ptr<ITrajectoryEditor> Factory::createTrajectoryEditor()
{
    return std::make_unique<TrajectoryEditor>();
}

// The draft is state that the trim objects share: the creators of the trim preview, waveform, zoom
// and playhead take it by reference. Give them the same draft and destroy it after them.
std::unique_ptr<ITrimDraft> Factory::createTrimDraft()
{
    return std::make_unique<TrimDraft>();
}

std::unique_ptr<IClipTrimmer> Factory::createClipTrimmer()
{
    return std::make_unique<ClipTrimmer>();
}

// Width and depth come as pointers and are passed on without a null check. As addresses and not
// numbers are handed over, both floats must stay in place as long as the viewport reads them.
std::unique_ptr<INormalizedViewport> Factory::createFootprintViewport(const float* roomWidth, const float* roomDepth,
                                                                      float marginPixels)
{
    return std::make_unique<FootprintViewport>(roomWidth, roomDepth, marginPixels);
}

// The viewport stays the caller's. Use the same one for the hit tester and the edit session, so
// that hits and edits refer to the same frame.
std::unique_ptr<ITrajectoryHitTester> Factory::createTrajectoryHitTester(INormalizedViewport* viewport)
{
    Factory factory;
    return std::make_unique<TrajectoryHitTester>(viewport, factory);
}

// Passes the viewport pointer on without checking it for null; it must stay valid until the
// session is gone.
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

// The size and material preset catalogs above are built without arguments. This one receives a
// factory, so it can create objects of its own during construction.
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

// The converter takes the serializer over. A caller that also needs one for createRoomCatalog has
// to make a second one.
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
    // The sizes are passed as references, so a builder that keeps them can follow a room being
    // resized without being rebuilt. A literal would bind to a temporary that is gone after the
    // calling expression. The colours are plain copies.
    return std::make_unique<GridGeometryBuilder>(widthMetres, heightMetres, depthMetres, gridColour, edgeColourA,
                                                 edgeColourB);
}

// Gets a colour but no room size, so resizing the room has no way to reach it through these
// arguments.
std::unique_ptr<IGeometryBuilder> Factory::createAxisGizmoGeometryBuilder(PackedColour colour)
{
    return std::make_unique<AxisGizmoGeometryBuilder>(colour);
}

// The mesh is lent and not copied on the way, so one vector can serve this builder and the wire
// builder. Keep it alive as long as either reads it.
std::unique_ptr<IGeometryBuilder> Factory::createHeadFillGeometryBuilder(const std::vector<MeshTriangle>& head,
                                                                         PackedColour colour)
{
    return std::make_unique<HeadFillGeometryBuilder>(head, colour);
}

// Has the same parameters as createHeadFillGeometryBuilder, so mixing up the two calls still
// compiles.
std::unique_ptr<IGeometryBuilder> Factory::createHeadWireGeometryBuilder(const std::vector<MeshTriangle>& head,
                                                                         PackedColour colour)
{
    return std::make_unique<HeadWireGeometryBuilder>(head, colour);
}

// The trajectory, source, halo, drop line and shadow builders can share one vector. They cannot
// change it through this const reference, but they see what its owner changes as long as the
// vector object itself lives.
std::unique_ptr<IGeometryBuilder> Factory::createTrajectoryGeometryBuilder(const std::vector<TrajectoryVisual>& records)
{
    return std::make_unique<TrajectoryGeometryBuilder>(records);
}

// Takes a background colour besides the records; the halo, drop line and shadow builders get the
// records alone.
std::unique_ptr<IGeometryBuilder> Factory::createSourceGeometryBuilder(const std::vector<TrajectoryVisual>& records,
                                                                       PackedColour background)
{
    return std::make_unique<SourceGeometryBuilder>(records, background);
}

// The records are the only input, so anything that varies from halo to halo has to come from them.
std::unique_ptr<IGeometryBuilder> Factory::createHaloGeometryBuilder(const std::vector<TrajectoryVisual>& records)
{
    return std::make_unique<HaloGeometryBuilder>(records);
}

// The order is width, depth: there is no height between them as in createGridGeometryBuilder. The
// sizes are references that must stay valid, the colour a copy.
std::unique_ptr<IGeometryBuilder> Factory::createEarLevelPlaneGeometryBuilder(const float& widthMetres,
                                                                              const float& depthMetres,
                                                                              PackedColour colour)
{
    return std::make_unique<EarLevelPlaneGeometryBuilder>(widthMetres, depthMetres, colour);
}

// Comes back as an IGeometryBuilder like the other builders, so a caller can keep all of them in
// one list.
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

// Cache and caption layout are built independently and neither receives the other, so bringing
// them together is up to whoever uses both.
std::unique_ptr<ICaptionCache> Factory::createCaptionCache()
{
    return std::make_unique<CaptionCache>();
}

// The button is given away but the editor is lent, since createTrimWaveformPresenter borrows a
// trim editor as well and neither presenter may destroy it.
std::unique_ptr<IPresenter> Factory::createTrimComponentVisibilityPresenter(std::unique_ptr<IButton> trimButton,
                                                                            IShowable& trimEditor)
{
    return std::make_unique<TrimComponentVisibilityPresenter>(std::move(trimButton), trimEditor);
}

// viewMode is the shared value, buttonMode a fixed copy naming the mode this button stands for.
// Each button needs its own call, and a wrong constant still compiles.
std::unique_ptr<IPresenter> Factory::createViewModeButtonPresenter(std::unique_ptr<IButton> button,
                                                                   IValue<ViewMode>& viewMode, ViewMode buttonMode)
{
    return std::make_unique<ViewModeButtonPresenter>(std::move(button), viewMode, buttonMode);
}

// The button is owned and the bool shared, so the same value can also drive other presenters that
// take an IValue<bool>&.
std::unique_ptr<IPresenter> Factory::createToggleButtonPresenter(std::unique_ptr<IButton> button, IValue<bool>& value)
{
    return std::make_unique<ToggleButtonPresenter>(std::move(button), value);
}

// Both arguments are moved in, which leaves the caller's two pointers null. No reference is passed
// that would have to outlive the presenter.
std::unique_ptr<IPresenter> Factory::createManualButtonPresenter(std::unique_ptr<IButton> button,
                                                                 std::unique_ptr<IManual> manual)
{
    return std::make_unique<ManualButtonPresenter>(std::move(button), std::move(manual));
}

// The last three values have one type and are told apart by position: width, height, depth. The
// compiler does not notice a swap. The view mode and the room name are borrowed like them.
std::unique_ptr<IPresenter> Factory::createStatusLabelPresenter(std::unique_ptr<ILabel> label,
                                                                std::unique_ptr<ITooltipSource> tooltips,
                                                                IValue<ViewMode>& viewMode,
                                                                IValue<std::string>& roomName,
                                                                IValue<float>& roomWidthMetres,
                                                                IValue<float>& roomHeightMetres,
                                                                IValue<float>& roomDepthMetres)
{
    return std::make_unique<StatusLabelPresenter>(std::move(label), std::move(tooltips), viewMode, roomName,
                                                  roomWidthMetres, roomHeightMetres, roomDepthMetres);
}

// Presenters and synchronizers -------------------------------------------------------------------

std::unique_ptr<ISynchronizer> Factory::createRoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& mute,
                                                                       std::unique_ptr<IClock> retryClock)
{
    // roomInUse has to be the object that createRoomClaimSynchronizer receives, or the mute would
    // follow a different flag. The mute is borrowed, the clock owned.
    return std::make_unique<RoomInUseMuteSynchronizer>(roomInUse, mute, std::move(retryClock));
}

// createStatusLabelPresenter takes an ITooltipSource too. A unique_ptr has one owner, so the two
// presenters need separate source objects.
std::unique_ptr<IPresenter> Factory::createTooltipLabelPresenter(std::unique_ptr<ILabel> label,
                                                                 std::unique_ptr<ITooltipSource> tooltips)
{
    return std::make_unique<TooltipLabelPresenter>(std::move(label), std::move(tooltips));
}

std::unique_ptr<IPresenter> Factory::createMainShowablePresenter(IShowable& editView, IValue<ViewMode>& viewMode)
{
    return std::make_unique<MainShowablePresenter>(editView, viewMode);
}

// roomEditorVisible is owned here, unlike viewMode beside it. The caller gives the object away, so
// a visibility that others must read as well needs a second IValue<bool> for it.
std::unique_ptr<IPresenter> Factory::createObserveShowablePresenter(IShowable& observeView,
                                                                    std::unique_ptr<IValue<bool>> roomEditorVisible,
                                                                    IValue<ViewMode>& viewMode)
{
    return std::make_unique<ObserveShowablePresenter>(observeView, std::move(roomEditorVisible), viewMode);
}

// tab is the shared selection, buttonTab the constant for this button. The buttons of one tab row
// need the same tab object and different constants.
std::unique_ptr<IPresenter> Factory::createSubEditorTabButtonPresenter(std::unique_ptr<IButton> button,
                                                                       IValue<SubEditorTab>& tab,
                                                                       SubEditorTab buttonTab)
{
    return std::make_unique<SubEditorTabButtonPresenter>(std::move(button), tab, buttonTab);
}

// The three views have one type and are told apart by position: elevation, motion, stereo width.
// Exchanging two compiles and pairs a view with the wrong tab.
std::unique_ptr<IPresenter> Factory::createSubEditorTabVisibilityPresenter(std::unique_ptr<IShowable> elevationView,
                                                                           std::unique_ptr<IShowable> motionView,
                                                                           std::unique_ptr<IShowable> stereoWidthView,
                                                                           IValue<SubEditorTab>& tab)
{
    return std::make_unique<SubEditorTabVisibilityPresenter>(std::move(elevationView), std::move(motionView),
                                                             std::move(stereoWidthView), tab);
}

// Needs the tab object that the tab buttons use, or the title would follow another selection.
std::unique_ptr<IPresenter> Factory::createSubEditorTabTitlePresenter(std::unique_ptr<ILabel> title,
                                                                      IValue<SubEditorTab>& tab)
{
    return std::make_unique<SubEditorTabTitlePresenter>(std::move(title), tab);
}

// Takes nine owned controls and three borrowed objects. The seven sliders have one type, so the
// compiler cannot notice a swap; their order is the same as in createRoomSavePresenter.
std::unique_ptr<IPresenter> Factory::createRoomComponentVisibilityPresenter(
    std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
    std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
    std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
    IShowable& roomEditor, RoomModel& room, IValue<RoomMode>& roomMode)
{
    Factory factory;
    // RoomEditorSliders is filled by position, so the moves inside the braces must stay in the
    // order of its members. The braces bundle the seven pointers into one argument.
    return std::make_unique<RoomComponentVisibilityPresenter>(
        std::move(roomMenu), std::move(nameField),
        RoomEditorSliders{std::move(width), std::move(height), std::move(depth), std::move(absorption),
                          std::move(hfDamping), std::move(scattering), std::move(rt60)},
        roomEditor, room, roomMode, factory);
}

// Owns its controls just as createRoomComponentVisibilityPresenter does. Where both work on the
// same on-screen slider, the caller has to make a second ISlider object for it.
std::unique_ptr<IPresenter> Factory::createRoomSavePresenter(
    std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
    std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
    std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
    std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IRoomNameRegistry> names,
    std::unique_ptr<IConfirmation> confirmation, IShowable& roomEditor, RoomModel& room, IValue<RoomMode>& roomMode,
    IValue<bool>& roomInUse)
{
    // names comes from createRoomNameRegistry, which itself takes over a catalog, so the order of
    // building is catalog, registry, presenter.
    return std::make_unique<RoomSavePresenter>(
        std::move(saveButton), std::move(nameField),
        RoomEditorSliders{std::move(width), std::move(height), std::move(depth), std::move(absorption),
                          std::move(hfDamping), std::move(scattering), std::move(rt60)},
        std::move(directory), std::move(names), std::move(confirmation), roomEditor, room, roomMode, roomInUse);
}

// Everything is moved in: in contrast to createRoomVisualPresenter, it gets the sizes from sliders
// and receives no shared value. Slider order is width, height, depth.
std::unique_ptr<IPresenter> Factory::createRoomSizePresenter(std::unique_ptr<ISlider> width,
                                                             std::unique_ptr<ISlider> height,
                                                             std::unique_ptr<ISlider> depth,
                                                             std::unique_ptr<IRoomVisual> preview)
{
    return std::make_unique<RoomSizePresenter>(std::move(width), std::move(height), std::move(depth),
                                               std::move(preview));
}

// Takes the sizes from shared values. The three references have one type, so keep the order width,
// height, depth.
std::unique_ptr<IPresenter> Factory::createRoomVisualPresenter(std::unique_ptr<IRoomVisual> visual,
                                                               IValue<float>& width, IValue<float>& height,
                                                               IValue<float>& depth)
{
    return std::make_unique<RoomVisualPresenter>(std::move(visual), width, height, depth);
}

// The sliders follow the box in the order absorption, hfDamping, scattering, rt60.
// createRoomPresetMaterialPresenter has the same parameter list, so calling one in place of the
// other compiles.
std::unique_ptr<IPresenter> Factory::createWallMaterialPresenter(std::unique_ptr<IComboBox> materialBox,
                                                                 std::unique_ptr<ISlider> absorption,
                                                                 std::unique_ptr<ISlider> hfDamping,
                                                                 std::unique_ptr<ISlider> scattering,
                                                                 std::unique_ptr<ISlider> rt60)
{
    // No catalog is passed in, so one that the presenter wants from a factory has to be created
    // through this one during construction.
    Factory factory;
    return std::make_unique<WallMaterialPresenter>(std::move(materialBox), std::move(absorption),
                                                   std::move(hfDamping), std::move(scattering), std::move(rt60),
                                                   factory);
}

// Receives the size sliders but not the acoustic ones, which go to
// createRoomPresetMaterialPresenter. A preset box that should affect both needs both presenters,
// each with its own IComboBox object.
std::unique_ptr<IPresenter> Factory::createRoomSizePresetPresenter(std::unique_ptr<IComboBox> presetBox,
                                                                   std::unique_ptr<ISlider> width,
                                                                   std::unique_ptr<ISlider> height,
                                                                   std::unique_ptr<ISlider> depth)
{
    Factory factory;
    return std::make_unique<RoomSizePresetPresenter>(std::move(presetBox), std::move(width), std::move(height),
                                                     std::move(depth), factory);
}

// Expects the preset box, not the wall material box. Both are IComboBox, so the compiler does not
// notice the wrong one.
std::unique_ptr<IPresenter> Factory::createRoomPresetMaterialPresenter(std::unique_ptr<IComboBox> presetBox,
                                                                       std::unique_ptr<ISlider> absorption,
                                                                       std::unique_ptr<ISlider> hfDamping,
                                                                       std::unique_ptr<ISlider> scattering,
                                                                       std::unique_ptr<ISlider> rt60)
{
    Factory factory;
    return std::make_unique<RoomPresetMaterialPresenter>(std::move(presetBox), std::move(absorption),
                                                         std::move(hfDamping), std::move(scattering),
                                                         std::move(rt60), factory);
}

// Accepts any string value, so it is not tied to the name of a room.
std::unique_ptr<IPresenter> Factory::createNameLabelPresenter(std::unique_ptr<ILabel> label, IValue<std::string>& name)
{
    return std::make_unique<NameLabelPresenter>(std::move(label), name);
}

// Give it the RoomMode value that the save and delete presenters use; a second value would leave
// the title on a mode of its own.
std::unique_ptr<IPresenter> Factory::createRoomModeLabelPresenter(std::unique_ptr<ILabel> title,
                                                                  IValue<RoomMode>& roomMode)
{
    return std::make_unique<RoomModeLabelPresenter>(std::move(title), roomMode);
}

// The loader carries a RoomModel reference from createRoomLoader. It must be the model passed as
// room, or loader and presenter would act on different models.
std::unique_ptr<IPresenter> Factory::createRoomDeletePresenter(std::unique_ptr<IComboBox> roomMenu,
                                                               std::unique_ptr<ITextEditor> nameField,
                                                               std::unique_ptr<IAppDataDirectory> directory,
                                                               std::unique_ptr<IRoomCatalog> catalog,
                                                               std::unique_ptr<IRoomLoader> loader,
                                                               IShowable& roomEditor, IValue<RoomMode>& roomMode,
                                                               RoomModel& room)
{
    return std::make_unique<RoomDeletePresenter>(std::move(roomMenu), std::move(nameField), std::move(directory),
                                                 std::move(catalog), std::move(loader), roomEditor, roomMode, room);
}

// Returns the concrete type instead of IPresenter, so callers can use members beyond that
// interface; the code that destroys the pointer needs the full class definition.
std::unique_ptr<SampleGesturePresenter> Factory::createSampleGesturePresenter(
    std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<ISampleContent> content,
    std::unique_ptr<ISoundfileImporter> importer, RoomModel& room)
{
    Factory factory;
    // The importer was built around a RoomModel of its own, which has to be the room passed here.
    return std::make_unique<SampleGesturePresenter>(std::move(directory), std::move(content), std::move(importer),
                                                    room, factory);
}

// roomId may hold std::nullopt, so a missing room is a legal state and the caller need not invent
// an id before this call.
std::unique_ptr<IPresenter> Factory::createInitialRoomPresenter(IShowable& roomEditor,
                                                                std::unique_ptr<IRoomCreator> creator,
                                                                std::unique_ptr<IRoomNameRegistry> names,
                                                                IValue<RoomMode>& roomMode,
                                                                IValue<std::optional<std::string>>& roomId)
{
    return std::make_unique<InitialRoomPresenter>(roomEditor, std::move(creator), std::move(names), roomMode, roomId);
}

// The button arrives as an IEnableable and not as an IButton, so the presenter gets no more than
// that interface offers.
std::unique_ptr<IPresenter> Factory::createRoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                                                                     IValue<std::optional<std::string>>& roomId)
{
    return std::make_unique<RoomCancelEnablePresenter>(std::move(cancelButton), roomId);
}

// No shared value is passed; the name field is the only input that the enabled state can follow
// here.
std::unique_ptr<IPresenter> Factory::createRoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                                                   std::unique_ptr<ITextEditor> nameField)
{
    return std::make_unique<RoomSaveEnablePresenter>(std::move(saveButton), std::move(nameField));
}

// Loader and saver are each built around a RoomModel and must have been given the same one, as
// this presenter receives no model to compare them with. roomId and roomInUse stay shared.
std::unique_ptr<IPresenter> Factory::createRoomListPresenter(std::unique_ptr<IRoomMenu> menu,
                                                             std::unique_ptr<IRoomCatalog> catalog,
                                                             std::unique_ptr<IRoomLoader> loader,
                                                             std::unique_ptr<IRoomSaver> saver,
                                                             std::unique_ptr<INotice> notice,
                                                             IValue<std::optional<std::string>>& roomId,
                                                             IValue<bool>& roomInUse)
{
    return std::make_unique<RoomListPresenter>(std::move(menu), std::move(catalog), std::move(loader),
                                               std::move(saver), std::move(notice), roomId, roomInUse);
}

// The lock passes to the synchronizer, while roomInUse is shared: the mute, overlay, list and save
// creators take the same flag and need the same object.
std::unique_ptr<ISynchronizer> Factory::createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                                                    IValue<std::optional<std::string>>& roomId,
                                                                    IValue<bool>& roomInUse)
{
    return std::make_unique<RoomClaimSynchronizer>(std::move(lock), roomId, roomInUse);
}

// The overlay is lent, so the end of this presenter does not destroy it.
std::unique_ptr<IPresenter> Factory::createRoomInUseVisibilityPresenter(IShowable& overlay, IValue<bool>& roomInUse)
{
    return std::make_unique<RoomInUseVisibilityPresenter>(overlay, roomInUse);
}

// The catalog disappears into the registry. createRoomListPresenter wants a catalog of its own, so
// the caller has to create another.
std::unique_ptr<IRoomNameRegistry> Factory::createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog)
{
    return std::make_unique<RoomNameRegistry>(std::move(catalog));
}

// Start of the room chain: it needs a directory and a serializer but no RoomModel. The result is
// moved into a registry, a list presenter or a delete presenter.
std::unique_ptr<IRoomCatalog> Factory::createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                                                         std::unique_ptr<IJsonSerializer> serializer)
{
    return std::make_unique<RoomCatalog>(std::move(directory), std::move(serializer));
}

// The reference is not const, so the loader can change the caller's model in place. The model must
// outlive the loader, including the time the loader spends inside a presenter.
std::unique_ptr<IRoomLoader> Factory::createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                       std::unique_ptr<IAudioDecoder> decoder, RoomModel& room)
{
    Factory factory;
    return std::make_unique<RoomLoader>(std::move(directory), std::move(decoder), room, factory);
}

// createRoomSaver has the same parameters but passes no factory. The creator gets one and can
// build helpers while it is constructed. createInitialRoomPresenter takes the result over.
std::unique_ptr<IRoomCreator> Factory::createRoomCreator(std::unique_ptr<IAppDataDirectory> directory, RoomModel& room)
{
    Factory factory;
    return std::make_unique<RoomCreator>(std::move(directory), room, factory);
}

// Both this saver and the loader hold to the model they are given, so a list presenter's pair has
// to be created with the same room.
std::unique_ptr<IRoomSaver> Factory::createRoomSaver(std::unique_ptr<IAppDataDirectory> directory, RoomModel& room)
{
    return std::make_unique<RoomSaver>(std::move(directory), room);
}

// The four tools come in the order directory, decoder, trimmer, converter. createTrimCommitter has
// the trimmer before the decoder, so its argument list cannot be copied here.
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

// The room is passed as a whole, so the presenter reaches the gestures through it and not through
// an IGestureCollection parameter.
std::unique_ptr<IPresenter> Factory::createGestureAddPresenter(std::unique_ptr<IButton> button, RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureAddPresenter>(std::move(button), room, factory);
}

// The table is lent because the selection, edit and drop presenters take one as well. It must
// outlive those that share it.
std::unique_ptr<IPresenter> Factory::createGestureTablePresenter(IGestureTable& table, RoomModel& room)
{
    return std::make_unique<GestureTablePresenter>(table, room);
}

// Owns the search field but borrows the IGestureVisibility, which therefore has to outlive the
// presenter.
std::unique_ptr<IPresenter> Factory::createGestureFilterPresenter(std::unique_ptr<ITextEditor> searchField,
                                                                  IGestureVisibility& visibility, RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureFilterPresenter>(std::move(searchField), visibility, room, factory);
}

// Gets the model and no number, so any counting is left to the presenter or to helpers it makes
// from the factory.
std::unique_ptr<IPresenter> Factory::createGestureSlotCountPresenter(std::unique_ptr<ILabel> label, RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureSlotCountPresenter>(std::move(label), room, factory);
}

// renderStates must be the object that createGestureBindingSynchronizer receives, so that view and
// synchronizer work on the same states. The view's interface, IGestureRenderStates, differs from
// that type by a single letter.
std::unique_ptr<IPresenter> Factory::createGestureRenderStatePresenter(IGestureRenderStates& view, RoomModel& room,
                                                                       GestureRenderStates& renderStates)
{
    return std::make_unique<GestureRenderStatePresenter>(view, room, renderStates);
}

// Neither range nor scale of progress is checked. Give createPercentLabelPresenter the same value
// if bar and label are to agree.
std::unique_ptr<IPresenter> Factory::createRenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                                                   IValue<float>& progress)
{
    return std::make_unique<RenderProgressPresenter>(std::move(bar), progress);
}

// Passes progress on unconverted, so turning it into a percentage is the presenter's task.
std::unique_ptr<IPresenter> Factory::createPercentLabelPresenter(std::unique_ptr<ILabel> label, IValue<float>& progress)
{
    return std::make_unique<PercentLabelPresenter>(std::move(label), progress);
}

// Both labels have one type: the running label comes first, the queue label second, and a swap
// compiles.
std::unique_ptr<IPresenter> Factory::createRenderQueuePresenter(std::unique_ptr<ILabel> runningLabel,
                                                                std::unique_ptr<ILabel> queueLabel,
                                                                IRenderQueueReadout& readout)
{
    return std::make_unique<RenderQueuePresenter>(std::move(runningLabel), std::move(queueLabel), readout);
}

// The index is an optional, so "nothing selected" is representable without a reserved number.
std::unique_ptr<IPresenter>
    Factory::createGestureSelectionPresenter(IGestureTable& table, IValue<std::optional<std::uint64_t>>& selectedIndex)
{
    return std::make_unique<GestureSelectionPresenter>(table, selectedIndex);
}

// Besides the room it gets the data directory, which createGestureAddPresenter does without, so it
// can reach stored files as well as the gesture.
std::unique_ptr<IPresenter> Factory::createGestureDeletePresenter(std::unique_ptr<IButton> button,
                                                                  std::unique_ptr<IAppDataDirectory> directory,
                                                                  RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureDeletePresenter>(std::move(button), std::move(directory), room, factory);
}

// Has the same parameter list as createGestureDeletePresenter, so a mix-up at the call site
// compiles and wires the button to the wrong action.
std::unique_ptr<IPresenter> Factory::createGestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                                                     std::unique_ptr<IAppDataDirectory> directory,
                                                                     RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureDuplicatePresenter>(std::move(button), std::move(directory), room, factory);
}

// Takes the shared table where delete and duplicate take a button of their own.
std::unique_ptr<IPresenter> Factory::createGestureEditPresenter(IGestureTable& table,
                                                                std::unique_ptr<IAppDataDirectory> directory,
                                                                RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureEditPresenter>(table, std::move(directory), room, factory);
}

// The importer already refers to a RoomModel from createSoundfileImporter. It must be the one
// passed as room, or importer and presenter would work on different rooms.
std::unique_ptr<IPresenter> Factory::createGestureSoundfileDropPresenter(IGestureTable& table,
                                                                         std::unique_ptr<INotice> notice,
                                                                         std::unique_ptr<ISoundfileImporter> importer,
                                                                         RoomModel& room)
{
    return std::make_unique<GestureSoundfileDropPresenter>(table, std::move(notice), std::move(importer), room);
}

std::unique_ptr<IPresenter> Factory::createGestureMixKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& valueDb)
{
    return std::make_unique<GestureMixKnobPresenter>(std::move(knob), valueDb);
}

// Built like the mix knob's presenter, but the value is a percentage. Both are IValue<float>, so
// the compiler cannot tell decibels from percent.
std::unique_ptr<IPresenter> Factory::createGestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob,
                                                                       IValue<float>& dopplerPercent)
{
    return std::make_unique<GestureDopplerKnobPresenter>(std::move(knob), dopplerPercent);
}

// Pass the same value to createMasterGainSynchronizer, where it is called masterGainDecibels;
// otherwise turning the knob would not reach the gain.
std::unique_ptr<IPresenter> Factory::createMasterGainKnobPresenter(std::unique_ptr<IKnob> knob,
                                                                   IValue<float>& masterGainDb)
{
    return std::make_unique<MasterGainKnobPresenter>(std::move(knob), masterGainDb);
}

// Left meter first, then right: both have one type, so a swap compiles and exchanges the channels.
// outputLevel is borrowed, the clock owned.
std::unique_ptr<IPresenter> Factory::createMasterLevelPresenter(std::unique_ptr<ILevelIndicator> leftMeter,
                                                                std::unique_ptr<ILevelIndicator> rightMeter,
                                                                std::unique_ptr<IClock> clock,
                                                                IOutputLevel& outputLevel)
{
    return std::make_unique<MasterLevelPresenter>(std::move(leftMeter), std::move(rightMeter), std::move(clock),
                                                  outputLevel);
}

// One view is fed from three lists, trajectory, motion and width. They have to belong to the same
// gesture, which nothing here checks.
std::unique_ptr<IPresenter>
    Factory::createGestureTrajectoryPresenter(std::unique_ptr<ITrajectoryView> view,
                                              IValue<std::vector<TrajectoryNode>>& trajectory,
                                              IValue<std::vector<MotionNode>>& motion,
                                              IValue<std::vector<WidthNode>>& stereoWidth)
{
    return std::make_unique<GestureTrajectoryPresenter>(std::move(view), trajectory, motion, stereoWidth);
}

// Gets the gesture itself and not one of its values, so the presenter can reach whatever the
// gesture exposes. The gesture must outlive it.
std::unique_ptr<IPresenter>
    Factory::createGestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> waveform, Gesture& gesture)
{
    return std::make_unique<GestureTrajectoryWaveformPresenter>(std::move(waveform), gesture);
}

// Takes width and depth, the two sizes visible from above; the height goes to
// createElevationFramePresenter.
std::unique_ptr<IPresenter> Factory::createTrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> frame,
                                                                    IValue<float>& roomWidth, IValue<float>& roomDepth)
{
    return std::make_unique<TrajectoryFramePresenter>(std::move(frame), roomWidth, roomDepth);
}

// The single float counts as the height purely by its position, so a width or depth passed by
// mistake compiles.
std::unique_ptr<IPresenter> Factory::createElevationFramePresenter(std::unique_ptr<IElevationFrame> frame,
                                                                   IValue<float>& roomHeight)
{
    return std::make_unique<ElevationFramePresenter>(std::move(frame), roomHeight);
}

// Needs the same list object as createGestureTrajectoryPresenter if both views are to show one
// gesture's motion.
std::unique_ptr<IPresenter> Factory::createGestureMotionPresenter(std::unique_ptr<IMotionView> view,
                                                                  IValue<std::vector<MotionNode>>& motion)
{
    return std::make_unique<GestureMotionPresenter>(std::move(view), motion);
}

std::unique_ptr<IPresenter>
    Factory::createGestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> waveform, Gesture& gesture)
{
    return std::make_unique<GestureMotionWaveformPresenter>(std::move(waveform), gesture);
}

// The list is handed on without being looked at, so an empty one passes through to the presenter.
std::unique_ptr<IPresenter> Factory::createGestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view,
                                                                       IValue<std::vector<WidthNode>>& stereoWidth)
{
    return std::make_unique<GestureStereoWidthPresenter>(std::move(view), stereoWidth);
}

// Takes the duration as a shared value and not as a fixed number, so the axis can change along
// with it.
std::unique_ptr<IPresenter> Factory::createStereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> axis,
                                                                    IValue<float>& dryDuration)
{
    return std::make_unique<StereoWidthAxisPresenter>(std::move(axis), dryDuration);
}

// Takes the trajectory nodes, not the motion nodes that the name may suggest.
std::unique_ptr<IPresenter>
    Factory::createMotionReferenceLinesPresenter(std::unique_ptr<IMotionReferenceLines> lines,
                                                 IValue<std::vector<TrajectoryNode>>& trajectory)
{
    return std::make_unique<MotionReferenceLinesPresenter>(std::move(lines), trajectory);
}

// Gets no motion list, in contrast to createPlayheadPresenter. Both take an IPlayhead, so a
// playhead meant for the other one still compiles.
std::unique_ptr<IPresenter> Factory::createMotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                                   std::unique_ptr<IClock> clock,
                                                                   ISamplePlayer& player)
{
    return std::make_unique<MotionPlayheadPresenter>(std::move(playhead), std::move(clock), player);
}

// Everything is borrowed: display, path and six values must outlive the presenter. The path is
// const and can only be read through this reference. The last four values share a type, in the
// order duration, width, height, depth.
std::unique_ptr<IPresenter> Factory::createStatsPresenter(
    IStatsDisplay& display, const TrajectoryPath& path, IValue<std::vector<TrajectoryNode>>& trajectory,
    IValue<std::vector<MotionNode>>& motion, IValue<float>& dryDurationSeconds, IValue<float>& roomWidthMetres,
    IValue<float>& roomHeightMetres, IValue<float>& roomDepthMetres)
{
    return std::make_unique<StatsPresenter>(display, path, trajectory, motion, dryDurationSeconds, roomWidthMetres,
                                            roomHeightMetres, roomDepthMetres);
}

// Receives the room and no gesture, so which gesture to mount has to be worked out from the room.
std::unique_ptr<IPresenter> Factory::createGestureEditorMountPresenter(IGestureEditorMount& mount, RoomModel& room)
{
    return std::make_unique<GestureEditorMountPresenter>(mount, room);
}

// createGestureKeySelectPresenter also takes over an IKeyboard, so playing and selecting on one
// on-screen keyboard needs two such objects. The player provider is borrowed.
std::unique_ptr<IPresenter> Factory::createGestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard,
                                                                   RoomModel& room, ISamplePlayerProvider& players)
{
    Factory factory;
    return std::make_unique<GestureKeyPlayPresenter>(std::move(keyboard), room, players, factory);
}

std::unique_ptr<IPresenter> Factory::createGestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter,
                                                                        RoomModel& room)
{
    return std::make_unique<GestureKeyHighlightPresenter>(std::move(highlighter), room);
}

std::unique_ptr<IPresenter> Factory::createGestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker,
                                                                     RoomModel& room)
{
    return std::make_unique<GestureKeyMarkerPresenter>(std::move(marker), room);
}

// No player provider is passed, in contrast to createGestureKeyPlayPresenter, so a key press
// reaches this presenter without a means to start a sound.
std::unique_ptr<IPresenter> Factory::createGestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard,
                                                                     RoomModel& room)
{
    Factory factory;
    return std::make_unique<GestureKeySelectPresenter>(std::move(keyboard), room, factory);
}

// The range is moved in. The scroll, slot map and label presenters take one over too, so each
// needs its own IKeyRange object.
std::unique_ptr<IPresenter> Factory::createInitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange)
{
    return std::make_unique<InitialKeyWindowPresenter>(std::move(keyRange));
}

// direction goes on unchecked. One presenter serves one button, so a pair of scroll buttons takes
// two calls.
std::unique_ptr<IPresenter> Factory::createKeyRangeScrollPresenter(std::unique_ptr<IButton> button,
                                                                   std::unique_ptr<IKeyRange> keyRange, int direction)
{
    return std::make_unique<KeyRangeScrollPresenter>(std::move(button), std::move(keyRange), direction);
}

// No shared value is passed, so agreement with the other key range presenters has to come from
// what their IKeyRange objects refer to.
std::unique_ptr<IPresenter> Factory::createKeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                                                               std::unique_ptr<IKeyRange> keyRange)
{
    return std::make_unique<KeySlotMapPresenter>(std::move(slotMap), std::move(keyRange));
}

std::unique_ptr<IPresenter> Factory::createKeyRangeLabelPresenter(std::unique_ptr<ILabel> label,
                                                                  std::unique_ptr<IKeyRange> keyRange)
{
    return std::make_unique<KeyRangeLabelPresenter>(std::move(label), std::move(keyRange));
}

// Takes the room besides the soundfile string, so the label is not limited to the text of that
// string.
std::unique_ptr<IPresenter> Factory::createSourceFileNameLabelPresenter(std::unique_ptr<ILabel> label, RoomModel& room,
                                                                        IValue<std::string>& soundfile)
{
    return std::make_unique<SourceFileNameLabelPresenter>(std::move(label), room, soundfile);
}

// Directory, room id and soundfile come in together so that the file can be located from them; the
// id may be absent.
std::unique_ptr<IPresenter> Factory::createSourceWaveformPresenter(std::unique_ptr<ISourceWaveform> waveform,
                                                                   std::unique_ptr<IAppDataDirectory> directory,
                                                                   std::unique_ptr<IAudioDecoder> decoder,
                                                                   IValue<std::optional<std::string>>& roomId,
                                                                   IValue<std::string>& soundfile)
{
    return std::make_unique<SourceWaveformPresenter>(std::move(waveform), std::move(directory), std::move(decoder),
                                                     roomId, soundfile);
}

// The soundfile string is the only state passed, so the enabled state has nothing else to follow.
std::unique_ptr<IPresenter> Factory::createTrimButtonEnablePresenter(std::unique_ptr<IEnableable> trimButton,
                                                                     IValue<std::string>& soundfile)
{
    return std::make_unique<TrimButtonEnablePresenter>(std::move(trimButton), soundfile);
}

// Can share its soundfile value with the trim button's presenter, but the button itself is moved
// in, so each button needs a presenter of its own.
std::unique_ptr<IPresenter> Factory::createPlayButtonEnablePresenter(std::unique_ptr<IEnableable> playButton,
                                                                     IValue<std::string>& soundfile)
{
    return std::make_unique<PlayButtonEnablePresenter>(std::move(playButton), soundfile);
}

// The duration comes as a separate value in seconds. It must belong to the sound that player
// plays, which is not checked here.
std::unique_ptr<IPresenter> Factory::createTransportTimePresenter(std::unique_ptr<ILabel> label,
                                                                  std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                                                  IValue<float>& durationSeconds)
{
    return std::make_unique<TransportTimePresenter>(std::move(label), std::move(clock), player, durationSeconds);
}

// Owns a clock as well as the button, so it can look at the player again later and not just on a
// click.
std::unique_ptr<IPresenter> Factory::createPlayButtonPresenter(std::unique_ptr<IButton> button,
                                                               std::unique_ptr<IClock> clock, ISamplePlayer& player)
{
    return std::make_unique<PlayButtonPresenter>(std::move(button), std::move(clock), player);
}

// Has no clock, unlike createPlayButtonPresenter: the button is the only source of events passed
// in.
std::unique_ptr<IPresenter> Factory::createStopButtonPresenter(std::unique_ptr<IButton> button, ISamplePlayer& player)
{
    return std::make_unique<StopButtonPresenter>(std::move(button), player);
}

// The motion list joins the player so that the playhead can be placed by the gesture's motion and
// not just by elapsed time.
std::unique_ptr<IPresenter> Factory::createPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                             std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                                             IValue<std::vector<MotionNode>>& motion)
{
    return std::make_unique<PlayheadPresenter>(std::move(playhead), std::move(clock), player, motion);
}

// Takes gesture and room in place of a motion list. The gesture has to be the one that player
// plays; a mismatch compiles.
std::unique_ptr<IPresenter> Factory::createStereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> playhead,
                                                                   std::unique_ptr<IClock> clock,
                                                                   ISamplePlayer& player, Gesture& gesture,
                                                                   RoomModel& room)
{
    return std::make_unique<StereoPlayheadPresenter>(std::move(playhead), std::move(clock), player, gesture, room);
}

// The parameter is called playhead but is an IColorable, so any object with that interface fits.
// The colour string goes on unparsed.
std::unique_ptr<IPresenter> Factory::createGestureColorPresenter(std::unique_ptr<IColorable> playhead,
                                                                 IValue<std::string>& colour, IValue<int>& key)
{
    return std::make_unique<GestureColorPresenter>(std::move(playhead), colour, key);
}

// The view is taken as an IEnableable, so a separate object is needed beside the ITrajectoryView
// given to createGestureTrajectoryPresenter.
std::unique_ptr<IPresenter> Factory::createTrajectoryEditEnablePresenter(std::unique_ptr<IEnableable> view,
                                                                         std::unique_ptr<IClock> clock,
                                                                         ISamplePlayer& player)
{
    return std::make_unique<TrajectoryEditEnablePresenter>(std::move(view), std::move(clock), player);
}

// tab is a non-const reference, so the presenter is able to change the selected tab as well as the
// button's enabled state.
std::unique_ptr<IPresenter> Factory::createStereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> tabButton,
                                                                         Gesture& gesture, RoomModel& room,
                                                                         IValue<SubEditorTab>& tab)
{
    return std::make_unique<StereoWidthTabEnablePresenter>(std::move(tabButton), gesture, room, tab);
}

// Ties one gesture to its player, equalizer, gain and send. They are borrowed, so the synchronizer
// must be destroyed before them; the clock is the only part it owns.
std::unique_ptr<ISynchronizer>
    Factory::createGestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player, IEqualizer& equalizer,
                                              IGain& gain, ISend& send, IClipRetirement& retirement,
                                              std::unique_ptr<IClock> clock, GestureRenderStates& renderStates)
{
    return std::make_unique<GestureBindingSynchronizer>(gesture, player, equalizer, gain, send, retirement,
                                                        std::move(clock), renderStates);
}

// createGestureBindingSynchronizer and createTrimPreview borrow the result. Build source,
// retirement and users in this order and tear them down in reverse.
std::unique_ptr<IClipRetirement> Factory::createClipRetirement(std::unique_ptr<IClock> clock,
                                                               IReleasedClipSource& source)
{
    return std::make_unique<ClipRetirement>(std::move(clock), source);
}

// Room and pool are both borrowed, so this synchronizer has to go before either of them.
std::unique_ptr<ISynchronizer> Factory::createGesturePoolSynchronizer(RoomModel& room, ISamplePlayerPool& pool)
{
    return std::make_unique<GesturePoolSynchronizer>(room, pool);
}

// Returns the concrete router and no interface, so its holder needs the header from the audio
// folder. The key indicator and visualizer presenters take the same kind of players object.
std::unique_ptr<MidiNoteRouter> Factory::createMidiNoteRouter(IKeyedSamplePlayers& players,
                                                              IHostFrameConverter& converter)
{
    return std::make_unique<MidiNoteRouter>(players, converter);
}

// The players are passed as a whole and not one per key, so a single presenter can cover the
// keyboard.
std::unique_ptr<IPresenter>
    Factory::createKeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator,
                                                 std::unique_ptr<IClock> clock, IKeyedSamplePlayers& players)
{
    return std::make_unique<KeyPlaybackIndicatorPresenter>(std::move(indicator), std::move(clock), players);
}

// Gets the room and the players together, so it can relate the gestures to what is sounding. Both
// must outlive it.
std::unique_ptr<IPresenter>
    Factory::createGestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> visualizer,
                                                        std::unique_ptr<IClock> clock, RoomModel& room,
                                                        IKeyedSamplePlayers& players)
{
    Factory factory;
    return std::make_unique<GestureTrajectoryVisualizerPresenter>(std::move(visualizer), std::move(clock), room,
                                                                  players, factory);
}

// Directory, decoder and encoder are references here, while createRoomBinauralizeSynchronizer owns
// them. Their owner can lend one set to many gesture synchronizers, provided it destroys those
// first.
std::unique_ptr<ISynchronizer> Factory::createGestureBinauralizeSynchronizer(Gesture& gesture, RoomModel& room,
                                                                             IAppDataDirectory& directory,
                                                                             IAudioDecoder& decoder,
                                                                             IAudioEncoder& encoder,
                                                                             IBinauralRenderQueue& queue)
{
    Factory factory;
    return std::make_unique<GestureBinauralizeSynchronizer>(gesture, room, directory, decoder, encoder, queue,
                                                            factory);
}

// This factory parameter is owned, in contrast to the local ones elsewhere, so the synchronizer
// can go on creating objects for as long as it lives.
std::unique_ptr<ISynchronizer> Factory::createRoomBinauralizeSynchronizer(std::unique_ptr<IFactory> factory,
                                                                          std::unique_ptr<IAppDataDirectory> directory,
                                                                          std::unique_ptr<IAudioDecoder> decoder,
                                                                          std::unique_ptr<IAudioEncoder> encoder,
                                                                          IBinauralRenderQueue& queue, RoomModel& room)
{
    return std::make_unique<RoomBinauralizeSynchronizer>(std::move(factory), std::move(directory), std::move(decoder),
                                                         std::move(encoder), queue, room);
}

// Width, height and depth have one type, so a swap compiles. The retry clock is owned, while the
// dimensions object is borrowed and must outlive the synchronizer.
std::unique_ptr<ISynchronizer>
    Factory::createReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height, IValue<float>& depth,
                                                IReverbDimensions& dimensions, std::unique_ptr<IClock> retryClock)
{
    return std::make_unique<ReverbDimensionsSynchronizer>(width, height, depth, dimensions, std::move(retryClock));
}

// Keeps the order of the acoustic sliders above: absorption, hfDamping, scattering, rt60. The
// compiler does not check it, as all four have one type.
std::unique_ptr<ISynchronizer>
    Factory::createReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping,
                                               IValue<float>& scattering, IValue<float>& rt60,
                                               IReverbAcoustics& acoustics, std::unique_ptr<IClock> retryClock)
{
    return std::make_unique<ReverbAcousticsSynchronizer>(absorption, hfDamping, scattering, rt60, acoustics,
                                                         std::move(retryClock));
}

// Hands the decibel value on as it is; a conversion that the gain may need is left to the
// synchronizer or the gain.
std::unique_ptr<ISynchronizer> Factory::createMasterGainSynchronizer(IValue<float>& masterGainDecibels, IGain& gain,
                                                                    std::unique_ptr<IClock> retryClock)
{
    return std::make_unique<MasterGainSynchronizer>(masterGainDecibels, gain, std::move(retryClock));
}

// The creators of the trim preview, its presenter, the trim waveform and the source name label
// borrow the tracker, so it must outlive what they build. The collection and roomId must in turn
// outlive the tracker.
std::unique_ptr<ISelectedGestureTracker>
    Factory::createSelectedGestureTracker(IGestureCollection& collection, IValue<std::optional<std::string>>& roomId,
                                          std::unique_ptr<IAppDataDirectory> directory)
{
    return std::make_unique<SelectedGestureTracker>(collection, roomId, std::move(directory));
}

// The result is moved into createTrimWaveformPresenter, so each trim waveform presenter needs a
// committer of its own.
std::unique_ptr<ITrimCommitter> Factory::createTrimCommitter(std::unique_ptr<IAppDataDirectory> directory,
                                                             std::unique_ptr<IAudioTrimmer> trimmer,
                                                             std::unique_ptr<IAudioDecoder> decoder)
{
    Factory factory;
    return std::make_unique<TrimCommitter>(std::move(directory), std::move(trimmer), std::move(decoder), factory);
}

// Player, retirement, tracker and draft must exist first and outlive the preview.
// createTrimPreviewPresenter borrows the result and should get the same player and tracker.
std::unique_ptr<ITrimPreview> Factory::createTrimPreview(std::unique_ptr<IAudioDecoder> decoder,
                                                         ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                                                         ISelectedGestureTracker& tracker, ITrimDraft& draft)
{
    Factory factory;
    return std::make_unique<TrimPreview>(std::move(decoder), previewPlayer, retirement, tracker, draft, factory);
}

// Takes over an IButton, as createTrimComponentVisibilityPresenter does; if both are to react to
// one on-screen button, it needs two IButton objects. Editor, tracker and draft are borrowed.
std::unique_ptr<IPresenter> Factory::createTrimWaveformPresenter(
    std::unique_ptr<ITrimWaveform> waveform, std::unique_ptr<ITrimNavigator> navigator,
    std::unique_ptr<IButton> trimButton, IShowable& trimEditor, ISelectedGestureTracker& tracker,
    std::unique_ptr<ITrimCommitter> committer, ITrimDraft& draft, std::unique_ptr<INotice> notice)
{
    return std::make_unique<TrimWaveformPresenter>(std::move(waveform), std::move(navigator), std::move(trimButton),
                                                   trimEditor, tracker, std::move(committer), draft, std::move(notice));
}

// The zoom presenters of one editor need the same draft and differ in button and direction, which
// is passed on unchecked.
std::unique_ptr<IPresenter> Factory::createTrimZoomPresenter(std::unique_ptr<IButton> button, ITrimDraft& draft,
                                                             std::int32_t direction)
{
    return std::make_unique<TrimZoomPresenter>(std::move(button), draft, direction);
}

// preview has to be the one built around previewPlayer and tracker, or the presenter would start
// one player and watch another. dialogVisible is owned, so the caller gives it up.
std::unique_ptr<IPresenter> Factory::createTrimPreviewPresenter(std::unique_ptr<IButton> playButton,
                                                                std::unique_ptr<IClock> clock,
                                                                std::unique_ptr<IValue<bool>> dialogVisible,
                                                                ISamplePlayer& previewPlayer, ITrimPreview& preview,
                                                                ISelectedGestureTracker& tracker)
{
    return std::make_unique<TrimPreviewPresenter>(std::move(playButton), std::move(clock), std::move(dialogVisible),
                                                  previewPlayer, preview, tracker);
}

// Expects the preview's player. A gesture's player is an ISamplePlayer too, so passing the wrong
// one compiles.
std::unique_ptr<IPresenter> Factory::createTrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                                 std::unique_ptr<IClock> clock,
                                                                 ISamplePlayer& previewPlayer, ITrimDraft& draft)
{
    return std::make_unique<TrimPlayheadPresenter>(std::move(playhead), std::move(clock), previewPlayer, draft);
}

// The pool has to be the one that holds the tracked gesture's sample. Tracker and pool are
// borrowed, the label is owned.
std::unique_ptr<IPresenter> Factory::createTrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                                        ISelectedGestureTracker& tracker,
                                                                        ISamplePool& pool)
{
    return std::make_unique<TrimSourceNameLabelPresenter>(std::move(label), tracker, pool);
}

} // namespace qv::orvela::core
