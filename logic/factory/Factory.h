/*
 * Gathers the construction of values, services, geometry builders, presenters and synchronizers
 * behind one interface, so that wiring code can depend on IFactory and not on the classes it
 * creates. Wiring usually starts with the observable values, lends them by reference to presenters
 * and synchronizers, and ends with the caller holding a unique_ptr to each product. Arguments
 * taken as unique_ptr move into the call, whereas references and raw pointers remain the caller's
 * to keep alive. Several products are arguments of other calls, which fixes the order of creation.
 */
#pragma once

#include "core/factory/IFactory.h"

namespace qv::orvela::core
{

/** The one implementation of IFactory. It holds no state: any number may exist and they are
    interchangeable, so builders make a temporary one wherever they need it. */
class Factory : public IFactory
{
public:
    // Observable values.
    std::unique_ptr<IValue<bool>> createBoolValue(bool initialValue) override;
    // nullopt and an empty string stay distinct. This is the type the room methods take as roomId,
    // and createUnreadRoomFileNoticePresenter as unreadFileCopy.
    std::unique_ptr<IValue<std::optional<std::string>>>
        createOptionalStringValue(std::optional<std::string> initialValue) override;
    // A plain int converts to a filled optional, so passing 0 starts the value at 0; pass
    // std::nullopt to start it empty.
    std::unique_ptr<IValue<std::optional<int>>> createOptionalIntValue(std::optional<int> initialValue) override;
    // The type createGestureSelectionPresenter takes as selectedIndex: index 0 and the absence of
    // an index stay distinct without a sentinel.
    std::unique_ptr<IValue<std::optional<std::uint64_t>>>
        createOptionalIndexValue(std::optional<std::uint64_t> initialValue) override;
    std::unique_ptr<IValue<RoomMode>> createRoomModeValue(RoomMode initialValue) override;
    // Methods such as createViewModeButtonPresenter and createMainShowablePresenter borrow a value
    // of this type. Pass them the same object, or they will follow different modes.
    std::unique_ptr<IValue<ViewMode>> createViewModeValue(ViewMode initialValue) override;
    // The tab button, visibility and title presenters, and the one that enables the stereo width
    // tab, all borrow an IValue<SubEditorTab>; one shared object keeps them on the same tab.
    std::unique_ptr<IValue<SubEditorTab>> createSubEditorTabValue(SubEditorTab initialValue) override;
    // Metres, decibels, percent and seconds all travel as IValue<float> in this interface, so the
    // type cannot catch a mix-up. The parameter names of the consuming methods state the unit.
    std::unique_ptr<IValue<float>> createFloatValue(float initialValue) override;
    // Room names, soundfiles, colours and problem messages share this type, so check the parameter
    // name when passing one on.
    std::unique_ptr<IValue<std::string>> createStringValue(std::string initialValue) override;
    // A float argument is truncated on the way in: 2.7f starts the value at 2.
    std::unique_ptr<IValue<int>> createIntValue(int initialValue) override;
    // The list is a by-value parameter, so moving a long one in avoids copying its nodes.
    std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
        createTrajectoryNodesValue(std::vector<TrajectoryNode> initialValue) override;
    // createGestureTrajectoryPresenter borrows this beside the trajectory and width values, so all
    // three have to exist before it is called.
    std::unique_ptr<IValue<std::vector<MotionNode>>>
        createMotionNodesValue(std::vector<MotionNode> initialValue) override;
    // The trajectory and stereo width presenters both borrow such a value; passing one object to
    // both lets them work on the same list.
    std::unique_ptr<IValue<std::vector<WidthNode>>> createWidthNodesValue(std::vector<WidthNode> initialValue) override;

    // Core services, then scene objects, then presenters and synchronizers follow here, in the
    // same order as in IFactory.

    std::unique_ptr<IFileNameGenerator> createFileNameGenerator() override;
    std::unique_ptr<IGestureKeyFinder> createGestureKeyFinder() override;
    std::unique_ptr<IGestureMapper> createGestureMapper() override;
    // Needed before createSelectedGestureTracker, which borrows a collection by reference.
    std::unique_ptr<IGestureCollection> createGestureCollection() override;
    // createTrimSourceNameLabelPresenter borrows a pool, so the pool stays with the caller and is
    // not moved into a presenter.
    std::unique_ptr<ISamplePool> createSamplePool() override;
    std::unique_ptr<ITrajectoryEditor> createTrajectoryEditor() override;
    // The draft is shared state of the trim editor. createTrimPreview and the waveform, zoom and
    // playhead presenters each borrow an ITrimDraft; give them the same one, or they will work on
    // separate drafts.
    std::unique_ptr<ITrimDraft> createTrimDraft() override;
    std::unique_ptr<IClipTrimmer> createClipTrimmer() override;
    // Width and depth arrive as addresses, so the floats must stay in place while the viewport may
    // read them; marginPixels is copied. Swapping the two addresses compiles, so keep width first.
    std::unique_ptr<INormalizedViewport> createFootprintViewport(const float* roomWidth, const float* roomDepth,
                                                                 float marginPixels) override;
    // The raw pointer transfers nothing: the caller keeps the viewport and must not destroy it
    // while the hit tester may use it.
    std::unique_ptr<ITrajectoryHitTester> createTrajectoryHitTester(INormalizedViewport* viewport) override;
    // Pass the viewport that the hit tester was given, so that both refer to the same footprint.
    std::unique_ptr<ITrajectoryEditSession> createTrajectoryEditSession(INormalizedViewport* viewport) override;
    std::unique_ptr<IWallMaterialCatalog> createWallMaterialCatalog() override;
    std::unique_ptr<IRoomSizePresetCatalog> createRoomSizePresetCatalog() override;
    std::unique_ptr<IRoomPresetMaterialCatalog> createRoomPresetMaterialCatalog() override;
    std::unique_ptr<IRoomPresetCatalog> createRoomPresetCatalog() override;
    std::unique_ptr<IClipLevelMeter> createClipLevelMeter() override;
    std::unique_ptr<ISubStringFilter> createSubStringFilter() override;
    // The serializer is consumed. createRoomCatalog and others take one over as well, so each
    // needs its own object.
    std::unique_ptr<IJsonConverter> createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) override;

    // The three dimensions are borrowed as const references while the three colours are copied. A
    // temporary float would compile and then dangle if read after the call, so pass long-lived
    // variables in the order width, height, depth.
    std::unique_ptr<IGeometryBuilder> createGridGeometryBuilder(const float& widthMetres, const float& heightMetres,
                                                                const float& depthMetres, PackedColour gridColour,
                                                                PackedColour edgeColourA,
                                                                PackedColour edgeColourB) override;
    std::unique_ptr<IGeometryBuilder> createAxisGizmoGeometryBuilder(PackedColour colour) override;
    // The mesh is borrowed, not copied, so a large triangle list can be shared with
    // createHeadWireGeometryBuilder. Do not pass a temporary vector.
    std::unique_ptr<IGeometryBuilder> createHeadFillGeometryBuilder(const std::vector<MeshTriangle>& head,
                                                                    PackedColour colour) override;
    // Takes the same arguments as the fill builder; calling the wrong one of the two compiles,
    // since both return an IGeometryBuilder.
    std::unique_ptr<IGeometryBuilder> createHeadWireGeometryBuilder(const std::vector<MeshTriangle>& head,
                                                                    PackedColour colour) override;
    // Five builders borrow a vector of this type: trajectory, source, halo, drop line and shadow.
    // Lending them a single vector avoids keeping five copies in step.
    std::unique_ptr<IGeometryBuilder>
        createTrajectoryGeometryBuilder(const std::vector<TrajectoryVisual>& records) override;
    // The background is copied, so assigning a new colour to the caller's variable later does not
    // reach the builder.
    std::unique_ptr<IGeometryBuilder> createSourceGeometryBuilder(const std::vector<TrajectoryVisual>& records,
                                                                  PackedColour background) override;
    std::unique_ptr<IGeometryBuilder> createHaloGeometryBuilder(const std::vector<TrajectoryVisual>& records) override;
    // There is no height among the arguments, so a caller cannot choose the plane's level here;
    // width and depth are borrowed as in the grid builder.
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
    // Takes over the button but borrows the editor, because createTrimWaveformPresenter needs the
    // same IShowable.
    std::unique_ptr<IPresenter> createTrimComponentVisibilityPresenter(std::unique_ptr<IButton> trimButton,
                                                                       IShowable& trimEditor) override;
    // buttonMode is copied for this one button while viewMode is shared, so three buttons take
    // three calls with the same viewMode.
    std::unique_ptr<IPresenter> createViewModeButtonPresenter(std::unique_ptr<IButton> button,
                                                              IValue<ViewMode>& viewMode, ViewMode buttonMode) override;
    // Not tied to a particular setting: whichever bool value is lent here is the one the button is
    // paired with.
    std::unique_ptr<IPresenter> createToggleButtonPresenter(std::unique_ptr<IButton> button,
                                                            IValue<bool>& value) override;
    // All three arguments are handed over, so the result borrows nothing from the caller through
    // this call.
    std::unique_ptr<IPresenter> createManualButtonPresenter(std::unique_ptr<IButton> button,
                                                            std::unique_ptr<IManual> manual,
                                                            std::unique_ptr<INotice> notice) override;
    // The three room floats follow one another as width, height, depth and share a type, so a swap
    // compiles. Lend as roomSaveFailing the object that createRoomAutosaveSynchronizer takes as
    // saveFailing; otherwise the two work on unrelated flags.
    std::unique_ptr<IPresenter>
        createStatusLabelPresenter(std::unique_ptr<IStatusLine> label, std::unique_ptr<ITooltipSource> tooltips,
                                   IValue<ViewMode>& viewMode, IValue<std::string>& roomName,
                                   IValue<float>& roomWidthMetres, IValue<float>& roomHeightMetres,
                                   IValue<float>& roomDepthMetres, IValue<bool>& roomSaveFailing) override;

    // Borrows the roomInUse flag that createRoomClaimSynchronizer also takes. The retry clock
    // moves in, so it cannot be the one handed to another synchronizer.
    std::unique_ptr<ISynchronizer> createRoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& mute,
                                                                   std::unique_ptr<IClock> retryClock) override;
    // The value must exist first and stays the caller's; nullopt is how it expresses that there is
    // no copy to name.
    std::unique_ptr<IPresenter> createUnreadRoomFileNoticePresenter(IValue<std::optional<std::string>>& unreadFileCopy,
                                                                    std::unique_ptr<INotice> notice) override;
    // roomInUse and saveFailing are neighbours of the same type, so exchanging them compiles. The
    // writer and clock move in, while the room is borrowed.
    std::unique_ptr<ISynchronizer> createRoomAutosaveSynchronizer(RoomModel& room, IValue<bool>& roomInUse,
                                                                  IValue<bool>& saveFailing,
                                                                  std::unique_ptr<IRoomFileWriter> writer,
                                                                  std::unique_ptr<IClock> clock) override;
    // Consumes its tooltip source. createStatusLabelPresenter takes one over too, so showing
    // tooltips in both places needs two source objects.
    std::unique_ptr<IPresenter> createTooltipLabelPresenter(std::unique_ptr<ILabel> label,
                                                            std::unique_ptr<ITooltipSource> tooltips) override;
    std::unique_ptr<IPresenter> createMainShowablePresenter(IShowable& editView, IValue<ViewMode>& viewMode) override;
    // Ownership differs between the two values: roomEditorVisible is handed over, so the caller
    // gives it up, whereas viewMode goes on being shared with the other presenters.
    std::unique_ptr<IPresenter> createObserveShowablePresenter(IShowable& observeView,
                                                               std::unique_ptr<IValue<bool>> roomEditorVisible,
                                                               IValue<ViewMode>& viewMode) override;
    // One call per button: the tab value is shared and buttonTab is copied, as with the view mode
    // buttons.
    std::unique_ptr<IPresenter> createSubEditorTabButtonPresenter(std::unique_ptr<IButton> button,
                                                                  IValue<SubEditorTab>& tab,
                                                                  SubEditorTab buttonTab) override;
    // The three views have one type and are told apart by position: elevation, motion, stereo
    // width. A wrong order compiles and would attach a view to the wrong tab.
    std::unique_ptr<IPresenter> createSubEditorTabVisibilityPresenter(std::unique_ptr<IShowable> elevationView,
                                                                      std::unique_ptr<IShowable> motionView,
                                                                      std::unique_ptr<IShowable> stereoWidthView,
                                                                      IValue<SubEditorTab>& tab) override;
    // tab must outlive the result, because SubEditorTabTitlePresenter unregisters from it in its
    // destructor. The label moves in and already shows its title once the presenter exists.
    std::unique_ptr<IPresenter> createSubEditorTabTitlePresenter(std::unique_ptr<ILabel> title,
                                                                 IValue<SubEditorTab>& tab) override;
    // The seven sliders are told apart by position alone: three dimensions, then absorption,
    // hfDamping, scattering and rt60. Several other methods repeat this order; keep it the same
    // everywhere, since a swap compiles.
    std::unique_ptr<IPresenter> createRoomComponentVisibilityPresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
        std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
        IShowable& roomEditor, RoomModel& room, IValue<RoomMode>& roomMode) override;
    // Needs a registry from createRoomNameRegistry, which in turn needs a catalog, so three calls
    // build up to this one. The editor, room, mode and in-use flag are borrowed, so other
    // presenters can share them.
    std::unique_ptr<IPresenter> createRoomSavePresenter(
        std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
        std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
        std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IRoomNameRegistry> names,
        std::unique_ptr<IConfirmation> confirmation, IShowable& roomEditor, RoomModel& room, IValue<RoomMode>& roomMode,
        IValue<bool>& roomInUse) override;
    // Receives no room values, just the three sliders and the preview. A preview driven by
    // observable values comes from createRoomVisualPresenter instead.
    std::unique_ptr<IPresenter> createRoomSizePresenter(std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                                                        std::unique_ptr<ISlider> depth,
                                                        std::unique_ptr<IRoomVisual> preview) override;
    // The counterpart of createRoomSizePresenter for dimensions that live in IValue objects; these
    // three floats are borrowed and must outlive their use.
    std::unique_ptr<IPresenter> createRoomVisualPresenter(std::unique_ptr<IRoomVisual> visual, IValue<float>& width,
                                                          IValue<float>& height, IValue<float>& depth) override;
    // The parameter types equal those of createRoomPresetMaterialPresenter, so calling one for the
    // other compiles and shows up only when the combo box is used.
    std::unique_ptr<IPresenter> createWallMaterialPresenter(std::unique_ptr<IComboBox> materialBox,
                                                            std::unique_ptr<ISlider> absorption,
                                                            std::unique_ptr<ISlider> hfDamping,
                                                            std::unique_ptr<ISlider> scattering,
                                                            std::unique_ptr<ISlider> rt60) override;
    // Takes the dimension sliders but none of the acoustic ones, which go to
    // createRoomPresetMaterialPresenter. As that method consumes a combo box too, one menu driving
    // both needs two IComboBox objects.
    std::unique_ptr<IPresenter> createRoomSizePresetPresenter(std::unique_ptr<IComboBox> presetBox,
                                                              std::unique_ptr<ISlider> width,
                                                              std::unique_ptr<ISlider> height,
                                                              std::unique_ptr<ISlider> depth) override;
    // No dimension sliders here: absorption, hfDamping, scattering and rt60 come in that order
    // after the box.
    std::unique_ptr<IPresenter> createRoomPresetMaterialPresenter(std::unique_ptr<IComboBox> presetBox,
                                                                  std::unique_ptr<ISlider> absorption,
                                                                  std::unique_ptr<ISlider> hfDamping,
                                                                  std::unique_ptr<ISlider> scattering,
                                                                  std::unique_ptr<ISlider> rt60) override;
    // Works for whatever string value it is lent, so the caller decides whose name the label is
    // paired with.
    std::unique_ptr<IPresenter> createNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                         IValue<std::string>& name) override;
    std::unique_ptr<IPresenter> createRoomModeLabelPresenter(std::unique_ptr<ILabel> title,
                                                             IValue<RoomMode>& roomMode) override;
    // The catalog and loader are consumed, so neither can also be given to
    // createRoomListPresenter. Note that roomMode comes before room here, the reverse of
    // createRoomSavePresenter.
    std::unique_ptr<IPresenter> createRoomDeletePresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
        std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
        std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IRoomCatalog> catalog,
        std::unique_ptr<IRoomLoader> loader, std::unique_ptr<INotice> notice, IShowable& roomEditor,
        IValue<RoomMode>& roomMode, RoomModel& room) override;
    // Returns the concrete type, so the caller can reach members that IPresenter lacks. The import
    // queue is a borrowed const pointer; createGestureSoundfileDropPresenter takes the queue's
    // unique_ptr over, so fetch the raw pointer before moving it.
    std::unique_ptr<QuitConfirmationPresenter>
        createQuitConfirmationPresenter(std::unique_ptr<IConfirmation> confirmation, std::unique_ptr<IRoomSaver> saver,
                                        std::unique_ptr<IAppDataDirectory> directory,
                                        std::unique_ptr<IJsonSerializer> serializer, RoomModel& room,
                                        const IValue<bool>& roomInUse, const ISoundfileImportQueue* imports) override;
    // Returns the concrete type as well. The importer can come from createSoundfileImporter; build
    // it on the same RoomModel that is passed here, or the two would work on different rooms.
    std::unique_ptr<SampleGesturePresenter> createSampleGesturePresenter(std::unique_ptr<IAppDataDirectory> directory,
                                                                         std::unique_ptr<ISampleContent> content,
                                                                         std::unique_ptr<ISoundfileImporter> importer,
                                                                         RoomModel& room) override;
    // Borrows sessionRoomProblem as const, so it cannot be changed through this reference, unlike
    // roomMode and roomId. A nullopt for reopen means that no rooms are named for reopening.
    std::unique_ptr<IPresenter> createInitialRoomPresenter(IShowable& roomEditor, std::unique_ptr<IRoomCreator> creator,
                                                           std::unique_ptr<IRoomNameRegistry> names,
                                                           IValue<RoomMode>& roomMode,
                                                           IValue<std::optional<std::string>>& roomId,
                                                           const IValue<std::string>& sessionRoomProblem,
                                                           std::optional<RoomsToReopen> reopen) override;
    // The enableable and its disabled reason are separate objects, so both have to be made for the
    // same control; nothing in the types checks that they match.
    std::unique_ptr<IPresenter> createRoomCommandsEnablePresenter(std::unique_ptr<IEnableable> roomCommands,
                                                                  std::unique_ptr<IDisabledReason> reason,
                                                                  IValue<std::optional<std::string>>& roomId) override;
    // Depends on two values, the room id and the problem text, where
    // createRoomCommandsEnablePresenter takes the id alone.
    std::unique_ptr<IPresenter> createRoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                                                                IValue<std::optional<std::string>>& roomId,
                                                                IValue<std::string>& sessionRoomProblem) override;
    // The panel is borrowed but its message label is handed over, so the panel can be shown or
    // hidden by other owners of a reference.
    std::unique_ptr<IPresenter> createSessionRoomPanelPresenter(IShowable& panel, std::unique_ptr<ILabel> message,
                                                                IValue<std::string>& sessionRoomProblem) override;
    // A name field watched by several presenters needs a separate ITextEditor for each, because a
    // unique_ptr cannot be shared. createRoomNameLengthPresenter and createRoomSavePresenter take
    // one over too.
    std::unique_ptr<IPresenter> createRoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                                              std::unique_ptr<ITextEditor> nameField) override;
    std::unique_ptr<IPresenter> createRoomNameLengthPresenter(std::unique_ptr<ILabel> hint,
                                                              std::unique_ptr<ITextEditor> nameField) override;
    // Catalog, loader and saver are all products of this factory, so they are made first and then
    // moved in. The room id and the in-use flag stay shared.
    std::unique_ptr<IPresenter>
        createRoomListPresenter(std::unique_ptr<IRoomMenu> menu, std::unique_ptr<IRoomCatalog> catalog,
                                std::unique_ptr<IRoomLoader> loader, std::unique_ptr<IRoomSaver> saver,
                                std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<INotice> notice,
                                IValue<std::optional<std::string>>& roomId, IValue<bool>& roomInUse) override;
    // The problem text and the room id are separate values, so an empty id and an empty problem
    // can be told apart.
    std::unique_ptr<IPresenter> createRoomRestoreNoticePresenter(std::unique_ptr<INotice> notice,
                                                                 IValue<std::string>& problem,
                                                                 IValue<std::optional<std::string>>& roomId) override;
    // Takes roomInUse as non-const, so it may write the flag that createRoomLoader and
    // createSoundfileImportQueue borrow as const. The flag therefore has to exist before the
    // reloader, and the reloader before this synchronizer.
    std::unique_ptr<ISynchronizer> createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                                               IValue<std::optional<std::string>>& roomId,
                                                               IValue<bool>& roomInUse,
                                                               std::unique_ptr<IClock> retryClock,
                                                               std::unique_ptr<IRoomLoader> reloader) override;
    // Borrows the overlay and the flag, so both must live on with the caller; nothing is handed
    // over.
    std::unique_ptr<IPresenter> createRoomInUseVisibilityPresenter(IShowable& overlay,
                                                                   IValue<bool>& roomInUse) override;
    // The registry takes its catalog over. Code that also needs to list rooms has to make a second
    // catalog.
    std::unique_ptr<IRoomNameRegistry> createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog) override;
    // Two consumed helpers: a directory for access to the stored data and a serializer for its
    // format. Neither can be reused by the caller afterwards.
    std::unique_ptr<IRoomCatalog> createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                                                    std::unique_ptr<IJsonSerializer> serializer) override;
    // A default argument follows the static type of the call: through an IFactory reference the
    // default declared there applies, and this nullptr is used just for calls on a Factory. Keep
    // the two equal. The room is writable here, but roomInUse is const.
    std::unique_ptr<IRoomLoader> createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                  std::unique_ptr<IAudioDecoder> decoder,
                                                  std::unique_ptr<IAudioTrimmer> trimmer, RoomModel& room,
                                                  const IValue<bool>& roomInUse, IClipLoader* clips = nullptr) override;
    std::unique_ptr<IRoomCreator> createRoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                                                    RoomModel& room) override;
    // The list and quit presenters and createTrimCommitter each consume a saver, so make one per
    // user and build them all on the same RoomModel.
    std::unique_ptr<IRoomSaver> createRoomSaver(std::unique_ptr<IAppDataDirectory> directory, RoomModel& room) override;
    // Suits createSampleGesturePresenter, which consumes an importer. The four helpers move in and
    // the room is borrowed.
    std::unique_ptr<ISoundfileImporter> createSoundfileImporter(std::unique_ptr<IAppDataDirectory> directory,
                                                                std::unique_ptr<IAudioDecoder> decoder,
                                                                std::unique_ptr<IAudioTrimmer> trimmer,
                                                                std::unique_ptr<IAudioFileConverter> converter,
                                                                RoomModel& room) override;
    // Beyond the importer's four helpers this takes a worker thread and a clock, plus a lock and a
    // serializer for stored rooms. Because the model is borrowed by reference, it has to stay
    // alive until the queue is gone.
    std::unique_ptr<ISoundfileImportQueue> createSoundfileImportQueue(
        std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
        std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
        std::unique_ptr<IWorkerThread> worker, std::unique_ptr<IClock> clock, std::unique_ptr<IRoomLock> storedRoomLock,
        std::unique_ptr<IJsonSerializer> storedRoomSerializer, RoomModel& room, const IValue<bool>& roomInUse) override;
    std::unique_ptr<IPresenter> createGestureAddPresenter(std::unique_ptr<IButton> button, RoomModel& room) override;
    // The table is borrowed, since the selection, edit and soundfile drop presenters work on it
    // too. The lookAgain clock belongs to this presenter alone.
    std::unique_ptr<IPresenter> createGestureTablePresenter(IGestureTable& table,
                                                            std::unique_ptr<IAppDataDirectory> directory,
                                                            RoomModel& room,
                                                            std::unique_ptr<IClock> lookAgain) override;
    // The visibility interface is separate from IGestureTable, so the caller decides which view
    // the filter acts on.
    std::unique_ptr<IPresenter> createGestureFilterPresenter(std::unique_ptr<ITextEditor> searchField,
                                                             IGestureVisibility& visibility, RoomModel& room) override;
    std::unique_ptr<IPresenter> createGestureSlotCountPresenter(std::unique_ptr<ILabel> label,
                                                                RoomModel& room) override;
    // Two names that are easily confused: IGestureRenderStates is the view, GestureRenderStates
    // the state object that createGestureBindingSynchronizer borrows too. Lend both methods the
    // same state object.
    std::unique_ptr<IPresenter> createGestureRenderStatePresenter(IGestureRenderStates& view, RoomModel& room,
                                                                  GestureRenderStates& renderStates) override;
    // Lend the same progress value to createPercentLabelPresenter, so that the bar and the number
    // cannot drift apart.
    std::unique_ptr<IPresenter> createRenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                                              IValue<float>& progress) override;
    // Needs the queue readout as well as the progress, unlike the bar; createRenderQueuePresenter
    // borrows the same kind of readout.
    std::unique_ptr<IPresenter> createPercentLabelPresenter(std::unique_ptr<ILabel> label, IValue<float>& progress,
                                                            IRenderQueueReadout& queue) override;
    // Both labels have the same type: the running one comes first, the queue one second, and a
    // swap compiles.
    std::unique_ptr<IPresenter> createRenderQueuePresenter(std::unique_ptr<ILabel> runningLabel,
                                                           std::unique_ptr<ILabel> queueLabel,
                                                           IRenderQueueReadout& readout) override;
    // Index and table are both borrowed. The index is optional, so the value can express that no
    // row is selected.
    std::unique_ptr<IPresenter>
        createGestureSelectionPresenter(IGestureTable& table,
                                        IValue<std::optional<std::uint64_t>>& selectedIndex) override;
    // Has the same parameter types as createGestureDuplicatePresenter; passing the wrong button to
    // either compiles, so check the method name against the button.
    std::unique_ptr<IPresenter> createGestureDeletePresenter(std::unique_ptr<IButton> button,
                                                             std::unique_ptr<ITextEditor> searchField,
                                                             std::unique_ptr<IAppDataDirectory> directory,
                                                             RoomModel& room) override;
    // The search field is consumed here, by the delete presenter and by the filter presenter, so
    // the single field on screen needs three ITextEditor objects.
    std::unique_ptr<IPresenter> createGestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                                                std::unique_ptr<ITextEditor> searchField,
                                                                std::unique_ptr<IAppDataDirectory> directory,
                                                                RoomModel& room) override;
    // Borrows the shared table and room but owns its notice and directory, so those two cannot be
    // taken from another presenter.
    std::unique_ptr<IPresenter> createGestureEditPresenter(IGestureTable& table,
                                                           std::unique_ptr<IAppDataDirectory> directory,
                                                           std::unique_ptr<INotice> notice, RoomModel& room) override;
    // Takes the import queue over, and with it the decision when the queue is destroyed. A raw
    // pointer given to createQuitConfirmationPresenter must not be used after that.
    std::unique_ptr<IPresenter> createGestureSoundfileDropPresenter(IGestureTable& table, IGestureImports& importsView,
                                                                    std::unique_ptr<INotice> notice,
                                                                    std::unique_ptr<ISoundfileImportQueue> imports,
                                                                    std::unique_ptr<IAppDataDirectory> directory,
                                                                    RoomModel& room) override;
    // This method, the Doppler one and the master gain one take the same parameter types. The
    // value's unit differs, decibels here, so the method has to be picked by name.
    std::unique_ptr<IPresenter> createGestureMixKnobPresenter(std::unique_ptr<IKnob> knob,
                                                              IValue<float>& valueDb) override;
    // The value is a percentage, not a factor: half is 50, not 0.5.
    std::unique_ptr<IPresenter> createGestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob,
                                                                  IValue<float>& dopplerPercent) override;
    std::unique_ptr<IPresenter> createMasterGainKnobPresenter(std::unique_ptr<IKnob> knob,
                                                              IValue<float>& masterGainDb) override;
    // Left meter first, then right; the types are equal and a swap would mirror the display. The
    // clock is handed over, the output level borrowed.
    std::unique_ptr<IPresenter> createMasterLevelPresenter(std::unique_ptr<ILevelIndicator> leftMeter,
                                                           std::unique_ptr<ILevelIndicator> rightMeter,
                                                           std::unique_ptr<IClock> clock,
                                                           IOutputLevel& outputLevel) override;
    // Takes all three node lists of a gesture, since a single view is paired with them; the motion
    // and stereo width presenters each borrow one of the same values.
    std::unique_ptr<IPresenter> createGestureTrajectoryPresenter(std::unique_ptr<ITrajectoryView> view,
                                                                 IValue<std::vector<TrajectoryNode>>& trajectory,
                                                                 IValue<std::vector<MotionNode>>& motion,
                                                                 IValue<std::vector<WidthNode>>& stereoWidth) override;
    // Borrows the whole Gesture and not single values, so the gesture must stay alive as long as
    // the presenter may use it.
    std::unique_ptr<IPresenter> createGestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> waveform,
                                                                         Gesture& gesture) override;
    // A footprint needs width and depth; the room's height goes to createElevationFramePresenter.
    // Both floats share a type, so keep width first.
    std::unique_ptr<IPresenter> createTrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> frame,
                                                               IValue<float>& roomWidth,
                                                               IValue<float>& roomDepth) override;
    std::unique_ptr<IPresenter> createElevationFramePresenter(std::unique_ptr<IElevationFrame> frame,
                                                              IValue<float>& roomHeight) override;
    // Edits to the motion list are shared with the trajectory and stats presenters if they are
    // lent the same value object.
    std::unique_ptr<IPresenter> createGestureMotionPresenter(std::unique_ptr<IMotionView> view,
                                                             IValue<std::vector<MotionNode>>& motion) override;
    std::unique_ptr<IPresenter> createGestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> waveform,
                                                                     Gesture& gesture) override;
    std::unique_ptr<IPresenter> createGestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view,
                                                                  IValue<std::vector<WidthNode>>& stereoWidth) override;
    // Borrows a duration where the trajectory frame borrows room dimensions; the float type would
    // accept either, so check what is passed.
    std::unique_ptr<IPresenter> createStereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> axis,
                                                               IValue<float>& dryDuration) override;
    std::unique_ptr<IPresenter>
        createMotionReferenceLinesPresenter(std::unique_ptr<IMotionReferenceLines> lines,
                                            IValue<std::vector<TrajectoryNode>>& trajectory) override;
    // Unlike createPlayheadPresenter, this one is not given the motion nodes; the clock and player
    // are all it has to place its playhead.
    std::unique_ptr<IPresenter> createMotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                              std::unique_ptr<IClock> clock,
                                                              ISamplePlayer& player) override;
    // The last four floats share a type but not a unit: first the duration in seconds, then width,
    // height and depth in metres. The path is borrowed as const, so it cannot be changed from
    // here.
    std::unique_ptr<IPresenter> createStatsPresenter(IStatsDisplay& display, const TrajectoryPath& path,
                                                     IValue<std::vector<TrajectoryNode>>& trajectory,
                                                     IValue<std::vector<MotionNode>>& motion,
                                                     IValue<float>& dryDurationSeconds, IValue<float>& roomWidthMetres,
                                                     IValue<float>& roomHeightMetres,
                                                     IValue<float>& roomDepthMetres) override;
    // Mount and room are both borrowed, so the mount has to be kept alive apart from the
    // presenter.
    std::unique_ptr<IPresenter> createGestureEditorMountPresenter(IGestureEditorMount& mount, RoomModel& room) override;
    // The keyboard is consumed, and createGestureKeySelectPresenter consumes one too, so playing
    // and selecting by key need two IKeyboard objects. Players are reached through a provider,
    // which stays the caller's.
    std::unique_ptr<IPresenter> createGestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard, RoomModel& room,
                                                              ISamplePlayerProvider& players) override;
    std::unique_ptr<IPresenter> createGestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter,
                                                                   RoomModel& room) override;
    // The marker and the highlighter are separate interfaces with separate presenters; lend both
    // the same room so that they agree on the keys.
    std::unique_ptr<IPresenter> createGestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker,
                                                                RoomModel& room) override;
    std::unique_ptr<IPresenter> createGestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard,
                                                                RoomModel& room) override;
    // Consumes a key range. The scroll, slot map and range label presenters each do so as well, so
    // all the IKeyRange objects have to stand for the same keyboard range.
    std::unique_ptr<IPresenter> createInitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange) override;
    // direction is a plain int and its type sets no limits, so the caller answers for the value.
    // Two buttons take two calls, each with its own key range object.
    std::unique_ptr<IPresenter> createKeyRangeScrollPresenter(std::unique_ptr<IButton> button,
                                                              std::unique_ptr<IKeyRange> keyRange,
                                                              int direction) override;
    std::unique_ptr<IPresenter> createKeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                                                          std::unique_ptr<IKeyRange> keyRange) override;
    std::unique_ptr<IPresenter> createKeyRangeLabelPresenter(std::unique_ptr<ILabel> label,
                                                             std::unique_ptr<IKeyRange> keyRange) override;
    // Takes the soundfile value along with the whole room, so the value lent should belong to a
    // gesture of that room.
    std::unique_ptr<IPresenter> createSourceFileNameLabelPresenter(std::unique_ptr<ILabel> label, RoomModel& room,
                                                                   IValue<std::string>& soundfile) override;
    // Room id and soundfile are borrowed as separate values and can change one after the other, so
    // a moment with the new id and the old file name is possible.
    std::unique_ptr<IPresenter> createSourceWaveformPresenter(std::unique_ptr<ISourceWaveform> waveform,
                                                              std::unique_ptr<IAppDataDirectory> directory,
                                                              std::unique_ptr<IAudioDecoder> decoder,
                                                              IValue<std::optional<std::string>>& roomId,
                                                              IValue<std::string>& soundfile) override;
    // Where createPlayButtonEnablePresenter works from the soundfile value alone, this one also
    // gets the room id, a directory and a clock to look again with, as well as a reason for the
    // disabled state.
    std::unique_ptr<IPresenter> createTrimButtonEnablePresenter(std::unique_ptr<IEnableable> trimButton,
                                                                std::unique_ptr<IDisabledReason> reason,
                                                                IValue<std::string>& soundfile,
                                                                IValue<std::optional<std::string>>& roomId,
                                                                std::unique_ptr<IAppDataDirectory> directory,
                                                                std::unique_ptr<IClock> lookAgain) override;
    std::unique_ptr<IPresenter> createPlayButtonEnablePresenter(std::unique_ptr<IEnableable> playButton,
                                                                IValue<std::string>& soundfile) override;
    // The duration is a separate value in seconds and must belong to the clip of the same player,
    // since nothing ties the two together.
    std::unique_ptr<IPresenter> createTransportTimePresenter(std::unique_ptr<ILabel> label,
                                                             std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                                             IValue<float>& durationSeconds) override;
    // The clock is handed over, which gives the presenter a tick on which to poll the player.
    std::unique_ptr<IPresenter> createPlayButtonPresenter(std::unique_ptr<IButton> button,
                                                          std::unique_ptr<IClock> clock,
                                                          ISamplePlayer& player) override;
    // No clock here, in contrast to the play button, so there is no tick to poll the player on.
    std::unique_ptr<IPresenter> createStopButtonPresenter(std::unique_ptr<IButton> button,
                                                          ISamplePlayer& player) override;
    // Gets the motion nodes besides the clock and player; lend the list that belongs to the
    // gesture this player plays.
    std::unique_ptr<IPresenter> createPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                        std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                                        IValue<std::vector<MotionNode>>& motion) override;
    // Takes the gesture and its room in place of a motion value. Both are borrowed, so destroy the
    // presenter before the gesture goes.
    std::unique_ptr<IPresenter> createStereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> playhead,
                                                              std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                                              Gesture& gesture, RoomModel& room) override;
    // Colour is a string value and key an int value, lent separately; both should come from the
    // same gesture.
    std::unique_ptr<IPresenter> createGestureColorPresenter(std::unique_ptr<IColorable> playhead,
                                                            IValue<std::string>& colour, IValue<int>& key) override;
    // Player and clock decide here, not the gesture's data, so pass the player whose playback
    // concerns this view.
    std::unique_ptr<IPresenter> createTrajectoryEditEnablePresenter(std::unique_ptr<IEnableable> view,
                                                                    std::unique_ptr<IClock> clock,
                                                                    ISamplePlayer& player) override;
    // Borrows the tab as non-const along with the tab button, so the presenter is able to change
    // the selected tab too.
    std::unique_ptr<IPresenter> createStereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> tabButton,
                                                                    Gesture& gesture, RoomModel& room,
                                                                    IValue<SubEditorTab>& tab) override;
    // Equalizer, gain and send are separate interfaces beside the player, so each may be a
    // different object. The retirement must be made first, and renderStates should be the object
    // that the render state presenter borrows.
    std::unique_ptr<ISynchronizer> createGestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player,
                                                                    IEqualizer& equalizer, IGain& gain, ISend& send,
                                                                    IClipRetirement& retirement,
                                                                    std::unique_ptr<IClock> clock,
                                                                    GestureRenderStates& renderStates) override;
    // The retirement is borrowed by the binding synchronizer and the trim preview, so create it
    // before them and keep it until both are gone.
    std::unique_ptr<IClipRetirement> createClipRetirement(std::unique_ptr<IClock> clock,
                                                          IReleasedClipSource& source) override;
    // Room and pool are both borrowed; the pool therefore has to be destroyed after the
    // synchronizer.
    std::unique_ptr<ISynchronizer> createGesturePoolSynchronizer(RoomModel& room, ISamplePlayerPool& pool) override;
    // Returns the concrete router, which is neither a presenter nor a synchronizer by its declared
    // type. Players and converter stay with the caller.
    std::unique_ptr<MidiNoteRouter> createMidiNoteRouter(IKeyedSamplePlayers& players,
                                                         IHostFrameConverter& converter) override;
    // An ActivityClock is an IClock and can be passed here. Give it its cue and watch clocks
    // beforehand, since wake() is ActivityClock's own method. The activity pointer is borrowed and
    // const.
    std::unique_ptr<IPresenter> createKeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator,
                                                                    std::unique_ptr<IClock> clock,
                                                                    IKeyedSamplePlayers& players,
                                                                    const IPlaybackActivity* activity) override;
    // Takes the keyed players of the whole room, not one player, and should be lent the same room
    // that those players were set up for.
    std::unique_ptr<IPresenter>
        createGestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> visualizer,
                                                   std::unique_ptr<IClock> clock, RoomModel& room,
                                                   IKeyedSamplePlayers& players) override;
    // Decoder and encoder are shared_ptr, so several gestures can use one pair and the last user
    // frees it. The directory is a plain reference here, so the caller must keep it alive.
    std::unique_ptr<ISynchronizer> createGestureBinauralizeSynchronizer(
        Gesture& gesture, RoomModel& room, IAppDataDirectory& directory, std::shared_ptr<IAudioDecoder> decoder,
        std::shared_ptr<IAudioEncoder> encoder, IBinauralRenderQueue& queue, IClipLoader& clips) override;
    // Takes over a factory of its own; as Factory holds no state, a newly made one will do. Its
    // decoder and encoder arrive as unique_ptr, which can be turned into the shared_ptr that the
    // gesture method above expects.
    std::unique_ptr<ISynchronizer> createRoomBinauralizeSynchronizer(std::unique_ptr<IFactory> factory,
                                                                     std::unique_ptr<IAppDataDirectory> directory,
                                                                     std::unique_ptr<IAudioDecoder> decoder,
                                                                     std::unique_ptr<IAudioEncoder> encoder,
                                                                     IBinauralRenderQueue& queue, IClipLoader& clips,
                                                                     RoomModel& room) override;
    // Width, height and depth share a type and are told apart by position. The retry clock moves
    // in, while the reverb interface is borrowed.
    std::unique_ptr<ISynchronizer> createReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height,
                                                                      IValue<float>& depth,
                                                                      IReverbDimensions& dimensions,
                                                                      std::unique_ptr<IClock> retryClock) override;
    // The same order of four as with the sliders: absorption, hfDamping, scattering, rt60. Swapped
    // arguments compile and would send one setting as another.
    std::unique_ptr<ISynchronizer> createReverbAcousticsSynchronizer(IValue<float>& absorption,
                                                                     IValue<float>& hfDamping,
                                                                     IValue<float>& scattering, IValue<float>& rt60,
                                                                     IReverbAcoustics& acoustics,
                                                                     std::unique_ptr<IClock> retryClock) override;
    // The value is named in decibels and should be the one lent to createMasterGainKnobPresenter,
    // so that the knob and the output share one level.
    std::unique_ptr<ISynchronizer> createMasterGainSynchronizer(IValue<float>& masterGainDecibels, IGain& gain,
                                                                std::unique_ptr<IClock> retryClock) override;
    // The preview, its presenter, the trim waveform and the source name label borrow this tracker,
    // so make it before them and let it outlive them.
    std::unique_ptr<ISelectedGestureTracker>
        createSelectedGestureTracker(IGestureCollection& collection, IValue<std::optional<std::string>>& roomId,
                                     std::unique_ptr<IAppDataDirectory> directory) override;
    // The saver is the last of four consumed helpers; build it with createRoomSaver on the room
    // whose trim is being committed.
    std::unique_ptr<ITrimCommitter> createTrimCommitter(std::unique_ptr<IAppDataDirectory> directory,
                                                        std::unique_ptr<IAudioTrimmer> trimmer,
                                                        std::unique_ptr<IAudioDecoder> decoder,
                                                        std::unique_ptr<IRoomSaver> saver) override;
    // Clip retirement, tracker and draft are borrowed products of this factory and have to exist
    // already; the decoder is consumed. Use the player that the preview and playhead presenters
    // get.
    std::unique_ptr<ITrimPreview> createTrimPreview(std::unique_ptr<IAudioDecoder> decoder,
                                                    ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                                                    ISelectedGestureTracker& tracker, ITrimDraft& draft) override;
    // Owns its committer and its dialogVisible value but borrows the tracker, draft and editor.
    // The value cannot be the object createTrimPreviewPresenter takes, as that one is consumed
    // too.
    std::unique_ptr<IPresenter> createTrimWaveformPresenter(std::unique_ptr<ITrimWaveform> waveform,
                                                            std::unique_ptr<ITrimNavigator> navigator,
                                                            std::unique_ptr<IButton> trimButton, IShowable& trimEditor,
                                                            ISelectedGestureTracker& tracker,
                                                            std::unique_ptr<ITrimCommitter> committer,
                                                            ITrimDraft& draft, std::unique_ptr<INotice> notice,
                                                            std::unique_ptr<IValue<bool>> dialogVisible) override;
    // direction is a bare 32-bit integer with no range in its type. Lend the waveform's draft, or
    // the button will act on one that is not displayed.
    std::unique_ptr<IPresenter> createTrimZoomPresenter(std::unique_ptr<IButton> button, ITrimDraft& draft,
                                                        std::int32_t direction) override;
    // The player and the preview are borrowed separately; lend the player that the preview was
    // built on, or the button would follow a different one.
    std::unique_ptr<IPresenter> createTrimPreviewPresenter(std::unique_ptr<IButton> playButton,
                                                           std::unique_ptr<IClock> clock,
                                                           std::unique_ptr<IValue<bool>> dialogVisible,
                                                           ISamplePlayer& previewPlayer, ITrimPreview& preview,
                                                           ISelectedGestureTracker& tracker) override;
    // The draft is borrowed along with the player, because a playhead in the trim editor relates
    // playback to what is being trimmed.
    std::unique_ptr<IPresenter> createTrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                            std::unique_ptr<IClock> clock, ISamplePlayer& previewPlayer,
                                                            ITrimDraft& draft) override;
    // Borrows both the tracker and the sample pool, so the label's presenter has to go before
    // either of them.
    std::unique_ptr<IPresenter> createTrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                                   ISelectedGestureTracker& tracker,
                                                                   ISamplePool& pool) override;
};

} // namespace qv::orvela::core
