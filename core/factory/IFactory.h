#pragma once

#include "core/model/MotionNode.h"
#include "core/model/PackedColour.h"
#include "core/model/TrajectoryNode.h"
#include "core/model/WidthNode.h"
#include "core/rooms/loading/RoomsToReopen.h"
#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "core/values/SubEditorTab.h"
#include "core/values/ViewMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela
{
class MidiNoteRouter;
}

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
class IClipLoader;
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
class IManual;
class ITooltipSource;
class IOutputMute;
class IRoomLock;
class Gesture;
class IEqualizer;
class IGain;
class ISend;
class GestureRenderStates;
class ISynchronizer;
class IClipRetirement;
class IClock;
class IReleasedClipSource;
class ISamplePlayerPool;
class IKeyedSamplePlayers;
class IPlaybackActivity;
class IHostFrameConverter;
class IComboBox;
class ISlider;
class IConfirmation;
class IRoomVisual;
class IRoomMenu;
class ISampleContent;
class SampleGesturePresenter;
class QuitConfirmationPresenter;
class IRoomNameRegistry;
class IRoomCatalog;
class IJsonSerializer;
class IRoomLoader;
class IRoomCreator;
class IRoomSaver;
class IAppDataDirectory;
class IAudioDecoder;
class IAudioTrimmer;
class IRoomFileWriter;
class IAudioFileConverter;
class RoomModel;
class ISoundfileImporter;
class ISoundfileImportQueue;
class IGestureImports;
class IWorkerThread;
class IGestureTable;
class ITextEditor;
class IGestureVisibility;
class IGestureRenderStates;
class INotice;
class IKeyboard;
class ISamplePlayerProvider;
class IKeyHighlighter;
class IKeyMarker;
class IKeyRange;
class IKeySlotMap;
class IColorable;
class IKeyPlaybackIndicator;
class IGestureCollection;
class ISelectedGestureTracker;
class ITrimCommitter;
class ISamplePlayer;
class ITrimPreview;
class IPresenter;
class ITrajectoryView;
class ITrajectoryWaveform;
class ITrajectoryFrame;
class IElevationFrame;
class IMotionView;
class IMotionWaveform;
class IStereoWidthView;
class IStereoWidthAxis;
class IMotionReferenceLines;
class IPlayhead;
class IGestureEditorMount;
class IEnableable;
class IDisabledReason;
class ILabel;
class IStatusLine;
class IButton;
class IStereoPlayhead;
class ITrajectoryVisualizer;
class IShowable;
class IProgressBar;
class IRenderQueueReadout;
class IKnob;
class ILevelIndicator;
class IOutputLevel;
class IStatsDisplay;
struct TrajectoryPath;
class ISourceWaveform;
class ITrimWaveform;
class ITrimNavigator;
class INotice;
class IAudioEncoder;
class IBinauralRenderQueue;
class IReverbDimensions;
class IReverbAcoustics;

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
    virtual std::unique_ptr<INormalizedViewport> createFootprintViewport(const float* roomWidth, const float* roomDepth,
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
    virtual std::unique_ptr<IGeometryBuilder>
        createGridGeometryBuilder(const float& widthMetres, const float& heightMetres, const float& depthMetres,
                                  PackedColour gridColour, PackedColour edgeColourA, PackedColour edgeColourB) = 0;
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
    virtual std::unique_ptr<IGeometryBuilder>
        createHaloGeometryBuilder(const std::vector<TrajectoryVisual>& records) = 0;
    /** The translucent plane at ear level. */
    virtual std::unique_ptr<IGeometryBuilder>
        createEarLevelPlaneGeometryBuilder(const float& widthMetres, const float& depthMetres, PackedColour colour) = 0;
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
    /** Opens trimEditor from the inspector's Trim button; trimEditor must outlive the result. */
    virtual std::unique_ptr<IPresenter> createTrimComponentVisibilityPresenter(std::unique_ptr<IButton> trimButton,
                                                                               IShowable& trimEditor) = 0;
    /** A header view button: a click switches viewMode to buttonMode, and the button is toggled
        while that mode is current; viewMode must outlive the result. */
    virtual std::unique_ptr<IPresenter> createViewModeButtonPresenter(std::unique_ptr<IButton> button,
                                                                      IValue<ViewMode>& viewMode,
                                                                      ViewMode buttonMode) = 0;
    /** A toggle button that flips value and shows it; value must outlive the result. */
    virtual std::unique_ptr<IPresenter> createToggleButtonPresenter(std::unique_ptr<IButton> button,
                                                                    IValue<bool>& value) = 0;
    /** The help button: every click opens manual; notice tells the user when it could not be
        shown, and where the page is. */
    virtual std::unique_ptr<IPresenter> createManualButtonPresenter(std::unique_ptr<IButton> button,
                                                                    std::unique_ptr<IManual> manual,
                                                                    std::unique_ptr<INotice> notice) = 0;
    /** The header's status line: the tooltip under the mouse, else the view and the room with its
        size; while roomSaveFailing is set, that the room can't be saved. The six values must
        outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createStatusLabelPresenter(std::unique_ptr<IStatusLine> label, std::unique_ptr<ITooltipSource> tooltips,
                                   IValue<ViewMode>& viewMode, IValue<std::string>& roomName,
                                   IValue<float>& roomWidthMetres, IValue<float>& roomHeightMetres,
                                   IValue<float>& roomDepthMetres, IValue<bool>& roomSaveFailing) = 0;

    // Presenters and synchronizers.

    /** Mutes the engine output while roomInUse is set; a dropped mute is posted again on
        retryClock (owned; an EngineWaitClock in an instance) until taken. Both references must
        outlive the result. */
    virtual std::unique_ptr<ISynchronizer> createRoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& mute,
                                                                           std::unique_ptr<IClock> retryClock) = 0;
    /** Tells through notice of the copy of room.json kept when the room opened with entries it
        could not read; unreadFileCopy must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createUnreadRoomFileNoticePresenter(IValue<std::optional<std::string>>& unreadFileCopy,
                                            std::unique_ptr<INotice> notice) = 0;
    /** Writes room's changes to its room.json through writer soon after they happen, unless
        roomInUse is set, and tries a failed write again, with saveFailing set until one succeeds;
        clock is owned (a message-thread clock of RoomAutosaveSynchronizer::kTickIntervalMs).
        room, roomInUse and saveFailing must outlive the result. */
    virtual std::unique_ptr<ISynchronizer> createRoomAutosaveSynchronizer(RoomModel& room, IValue<bool>& roomInUse,
                                                                          IValue<bool>& saveFailing,
                                                                          std::unique_ptr<IRoomFileWriter> writer,
                                                                          std::unique_ptr<IClock> clock) = 0;
    /** An overlay header's status line: the tooltip under the mouse in that overlay. */
    virtual std::unique_ptr<IPresenter> createTooltipLabelPresenter(std::unique_ptr<ILabel> label,
                                                                    std::unique_ptr<ITooltipSource> tooltips) = 0;
    /** Shows editView while viewMode is Edit; both must outlive the result. */
    virtual std::unique_ptr<IPresenter> createMainShowablePresenter(IShowable& editView,
                                                                    IValue<ViewMode>& viewMode) = 0;
    /** Shows observeView while viewMode is Observe and the room editor is hidden; both references
        must outlive the result. */
    virtual std::unique_ptr<IPresenter> createObserveShowablePresenter(IShowable& observeView,
                                                                       std::unique_ptr<IValue<bool>> roomEditorVisible,
                                                                       IValue<ViewMode>& viewMode) = 0;
    /** A gesture editor tab button: a click selects buttonTab, and the button is toggled while it
        is selected; tab must outlive the result. */
    virtual std::unique_ptr<IPresenter> createSubEditorTabButtonPresenter(std::unique_ptr<IButton> button,
                                                                          IValue<SubEditorTab>& tab,
                                                                          SubEditorTab buttonTab) = 0;
    /** Shows the view of the selected tab and hides the other two; tab must outlive the result. */
    virtual std::unique_ptr<IPresenter> createSubEditorTabVisibilityPresenter(
        std::unique_ptr<IShowable> elevationView, std::unique_ptr<IShowable> motionView,
        std::unique_ptr<IShowable> stereoWidthView, IValue<SubEditorTab>& tab) = 0;
    /** Titles the gesture editor's lower view after tab, which must outlive the result. */
    virtual std::unique_ptr<IPresenter> createSubEditorTabTitlePresenter(std::unique_ptr<ILabel> title,
                                                                         IValue<SubEditorTab>& tab) = 0;
    /** Opens roomEditor from the room menu's "New Room" (Studio values, empty name) and "Edit
        Room" (the open room's name and values); the sliders come as width, height, depth,
        absorption, HF damping, scattering, RT60. Every reference must outlive the result. */
    virtual std::unique_ptr<IPresenter> createRoomComponentVisibilityPresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
        std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
        IShowable& roomEditor, RoomModel& room, IValue<RoomMode>& roomMode) = 0;
    /** The room editor's Save: changes the open room or creates a new one from the name field
        and the sliders (same order), after saving the room being left unless roomInUse is set.
        Every reference must outlive the result. */
    virtual std::unique_ptr<IPresenter> createRoomSavePresenter(
        std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
        std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
        std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IRoomNameRegistry> names,
        std::unique_ptr<IConfirmation> confirmation, IShowable& roomEditor, RoomModel& room, IValue<RoomMode>& roomMode,
        IValue<bool>& roomInUse) = 0;
    /** Sizes the room editor's preview after the width, height and depth sliders. */
    virtual std::unique_ptr<IPresenter> createRoomSizePresenter(std::unique_ptr<ISlider> width,
                                                                std::unique_ptr<ISlider> height,
                                                                std::unique_ptr<ISlider> depth,
                                                                std::unique_ptr<IRoomVisual> preview) = 0;
    /** Sizes the observe view's room after the room's sizes in metres, which must outlive the
        result. */
    virtual std::unique_ptr<IPresenter> createRoomVisualPresenter(std::unique_ptr<IRoomVisual> visual,
                                                                  IValue<float>& width, IValue<float>& height,
                                                                  IValue<float>& depth) = 0;
    /** Keeps the wall-material box and the four acoustic sliders in step. */
    virtual std::unique_ptr<IPresenter> createWallMaterialPresenter(std::unique_ptr<IComboBox> materialBox,
                                                                    std::unique_ptr<ISlider> absorption,
                                                                    std::unique_ptr<ISlider> hfDamping,
                                                                    std::unique_ptr<ISlider> scattering,
                                                                    std::unique_ptr<ISlider> rt60) = 0;
    /** Keeps the size-preset box and the width, height and depth sliders in step. */
    virtual std::unique_ptr<IPresenter> createRoomSizePresetPresenter(std::unique_ptr<IComboBox> presetBox,
                                                                      std::unique_ptr<ISlider> width,
                                                                      std::unique_ptr<ISlider> height,
                                                                      std::unique_ptr<ISlider> depth) = 0;
    /** Moves the four acoustic sliders to the wall material of the preset picked in presetBox. */
    virtual std::unique_ptr<IPresenter> createRoomPresetMaterialPresenter(std::unique_ptr<IComboBox> presetBox,
                                                                          std::unique_ptr<ISlider> absorption,
                                                                          std::unique_ptr<ISlider> hfDamping,
                                                                          std::unique_ptr<ISlider> scattering,
                                                                          std::unique_ptr<ISlider> rt60) = 0;
    /** The transport's gesture-name label, following name, which must outlive the result. */
    virtual std::unique_ptr<IPresenter> createNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                                 IValue<std::string>& name) = 0;
    /** Titles the room editor after roomMode, which must outlive the result. */
    virtual std::unique_ptr<IPresenter> createRoomModeLabelPresenter(std::unique_ptr<ILabel> title,
                                                                     IValue<RoomMode>& roomMode) = 0;
    /** The room menu's "Delete Room": deletes the open room of room whole or not at all (telling
        why through notice when it can't), closes it, then opens the first room left or roomEditor
        for a new room, filled as "New Room" fills it (the sliders in the same order). Makes a
        RoomPresetCatalog. Every reference must outlive the result. */
    virtual std::unique_ptr<IPresenter> createRoomDeletePresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField, std::unique_ptr<ISlider> width,
        std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
        std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IRoomCatalog> catalog,
        std::unique_ptr<IRoomLoader> loader, std::unique_ptr<INotice> notice, IShowable& roomEditor,
        IValue<RoomMode>& roomMode, RoomModel& room) = 0;
    /** Lets the standalone window quit only once nothing of room would be lost, no import of
        imports (may be null) would be stopped, or the user chose to lose it, asking through
        confirmation; makes a JsonConverter over serializer to read the room's file back. room,
        roomInUse and imports must outlive the result. */
    virtual std::unique_ptr<QuitConfirmationPresenter>
        createQuitConfirmationPresenter(std::unique_ptr<IConfirmation> confirmation, std::unique_ptr<IRoomSaver> saver,
                                        std::unique_ptr<IAppDataDirectory> directory,
                                        std::unique_ptr<IJsonSerializer> serializer, RoomModel& room,
                                        const IValue<bool>& roomInUse, const ISoundfileImportQueue* imports) = 0;
    /** Offers the five demo gestures for the first room of a first start (its owner calls
        addSampleGestures); room must outlive the result. */
    virtual std::unique_ptr<SampleGesturePresenter>
        createSampleGesturePresenter(std::unique_ptr<IAppDataDirectory> directory,
                                     std::unique_ptr<ISampleContent> content,
                                     std::unique_ptr<ISoundfileImporter> importer, RoomModel& room) = 0;
    /** When roomId names none and sessionRoomProblem tells of no session room that can't be
        opened: opens one of reopen's rooms (when given), else creates the first room, else opens
        roomEditor for a new room; works in its constructor only. */
    virtual std::unique_ptr<IPresenter> createInitialRoomPresenter(
        IShowable& roomEditor, std::unique_ptr<IRoomCreator> creator, std::unique_ptr<IRoomNameRegistry> names,
        IValue<RoomMode>& roomMode, IValue<std::optional<std::string>>& roomId,
        const IValue<std::string>& sessionRoomProblem, std::optional<RoomsToReopen> reopen) = 0;
    /** Offers the room menu's Edit Room and Delete Room while roomId names a room, and sets the
        menu button's reason while it names none; roomId must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createRoomCommandsEnablePresenter(std::unique_ptr<IEnableable> roomCommands,
                                          std::unique_ptr<IDisabledReason> reason,
                                          IValue<std::optional<std::string>>& roomId) = 0;
    /** Enables the room editor's Cancel while roomId names a room or sessionRoomProblem tells why
        the session's room can't be opened; both must outlive the result. */
    virtual std::unique_ptr<IPresenter> createRoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                                                                        IValue<std::optional<std::string>>& roomId,
                                                                        IValue<std::string>& sessionRoomProblem) = 0;
    /** Shows panel, with sessionRoomProblem and what the user can do in message, while the
        session's room can't be opened; panel and sessionRoomProblem must outlive the result. */
    virtual std::unique_ptr<IPresenter> createSessionRoomPanelPresenter(IShowable& panel,
                                                                        std::unique_ptr<ILabel> message,
                                                                        IValue<std::string>& sessionRoomProblem) = 0;
    /** Enables the room editor's Save while the name field is not empty. */
    virtual std::unique_ptr<IPresenter> createRoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                                                      std::unique_ptr<ITextEditor> nameField) = 0;
    /** The hint under the room editor's name field: says so while the typed name is too long to
        be saved whole, and is empty otherwise. */
    virtual std::unique_ptr<IPresenter> createRoomNameLengthPresenter(std::unique_ptr<ILabel> hint,
                                                                      std::unique_ptr<ITextEditor> nameField) = 0;
    /** The header's room menu: lists the stored rooms and switches to the one picked, saving the
        open room first unless roomInUse is set (a failed save is told through notice, naming the
        folder of directory in the way, and keeps the room open). Both values must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createRoomListPresenter(std::unique_ptr<IRoomMenu> menu, std::unique_ptr<IRoomCatalog> catalog,
                                std::unique_ptr<IRoomLoader> loader, std::unique_ptr<IRoomSaver> saver,
                                std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<INotice> notice,
                                IValue<std::optional<std::string>>& roomId, IValue<bool>& roomInUse) = 0;
    /** Shows, through notice, why the room a host's saved state named could not be opened, once,
        when problem holds a reason (at once, and whenever it gets one), and takes the notice away
        when roomId names a room again while it is up; problem and roomId must outlive the
        result. */
    virtual std::unique_ptr<IPresenter>
        createRoomRestoreNoticePresenter(std::unique_ptr<INotice> notice, IValue<std::string>& problem,
                                         IValue<std::optional<std::string>>& roomId) = 0;
    /** Claims the lock of every room roomId names, raising roomInUse when another instance or
        program holds it and trying again on retryClock until the claim succeeds; a room claimed
        late is read again through reloader. Both values must outlive the result. */
    virtual std::unique_ptr<ISynchronizer> createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                                                       IValue<std::optional<std::string>>& roomId,
                                                                       IValue<bool>& roomInUse,
                                                                       std::unique_ptr<IClock> retryClock,
                                                                       std::unique_ptr<IRoomLoader> reloader) = 0;
    /** Shows overlay while roomInUse is set; both must outlive the result. */
    virtual std::unique_ptr<IPresenter> createRoomInUseVisibilityPresenter(IShowable& overlay,
                                                                           IValue<bool>& roomInUse) = 0;
    /** Answers whether a room name is taken and makes free ones, over catalog. */
    virtual std::unique_ptr<IRoomNameRegistry> createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog) = 0;
    /** Lists the rooms in directory, reading their files with serializer. */
    virtual std::unique_ptr<IRoomCatalog> createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                                                            std::unique_ptr<IJsonSerializer> serializer) = 0;
    /** Opens rooms of directory in room with their dry clips, read through clips (null: at once,
        on the calling thread), remaking missing dry files through trimmer (may be null: then they
        stay missing); files a room no longer names are removed only while roomInUse is clear.
        room, roomInUse and clips must outlive the result, and room must outlive clips. */
    virtual std::unique_ptr<IRoomLoader> createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                          std::unique_ptr<IAudioDecoder> decoder,
                                                          std::unique_ptr<IAudioTrimmer> trimmer, RoomModel& room,
                                                          const IValue<bool>& roomInUse,
                                                          IClipLoader* clips = nullptr) = 0;
    /** Makes new rooms in directory and opens them in room; room must outlive the result. */
    virtual std::unique_ptr<IRoomCreator> createRoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                                                            RoomModel& room) = 0;
    /** Writes room's open room into directory; room must outlive the result. */
    virtual std::unique_ptr<IRoomSaver> createRoomSaver(std::unique_ptr<IAppDataDirectory> directory,
                                                        RoomModel& room) = 0;
    /** Imports sound files into the open room of room for a gesture; room must outlive the
        result. */
    virtual std::unique_ptr<ISoundfileImporter> createSoundfileImporter(std::unique_ptr<IAppDataDirectory> directory,
                                                                        std::unique_ptr<IAudioDecoder> decoder,
                                                                        std::unique_ptr<IAudioTrimmer> trimmer,
                                                                        std::unique_ptr<IAudioFileConverter> converter,
                                                                        RoomModel& room) = 0;
    /** Imports sound files into gestures of room one after another, the file work on worker and
        the results collected on clock's ticks; an import whose room was left, or is held by another
        instance (roomInUse, the flag that says so of the open room), ends in that room's room.json
        under storedRoomLock's claim, read through storedRoomSerializer. room and roomInUse must
        outlive the result. */
    virtual std::unique_ptr<ISoundfileImportQueue> createSoundfileImportQueue(
        std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
        std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
        std::unique_ptr<IWorkerThread> worker, std::unique_ptr<IClock> clock, std::unique_ptr<IRoomLock> storedRoomLock,
        std::unique_ptr<IJsonSerializer> storedRoomSerializer, RoomModel& room, const IValue<bool>& roomInUse) = 0;
    /** The gesture list's add button: "New Gesture" on the free key nearest to A4, enabled while
        a key is free; makes a GestureKeyFinder. room must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureAddPresenter(std::unique_ptr<IButton> button, RoomModel& room) = 0;
    /** Fills the gesture list's cards and sound summaries from room, marking the sounds whose
        files directory can't read as missing, and looks at those files again on every tick of
        lookAgain; table and room must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureTablePresenter(IGestureTable& table,
                                                                    std::unique_ptr<IAppDataDirectory> directory,
                                                                    RoomModel& room,
                                                                    std::unique_ptr<IClock> lookAgain) = 0;
    /** Shows only the cards whose names contain the search text; makes a SubStringFilter.
        visibility and room must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureFilterPresenter(std::unique_ptr<ITextEditor> searchField,
                                                                     IGestureVisibility& visibility,
                                                                     RoomModel& room) = 0;
    /** The "<keys in use> / 128" readout; makes a GestureKeyFinder. room must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureSlotCountPresenter(std::unique_ptr<ILabel> label,
                                                                        RoomModel& room) = 0;
    /** The cards' render marks from renderStates; every reference must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureRenderStatePresenter(IGestureRenderStates& view, RoomModel& room,
                                                                          GestureRenderStates& renderStates) = 0;
    /** The running render's progress (0..1) on bar; progress must outlive the result. */
    virtual std::unique_ptr<IPresenter> createRenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                                                      IValue<float>& progress) = 0;
    /** The running render's progress as a whole percentage, empty while none runs; progress and
        queue must outlive the result. */
    virtual std::unique_ptr<IPresenter> createPercentLabelPresenter(std::unique_ptr<ILabel> label,
                                                                    IValue<float>& progress,
                                                                    IRenderQueueReadout& queue) = 0;
    /** The running render and the waiting ones as text; readout must outlive the result. */
    virtual std::unique_ptr<IPresenter> createRenderQueuePresenter(std::unique_ptr<ILabel> runningLabel,
                                                                   std::unique_ptr<ILabel> queueLabel,
                                                                   IRenderQueueReadout& readout) = 0;
    /** Keeps the selected card and selectedIndex in step; both must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createGestureSelectionPresenter(IGestureTable& table, IValue<std::optional<std::uint64_t>>& selectedIndex) = 0;
    /** The delete button: removes the selected gesture and its files, only while the list's
        search (searchField) shows its card; makes a FileNameGenerator and a SubStringFilter.
        room must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureDeletePresenter(std::unique_ptr<IButton> button,
                                                                     std::unique_ptr<ITextEditor> searchField,
                                                                     std::unique_ptr<IAppDataDirectory> directory,
                                                                     RoomModel& room) = 0;
    /** The copy button: copies the selected gesture to a free key and selects the copy, only while
        the list's search (searchField) shows its card; makes a GestureKeyFinder, a
        FileNameGenerator and a SubStringFilter. room must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                                                        std::unique_ptr<ITextEditor> searchField,
                                                                        std::unique_ptr<IAppDataDirectory> directory,
                                                                        RoomModel& room) = 0;
    /** Applies renames, colours and key changes made on the cards, telling through notice why a
        key change could not be made; makes a GestureKeyFinder and a FileNameGenerator. table and
        room must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureEditPresenter(IGestureTable& table,
                                                                   std::unique_ptr<IAppDataDirectory> directory,
                                                                   std::unique_ptr<INotice> notice,
                                                                   RoomModel& room) = 0;
    /** Imports a sound file chosen for a card through imports, shows the imports on importsView
        and a notice when one fails; table, importsView and room must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createGestureSoundfileDropPresenter(IGestureTable& table, IGestureImports& importsView,
                                            std::unique_ptr<INotice> notice,
                                            std::unique_ptr<ISoundfileImportQueue> imports,
                                            std::unique_ptr<IAppDataDirectory> directory, RoomModel& room) = 0;
    /** A mix knob writing every step to valueDb; valueDb must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureMixKnobPresenter(std::unique_ptr<IKnob> knob,
                                                                      IValue<float>& valueDb) = 0;
    /** The Doppler knob, writing dopplerPercent when the drag ends; dopplerPercent must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob,
                                                                          IValue<float>& dopplerPercent) = 0;
    /** The master gain knob, two-way with masterGainDb; masterGainDb must outlive the result. */
    virtual std::unique_ptr<IPresenter> createMasterGainKnobPresenter(std::unique_ptr<IKnob> knob,
                                                                      IValue<float>& masterGainDb) = 0;
    /** The two output meters, polled on clock's ticks; outputLevel must outlive the result. */
    virtual std::unique_ptr<IPresenter> createMasterLevelPresenter(std::unique_ptr<ILevelIndicator> leftMeter,
                                                                   std::unique_ptr<ILevelIndicator> rightMeter,
                                                                   std::unique_ptr<IClock> clock,
                                                                   IOutputLevel& outputLevel) = 0;
    /** Keeps a path view (top or elevation) and trajectory in step; clearing the path restores
        the default path, motion and stereo width. The values must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureTrajectoryPresenter(
        std::unique_ptr<ITrajectoryView> view, IValue<std::vector<TrajectoryNode>>& trajectory,
        IValue<std::vector<MotionNode>>& motion, IValue<std::vector<WidthNode>>& stereoWidth) = 0;
    /** Draws gesture's sound along its path; gesture must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createGestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> waveform, Gesture& gesture) = 0;
    /** Lays the top view out on the room's footprint (metres); both values must outlive the result. */
    virtual std::unique_ptr<IPresenter> createTrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> frame,
                                                                       IValue<float>& roomWidth,
                                                                       IValue<float>& roomDepth) = 0;
    /** Scales the elevation view to the room height (metres); the value must outlive the result. */
    virtual std::unique_ptr<IPresenter> createElevationFramePresenter(std::unique_ptr<IElevationFrame> frame,
                                                                      IValue<float>& roomHeight) = 0;
    /** Keeps the motion view and motion in step; the value must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureMotionPresenter(std::unique_ptr<IMotionView> view,
                                                                     IValue<std::vector<MotionNode>>& motion) = 0;
    /** Draws gesture's trimmed sound behind a curve view; gesture must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> waveform,
                                                                             Gesture& gesture) = 0;
    /** Keeps the stereo-width view (-1..1) and stereoWidth (degrees) in step; the value must
        outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createGestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view,
                                          IValue<std::vector<WidthNode>>& stereoWidth) = 0;
    /** Gives the stereo-width view's time axis the dry duration (seconds); the value must
        outlive the result. */
    virtual std::unique_ptr<IPresenter> createStereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> axis,
                                                                       IValue<float>& dryDuration) = 0;
    /** Marks the trajectory's node positions in the motion view; the value must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createMotionReferenceLinesPresenter(std::unique_ptr<IMotionReferenceLines> lines,
                                            IValue<std::vector<TrajectoryNode>>& trajectory) = 0;
    /** The motion and stereo-width views' playback line, polled on clock; player must outlive
        the result. */
    virtual std::unique_ptr<IPresenter> createMotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                                      std::unique_ptr<IClock> clock,
                                                                      ISamplePlayer& player) = 0;
    /** The STATS panel's figures of a gesture's path (its cache) and motion over dryDurationSeconds in a room of the
        given size; every reference must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createStatsPresenter(IStatsDisplay& display, const TrajectoryPath& path,
                             IValue<std::vector<TrajectoryNode>>& trajectory, IValue<std::vector<MotionNode>>& motion,
                             IValue<float>& dryDurationSeconds, IValue<float>& roomWidthMetres,
                             IValue<float>& roomHeightMetres, IValue<float>& roomDepthMetres) = 0;
    /** Mounts the gesture editor on room's selected gesture; both must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureEditorMountPresenter(IGestureEditorMount& mount,
                                                                          RoomModel& room) = 0;
    /** Plays the gesture on a clicked key from its start and stops it on release; makes a
        GestureKeyFinder. room and players must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard,
                                                                      RoomModel& room,
                                                                      ISamplePlayerProvider& players) = 0;
    /** Ticks the keys that gestures sit on in the key overview; room must outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter,
                                                                           RoomModel& room) = 0;
    /** Tints the keyboard's keys in their gestures' colours and marks the selected one; room must
        outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker,
                                                                        RoomModel& room) = 0;
    /** Selects the gesture on a Shift-clicked key; makes a GestureKeyFinder. room must outlive
        the result. */
    virtual std::unique_ptr<IPresenter> createGestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard,
                                                                        RoomModel& room) = 0;
    /** Centres the keyboard's window on A4 once, at construction. */
    virtual std::unique_ptr<IPresenter> createInitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange) = 0;
    /** An octave button: direction 1 moves the window up an octave, any other value down. */
    virtual std::unique_ptr<IPresenter> createKeyRangeScrollPresenter(std::unique_ptr<IButton> button,
                                                                      std::unique_ptr<IKeyRange> keyRange,
                                                                      int direction) = 0;
    /** The key overview's band follows the window; a pick on it centres the window there. */
    virtual std::unique_ptr<IPresenter> createKeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                                                                  std::unique_ptr<IKeyRange> keyRange) = 0;
    /** The window readout, such as "A2–G#6 · 128 slots". */
    virtual std::unique_ptr<IPresenter> createKeyRangeLabelPresenter(std::unique_ptr<ILabel> label,
                                                                     std::unique_ptr<IKeyRange> keyRange) = 0;
    /** The imported name of soundfile's sample in room; both must outlive the result. */
    virtual std::unique_ptr<IPresenter> createSourceFileNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                                           RoomModel& room,
                                                                           IValue<std::string>& soundfile) = 0;
    /** The untrimmed sample of soundfile in the room roomId, decoded on every change; both values must outlive the
        result. */
    virtual std::unique_ptr<IPresenter> createSourceWaveformPresenter(std::unique_ptr<ISourceWaveform> waveform,
                                                                      std::unique_ptr<IAppDataDirectory> directory,
                                                                      std::unique_ptr<IAudioDecoder> decoder,
                                                                      IValue<std::optional<std::string>>& roomId,
                                                                      IValue<std::string>& soundfile) = 0;
    /** Enables trimButton while soundfile names a sound the room roomId holds and can read, and
        sets reason while it does not; looks at the file again on every tick of lookAgain. Both
        values must outlive the result. */
    virtual std::unique_ptr<IPresenter> createTrimButtonEnablePresenter(std::unique_ptr<IEnableable> trimButton,
                                                                        std::unique_ptr<IDisabledReason> reason,
                                                                        IValue<std::string>& soundfile,
                                                                        IValue<std::optional<std::string>>& roomId,
                                                                        std::unique_ptr<IAppDataDirectory> directory,
                                                                        std::unique_ptr<IClock> lookAgain) = 0;
    /** Offers the play button while soundfile is not empty; the value must outlive the result. */
    virtual std::unique_ptr<IPresenter> createPlayButtonEnablePresenter(std::unique_ptr<IEnableable> playButton,
                                                                        IValue<std::string>& soundfile) = 0;
    /** The transport's "elapsed / duration" readout, polled on clock; player and duration
        (seconds) must outlive the result. */
    virtual std::unique_ptr<IPresenter> createTransportTimePresenter(std::unique_ptr<ILabel> label,
                                                                     std::unique_ptr<IClock> clock,
                                                                     ISamplePlayer& player,
                                                                     IValue<float>& durationSeconds) = 0;
    /** The play/pause button, toggled while player plays (polled on clock); player must outlive
        the result. */
    virtual std::unique_ptr<IPresenter> createPlayButtonPresenter(std::unique_ptr<IButton> button,
                                                                  std::unique_ptr<IClock> clock,
                                                                  ISamplePlayer& player) = 0;
    /** A stop button for player; player must outlive the result. */
    virtual std::unique_ptr<IPresenter> createStopButtonPresenter(std::unique_ptr<IButton> button,
                                                                  ISamplePlayer& player) = 0;
    /** The path marker of a path view, through the motion curve, polled on clock; player and
        motion must outlive the result. */
    virtual std::unique_ptr<IPresenter> createPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                                std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                                                IValue<std::vector<MotionNode>>& motion) = 0;
    /** The two channel markers of a stereo gesture, polled on clock; player, gesture and room
        must outlive the result. */
    virtual std::unique_ptr<IPresenter> createStereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> playhead,
                                                                      std::unique_ptr<IClock> clock,
                                                                      ISamplePlayer& player, Gesture& gesture,
                                                                      RoomModel& room) = 0;
    /** Paints a playhead in a gesture's display colour from its colour and key; both values must
        outlive the result. */
    virtual std::unique_ptr<IPresenter> createGestureColorPresenter(std::unique_ptr<IColorable> playhead,
                                                                    IValue<std::string>& colour, IValue<int>& key) = 0;
    /** Locks a gesture editor view while player plays, polled on clock; player must outlive the
        result. */
    virtual std::unique_ptr<IPresenter> createTrajectoryEditEnablePresenter(std::unique_ptr<IEnableable> view,
                                                                            std::unique_ptr<IClock> clock,
                                                                            ISamplePlayer& player) = 0;
    /** Offers the stereo-width tab for a stereo sound only, leaving the tab when it turns mono;
        every reference must outlive the result. */
    virtual std::unique_ptr<IPresenter> createStereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> tabButton,
                                                                            Gesture& gesture, RoomModel& room,
                                                                            IValue<SubEditorTab>& tab) = 0;
    /** Binds gesture to an engine player (seen through its four interfaces): clips load while the
        player is idle, retried on clock's ticks; the mixer strip follows as linear factors. Every
        reference must outlive the result. */
    virtual std::unique_ptr<ISynchronizer> createGestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player,
                                                                            IEqualizer& equalizer, IGain& gain,
                                                                            ISend& send, IClipRetirement& retirement,
                                                                            std::unique_ptr<IClock> clock,
                                                                            GestureRenderStates& renderStates) = 0;
    /** Keeps replaced clips alive until the engine behind source has let go of them, checked on
        every tick of clock (an EngineWaitClock in an instance, so that a stopped engine is watched
        slowly); source must outlive the result. */
    virtual std::unique_ptr<IClipRetirement> createClipRetirement(std::unique_ptr<IClock> clock,
                                                                  IReleasedClipSource& source) = 0;
    /** Keeps pool bound to exactly the gestures of room, each on the player of its key; both
        must outlive the result. */
    virtual std::unique_ptr<ISynchronizer> createGesturePoolSynchronizer(RoomModel& room, ISamplePlayerPool& pool) = 0;
    /** Plays host MIDI notes on the players by key, timed through converter; both must outlive
        the result. */
    virtual std::unique_ptr<MidiNoteRouter> createMidiNoteRouter(IKeyedSamplePlayers& players,
                                                                 IHostFrameConverter& converter) = 0;
    /** Lights the keys whose players are sounding, polled on clock, and with activity (may be
        null) also for one tick a key whose note began and ended between two ticks; players and
        activity must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createKeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator,
                                            std::unique_ptr<IClock> clock, IKeyedSamplePlayers& players,
                                            const IPlaybackActivity* activity) = 0;
    /** Feeds the 3D view with the sounding gestures of room, polled on clock; makes a
        ClipLevelMeter. room and players must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createGestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> visualizer,
                                                   std::unique_ptr<IClock> clock, RoomModel& room,
                                                   IKeyedSamplePlayers& players) = 0;
    /** Keeps gesture's rendered clip matching its inputs: cached renders of directory are
        decoded through clips, missing ones rendered through queue and written with encoder through
        clips. decoder and encoder are shared with that work; every reference must outlive the
        result. */
    virtual std::unique_ptr<ISynchronizer> createGestureBinauralizeSynchronizer(
        Gesture& gesture, RoomModel& room, IAppDataDirectory& directory, std::shared_ptr<IAudioDecoder> decoder,
        std::shared_ptr<IAudioEncoder> encoder, IBinauralRenderQueue& queue, IClipLoader& clips) = 0;
    /** Keeps one render synchronizer per gesture of room; keeps factory to create them later.
        queue, clips and room must outlive the result. */
    virtual std::unique_ptr<ISynchronizer> createRoomBinauralizeSynchronizer(
        std::unique_ptr<IFactory> factory, std::unique_ptr<IAppDataDirectory> directory,
        std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioEncoder> encoder, IBinauralRenderQueue& queue,
        IClipLoader& clips, RoomModel& room) = 0;
    /** Keeps the live reverb's room size on width, height and depth (metres); a dropped value
        is posted again on retryClock (owned; an EngineWaitClock in an instance) until taken. Every
        reference must outlive the result. */
    virtual std::unique_ptr<ISynchronizer>
        createReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height, IValue<float>& depth,
                                           IReverbDimensions& dimensions, std::unique_ptr<IClock> retryClock) = 0;
    /** Keeps the live reverb's walls and decay on absorption, HF damping, scattering and RT60;
        a dropped value is posted again on retryClock (owned; an EngineWaitClock in an instance)
        until taken. Every reference must outlive the result. */
    virtual std::unique_ptr<ISynchronizer>
        createReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping,
                                          IValue<float>& scattering, IValue<float>& rt60, IReverbAcoustics& acoustics,
                                          std::unique_ptr<IClock> retryClock) = 0;
    /** Keeps the engine's master gain on masterGainDecibels as a linear factor; a dropped gain
        is posted again on retryClock (owned; an EngineWaitClock in an instance) until taken. Both
        references must outlive the result. */
    virtual std::unique_ptr<ISynchronizer> createMasterGainSynchronizer(IValue<float>& masterGainDecibels, IGain& gain,
                                                                        std::unique_ptr<IClock> retryClock) = 0;
    /** Follows the selected gesture of collection while roomId names an open room; both must
        outlive the result. */
    virtual std::unique_ptr<ISelectedGestureTracker>
        createSelectedGestureTracker(IGestureCollection& collection, IValue<std::optional<std::string>>& roomId,
                                     std::unique_ptr<IAppDataDirectory> directory) = 0;
    /** Applies a trim draft to a gesture and its dry file; saver writes the room before the old
        dry file goes. */
    virtual std::unique_ptr<ITrimCommitter> createTrimCommitter(std::unique_ptr<IAppDataDirectory> directory,
                                                                std::unique_ptr<IAudioTrimmer> trimmer,
                                                                std::unique_ptr<IAudioDecoder> decoder,
                                                                std::unique_ptr<IRoomSaver> saver) = 0;
    /** Previews the tracked gesture's sound cut by draft on previewPlayer; every reference must
        outlive the result. */
    virtual std::unique_ptr<ITrimPreview> createTrimPreview(std::unique_ptr<IAudioDecoder> decoder,
                                                            ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                                                            ISelectedGestureTracker& tracker, ITrimDraft& draft) = 0;
    /** The trim dialog's waveform, navigator and Trim button over draft and the tracked gesture; notice tells the user
        when a trim cannot be written. Every reference must outlive the result. */
    virtual std::unique_ptr<IPresenter>
        createTrimWaveformPresenter(std::unique_ptr<ITrimWaveform> waveform, std::unique_ptr<ITrimNavigator> navigator,
                                    std::unique_ptr<IButton> trimButton, IShowable& trimEditor,
                                    ISelectedGestureTracker& tracker, std::unique_ptr<ITrimCommitter> committer,
                                    ITrimDraft& draft, std::unique_ptr<INotice> notice,
                                    std::unique_ptr<IValue<bool>> dialogVisible) = 0;
    /** A zoom button of the trim dialog: direction 0 zooms in, any other value out; draft must outlive the result. */
    virtual std::unique_ptr<IPresenter> createTrimZoomPresenter(std::unique_ptr<IButton> button, ITrimDraft& draft,
                                                                std::int32_t direction) = 0;
    /** The trim dialog's play button on previewPlayer; stops when dialogVisible turns false and when tracker's gesture
        changes. Every reference must outlive the result. */
    virtual std::unique_ptr<IPresenter> createTrimPreviewPresenter(std::unique_ptr<IButton> playButton,
                                                                   std::unique_ptr<IClock> clock,
                                                                   std::unique_ptr<IValue<bool>> dialogVisible,
                                                                   ISamplePlayer& previewPlayer, ITrimPreview& preview,
                                                                   ISelectedGestureTracker& tracker) = 0;
    /** The trim waveform's playhead while previewPlayer plays; both references must outlive the result. */
    virtual std::unique_ptr<IPresenter> createTrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                                    std::unique_ptr<IClock> clock,
                                                                    ISamplePlayer& previewPlayer,
                                                                    ITrimDraft& draft) = 0;
    /** The imported name of the tracked gesture's sample; tracker and pool must outlive the result. */
    virtual std::unique_ptr<IPresenter> createTrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                                           ISelectedGestureTracker& tracker,
                                                                           ISamplePool& pool) = 0;
};

} // namespace qv::orvela::core
