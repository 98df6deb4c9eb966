/*
 * Builds the plugin editor's presenters around a PluginProcessor, with fakes in place of the views
 * and mostly real platform adapters behind them, so tests can drive the editor without a window.
 * The constructor runs five build steps, which fill one presenter list per part of the editor and
 * connect them through the processor's room model, editor state and mixer. Presenters own most
 * fakes, and the editor keeps bare pointers to the ones a test presses or reads, so those pointers
 * last only as long as their presenters. The gesture-specific columns live in Mount, which
 * rebuilds them whenever it is given a gesture. The destructor empties the lists in an order that
 * keeps shared objects alive until their users are gone.
 */
#include "HeadlessEditor.h"

#include "audio/plugin/PluginProcessor.h"
#include "core/editing/IClipTrimmer.h"
#include "core/editing/ISelectedGestureTracker.h"
#include "core/editing/ISoundfileImportQueue.h"
#include "core/editing/ISoundfileImporter.h"
#include "core/editing/ITrimCommitter.h"
#include "core/editing/ITrimDraft.h"
#include "core/editing/ITrimPreview.h"
#include "core/model/Gesture.h"
#include "core/ports/IAudioTrimmer.h"
#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/rooms/names/IRoomNameRegistry.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "core/rooms/writing/IRoomSaver.h"
#include "logic/factory/Factory.h"
#include "logic/shell/SampleGesturePresenter.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"
#include "platform/ClockAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "platform/RoomLockAdapter.h"
#include "platform/WorkerThreadAdapter.h"
#include "tests/fakes/ClipFileTrimmer.h"
#include "tests/fakes/FakeAudioFileConverter.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeColorable.h"
#include "tests/fakes/FakeDisabledReason.h"
#include "tests/fakes/FakeElevationFrame.h"
#include "tests/fakes/FakeKeyHighlighter.h"
#include "tests/fakes/FakeKeyMarker.h"
#include "tests/fakes/FakeKeyPlaybackIndicator.h"
#include "tests/fakes/FakeKeyRange.h"
#include "tests/fakes/FakeKeySlotMap.h"
#include "tests/fakes/FakeKnob.h"
#include "tests/fakes/FakeLevelIndicator.h"
#include "tests/fakes/FakeManual.h"
#include "tests/fakes/FakeMotionReferenceLines.h"
#include "tests/fakes/FakeMotionView.h"
#include "tests/fakes/FakeMotionWaveform.h"
#include "tests/fakes/FakePlayhead.h"
#include "tests/fakes/FakeProgressBar.h"
#include "tests/fakes/FakeRoomVisual.h"
#include "tests/fakes/FakeSourceWaveform.h"
#include "tests/fakes/FakeStatusLine.h"
#include "tests/fakes/FakeStereoPlayhead.h"
#include "tests/fakes/FakeStereoWidthAxis.h"
#include "tests/fakes/FakeStereoWidthView.h"
#include "tests/fakes/FakeTooltipSource.h"
#include "tests/fakes/FakeTrajectoryFrame.h"
#include "tests/fakes/FakeTrajectoryVisualizer.h"
#include "tests/fakes/FakeTrajectoryWaveform.h"

#include <utility>

namespace qv::orvela::test
{

namespace
{
using namespace qv::orvela::testing;
using core::SubEditorTab;
using core::ViewMode;

// A new fake of type Fake, with hand pointing at it, to be moved into a presenter.
template <typename Fake>
std::unique_ptr<Fake> keep(Fake*& hand)
{
    // The address is taken before ownership leaves, and moving a unique_ptr does not move the
    // object, so hand stays valid until the presenter that receives the fake is destroyed. The
    // type of hand picks the fake: a FakeButton* member yields a FakeButton.
    auto fake = std::make_unique<Fake>();
    hand = fake.get();
    return fake;
}

// Makes a new adapter on each call, because a unique_ptr has one owner and the presenters built
// here do not share a clock.
std::unique_ptr<ClockAdapter> newClock()
{
    return std::make_unique<ClockAdapter>();
}

// Wraps the program's own clip trimmer in the file-level test trimmer. The trim committer, the
// import queue and the demo importer take theirs from here, so trimming and importing cut sound
// the same way.
std::unique_ptr<core::IAudioTrimmer> newTrimmer(core::IFactory& factory)
{
    return std::make_unique<ClipFileTrimmer>(factory.createClipTrimmer());
}

} // namespace

/** The edit view's mount: builds the gesture editor and the inspector of the selected gesture
    with their presenters, and throws them away when the selection changes. */
class HeadlessEditor::Mount : public core::IGestureEditorMount
{
public:
    // Keeps references only. HeadlessEditor passes its own overlay and counter, so the count
    // carries on from mount to mount and can be read without reaching into this class.
    Mount(PluginProcessor& owner, core::IShowable& trimEditorView, int& mounts)
        : processor(owner),
          trimEditor(trimEditorView),
          mountCount(mounts)
    {
    }

    // Replaces both columns for the given gesture. Pointers handed out earlier by the getters are
    // dead afterwards, even when the same gesture is mounted again.
    void mount(core::Gesture& gesture) override
    {
        // Empties the old editor before building the new one. Assigning alone would construct the
        // new column first, and for a moment two synchronizers and two sets of transport
        // presenters would be tied to the one preview player.
        editor.reset();
        editor = buildGestureEditor(gesture);
        // The inspector is likewise torn down before its successor is built, but only once the new
        // gesture editor stands, so the old inspector briefly outlives the old editor.
        inspector.reset();
        inspector = buildInspector(gesture);
        // Counts finished mounts and ignores unmounts: mounting A, then B, unmounting, then
        // mounting A again gives 3. A test can thus tell a rebuild from a column that was left
        // alone.
        ++mountCount;
    }

    // Drops the columns in the same order as the members' own destruction, editor first.
    // Afterwards the getters return null, and a second call changes nothing because both pointers
    // are already empty.
    void unmount() override
    {
        editor.reset();
        inspector.reset();
    }

    // Null means nothing is mounted. The gesture belongs to the room model, not to this class.
    core::Gesture* getGesture() const { return editor ? editor->gesture : nullptr; }
    FakeTrajectoryView* getTopView() const { return editor ? editor->topView : nullptr; }
    FakeButton* getTrimButton() const { return inspector ? inspector->trimButton : nullptr; }
    // The stats display is a member of the inspector itself rather than a fake owned by a
    // presenter, hence the address taken here.
    FakeStatsDisplay* getStats() const { return inspector ? &inspector->stats : nullptr; }

private:
    // The left column for one gesture. Members are destroyed in reverse order of declaration, so
    // the presenters go before the synchronizers that feed the player they watch.
    struct GestureEditor
    {
        core::Gesture* gesture = nullptr;
        // Points into the first trajectory presenter in the list below, which owns the view.
        FakeTrajectoryView* topView = nullptr;
        std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
        std::vector<std::unique_ptr<core::IPresenter>> presenters;
    };

    // The right column for one gesture. The stats display is declared before the presenters
    // because the stats presenter holds a reference to it, and reverse destruction then removes
    // the presenter first.
    struct Inspector
    {
        FakeStatsDisplay stats;
        FakeButton* trimButton = nullptr;
        std::vector<std::unique_ptr<core::IPresenter>> presenters;
    };

    // Builds the presenters of the trajectory, elevation, motion and stereo width views, then of
    // the transport. The result lives on the heap and p refers to its own list, so pushing into p
    // fills the object that is returned.
    std::unique_ptr<GestureEditor> buildGestureEditor(core::Gesture& gesture)
    {
        auto built = std::make_unique<GestureEditor>();
        built->gesture = &gesture;
        core::Factory factory;
        auto& room = processor.getRoomModel();
        auto& mixer = processor.getMixer();
        // One preview player serves the whole column: the synchronizer, the playheads, the
        // transport buttons and the edit locks all take this same object.
        auto& player = mixer.getEditorPreviewPlayer();
        // The open tab is kept in the processor's editor state, not in the column, so the value
        // outlives a remount.
        auto& tab = *processor.getEditorState().subEditorTab;
        auto& p = built->presenters;

        // Comes before the presenters. The same player fills all four player parameters, and the
        // mixer's clip retirement is passed along with it.
        built->synchronizers.push_back(factory.createGestureBindingSynchronizer(gesture, player, player, player, player,
                                                                                mixer.getClipRetirement(), newClock(),
                                                                                processor.getRenderStates()));
        // Only this first trajectory view gets a hand; it is the one topView() returns.
        p.push_back(factory.createGestureTrajectoryPresenter(keep(built->topView), gesture.getTrajectory(),
                                                             gesture.getMotion(), gesture.getStereoWidth()));
        p.push_back(
            factory.createGestureTrajectoryWaveformPresenter(std::make_unique<FakeTrajectoryWaveform>(), gesture));
        // The top view's frame spans the floor, so it takes width and depth, while the elevation
        // frame after it needs only the height.
        p.push_back(factory.createTrajectoryFramePresenter(std::make_unique<FakeTrajectoryFrame>(), room.getWidth(),
                                                           room.getDepth()));
        p.push_back(factory.createElevationFramePresenter(std::make_unique<FakeElevationFrame>(), room.getHeight()));
        // A second trajectory view over the same trajectory, motion and stereo width, for the
        // elevation side. It has no hand, so a test sees edits through the top view or the model.
        p.push_back(factory.createGestureTrajectoryPresenter(std::make_unique<FakeTrajectoryView>(),
                                                             gesture.getTrajectory(), gesture.getMotion(),
                                                             gesture.getStereoWidth()));
        p.push_back(factory.createGestureMotionPresenter(std::make_unique<FakeMotionView>(), gesture.getMotion()));
        p.push_back(factory.createGestureMotionWaveformPresenter(std::make_unique<FakeMotionWaveform>(), gesture));
        p.push_back(factory.createMotionReferenceLinesPresenter(std::make_unique<FakeMotionReferenceLines>(),
                                                                gesture.getTrajectory()));
        p.push_back(factory.createMotionPlayheadPresenter(std::make_unique<FakePlayhead>(), newClock(), player));
        p.push_back(factory.createGestureStereoWidthPresenter(std::make_unique<FakeStereoWidthView>(),
                                                              gesture.getStereoWidth()));
        p.push_back(
            factory.createStereoWidthAxisPresenter(std::make_unique<FakeStereoWidthAxis>(), gesture.getDryDuration()));
        // The motion waveform and playhead appear twice, once for the motion view and once here
        // under the stereo width view, each with a fake of its own.
        p.push_back(factory.createGestureMotionWaveformPresenter(std::make_unique<FakeMotionWaveform>(), gesture));
        p.push_back(factory.createMotionPlayheadPresenter(std::make_unique<FakePlayhead>(), newClock(), player));
        // The three tab buttons share one tab value and differ only in the tab they stand for, so
        // pressing one can be reflected by the others, by the tab visibility and by the title.
        p.push_back(
            factory.createSubEditorTabButtonPresenter(std::make_unique<FakeButton>(), tab, SubEditorTab::Elevation));
        p.push_back(
            factory.createSubEditorTabButtonPresenter(std::make_unique<FakeButton>(), tab, SubEditorTab::Motion));
        p.push_back(
            factory.createSubEditorTabButtonPresenter(std::make_unique<FakeButton>(), tab, SubEditorTab::StereoWidth));
        p.push_back(
            factory.createStereoWidthTabEnablePresenter(std::make_unique<FakeEnableable>(), gesture, room, tab));
        p.push_back(factory.createSubEditorTabVisibilityPresenter(
            std::make_unique<FakeShowable>(), std::make_unique<FakeShowable>(), std::make_unique<FakeShowable>(), tab));
        p.push_back(factory.createSubEditorTabTitlePresenter(std::make_unique<FakeLabel>(), tab));
        p.push_back(
            factory.createPlayButtonEnablePresenter(std::make_unique<FakeEnableable>(), gesture.getSoundfile()));
        p.push_back(factory.createNameLabelPresenter(std::make_unique<FakeLabel>(), gesture.getName()));
        // Here the time is set against the gesture's dry duration; the trim editor uses the same
        // presenter with the length of the trimmed selection.
        p.push_back(factory.createTransportTimePresenter(std::make_unique<FakeLabel>(), newClock(), player,
                                                         gesture.getDryDuration()));
        p.push_back(factory.createPlayButtonPresenter(std::make_unique<FakeButton>(), newClock(), player));
        p.push_back(factory.createStopButtonPresenter(std::make_unique<FakeButton>(), player));
        p.push_back(
            factory.createPlayheadPresenter(std::make_unique<FakePlayhead>(), newClock(), player, gesture.getMotion()));
        p.push_back(factory.createStereoPlayheadPresenter(std::make_unique<FakeStereoPlayhead>(), newClock(), player,
                                                          gesture, room));
        p.push_back(factory.createGestureColorPresenter(std::make_unique<FakeColorable>(), gesture.getColour(),
                                                        gesture.getKey()));
        // A second playhead and colour pair, with the same arguments as the pair before it but
        // separate fakes, as two views show the same trajectory.
        p.push_back(
            factory.createPlayheadPresenter(std::make_unique<FakePlayhead>(), newClock(), player, gesture.getMotion()));
        p.push_back(factory.createGestureColorPresenter(std::make_unique<FakeColorable>(), gesture.getColour(),
                                                        gesture.getKey()));
        // The counter is used only to repeat: four views, four separate enable fakes, all governed
        // by the one preview player.
        for (int view = 0; view < 4; ++view)
            p.push_back(
                factory.createTrajectoryEditEnablePresenter(std::make_unique<FakeEnableable>(), newClock(), player));
        return built;
    }

    // Builds the presenters of the stats, source, mix, master and render panels. Some of them
    // follow the gesture, while the master gain, output level and render queue belong to the room
    // or the processor and are the same whichever gesture is mounted.
    std::unique_ptr<Inspector> buildInspector(core::Gesture& gesture)
    {
        auto built = std::make_unique<Inspector>();
        core::Factory factory;
        auto& room = processor.getRoomModel();
        auto& queue = processor.getRenderQueue();
        auto& options = gesture.getRenderOptions();
        auto& mix = gesture.getMix();
        auto& p = built->presenters;

        // The display is passed by reference and stays owned by the inspector. Its address holds
        // after the return because only the unique_ptr is moved, not the Inspector.
        p.push_back(factory.createStatsPresenter(built->stats, gesture.getTrajectoryPath(), gesture.getTrajectory(),
                                                 gesture.getMotion(), gesture.getDryDuration(), room.getWidth(),
                                                 room.getHeight(), room.getDepth()));
        // The overlay is the one HeadlessEditor also gives to the trim editor's presenters, so a
        // press on this button reaches the same trim editor that a test inspects.
        p.push_back(factory.createTrimComponentVisibilityPresenter(keep(built->trimButton), trimEditor));
        // Takes a fake clock, unlike the playback presenters, which run on the real one.
        p.push_back(factory.createTrimButtonEnablePresenter(
            std::make_unique<FakeEnableable>(), std::make_unique<FakeDisabledReason>(), gesture.getSoundfile(),
            room.getRoomId(), std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<test::FakeClock>()));
        p.push_back(
            factory.createSourceFileNameLabelPresenter(std::make_unique<FakeLabel>(), room, gesture.getSoundfile()));
        p.push_back(factory.createSourceWaveformPresenter(
            std::make_unique<FakeSourceWaveform>(), std::make_unique<AppDataDirectoryAdapter>(),
            std::make_unique<AudioDecoderAdapter>(), room.getRoomId(), gesture.getSoundfile()));
        // One knob for each of gain, low, mid, high and send, five in all. The pointers are
        // dereferenced without a check, so a gesture's mix must have all five values set.
        for (auto* value : {mix.gain.get(), mix.low.get(), mix.mid.get(), mix.high.get(), mix.send.get()})
            p.push_back(factory.createGestureMixKnobPresenter(std::make_unique<FakeKnob>(), *value));
        p.push_back(factory.createMasterGainKnobPresenter(std::make_unique<FakeKnob>(), room.getMasterGain()));
        p.push_back(factory.createMasterLevelPresenter(std::make_unique<FakeLevelIndicator>(),
                                                       std::make_unique<FakeLevelIndicator>(), newClock(),
                                                       processor.getMixer().getOutputLevel()));
        // The render panel's presenters come last, once all five panels exist.
        p.push_back(
            factory.createPercentLabelPresenter(std::make_unique<FakeLabel>(), queue.getRunningProgress(), queue));
        // Progress is that of the render running in the processor's queue, which need not be the
        // mounted gesture's.
        p.push_back(
            factory.createRenderProgressPresenter(std::make_unique<FakeProgressBar>(), queue.getRunningProgress()));
        p.push_back(
            factory.createRenderQueuePresenter(std::make_unique<FakeLabel>(), std::make_unique<FakeLabel>(), queue));
        // The direct sound and the three reflection orders are on-off choices, giving four toggle
        // buttons; doppler is kept out of the loop because it is set with a knob.
        for (auto* option :
             {options.direct.get(), options.firstOrder.get(), options.secondOrder.get(), options.thirdOrder.get()})
            p.push_back(factory.createToggleButtonPresenter(std::make_unique<FakeButton>(), *option));
        p.push_back(factory.createGestureDopplerKnobPresenter(std::make_unique<FakeKnob>(), *options.doppler));
        return built;
    }

    // References to objects owned elsewhere, which must outlive the mount.
    PluginProcessor& processor;
    core::IShowable& trimEditor;
    int& mountCount;
    // Destroyed as the edit view does on unmount: the editor first, then the inspector.
    std::unique_ptr<Inspector> inspector;
    // Declared after the inspector because members are destroyed in reverse order, which is what
    // makes the editor go first.
    std::unique_ptr<GestureEditor> editor;
};

// Only the processor comes from outside, and it must outlive this object, since presenters in
// every list refer to its state.
HeadlessEditor::HeadlessEditor(PluginProcessor& owner) : processor(owner)
{
    // The sliders must exist before the room editor is built, because its presenters take adapters
    // made from them.
    for (auto& slider : roomSliders)
        slider = std::make_unique<FakeSlider>();
    // Created ahead of the build steps because buildEditView hands it to the mount presenter by
    // reference. The columns inside stay empty until that presenter asks for a gesture.
    mount = std::make_unique<Mount>(processor, trimEditorOverlay, mountCount);
    // The editor's members in declaration order, each building its own presenters, then the
    // editor's own presenters.
    buildHeader();
    buildRoomEditor();
    buildTrimEditor();
    buildEditView();
    buildEditorPresenters();
}

HeadlessEditor::~HeadlessEditor()
{
    // The editor's own presenters go first, then each component's, last-built first; the
    // mount's columns go with the edit view.
    editorPresenters.clear();
    // The presenter that calls the mount is in this list, so it is gone before the columns are
    // taken down and can no longer mount anything.
    editViewPresenters.clear();
    mount->unmount();
    // These presenters hold references to the preview, the draft and the tracker, so they must go
    // before the three.
    trimEditorPresenters.clear();
    // The preview itself refers to the tracker and the draft, hence it is released first of the
    // three.
    trimPreview.reset();
    trimDraft.reset();
    trimTracker.reset();
    roomEditorPresenters.clear();
    headerPresenters.clear();
}

// Builds the view mode buttons, the status line, the manual button and the room menu.
void HeadlessEditor::buildHeader()
{
    core::Factory factory;
    auto& state = processor.getEditorState();
    auto& room = processor.getRoomModel();
    auto& p = headerPresenters;
    // Both buttons work on the one view mode value, which the main and observe view presenters
    // read as well.
    p.push_back(factory.createViewModeButtonPresenter(keep(editButton), *state.viewMode, ViewMode::Edit));
    p.push_back(factory.createViewModeButtonPresenter(keep(observeButton), *state.viewMode, ViewMode::Observe));
    p.push_back(factory.createStatusLabelPresenter(
        std::make_unique<FakeStatusLine>(), std::make_unique<FakeTooltipSource>(), *state.viewMode, room.getName(),
        room.getWidth(), room.getHeight(), room.getDepth(), *state.roomSaveFailing));
    p.push_back(factory.createManualButtonPresenter(std::make_unique<FakeButton>(), std::make_unique<FakeManual>(),
                                                    std::make_unique<FakeNotice>()));
    auto saver = factory.createRoomSaver(std::make_unique<AppDataDirectoryAdapter>(), room);
    auto loader = factory.createRoomLoader(std::make_unique<AppDataDirectoryAdapter>(),
                                           std::make_unique<AudioDecoderAdapter>(), nullptr, room, *state.roomInUse);
    auto catalog = factory.createRoomCatalog(std::make_unique<AppDataDirectoryAdapter>(),
                                             std::make_unique<JsonSerializerAdapter>());
    // The loader and the list presenter are given the same room-in-use value, which the
    // room-in-use notice also follows.
    p.push_back(factory.createRoomListPresenter(keep(roomMenuView), std::move(catalog), std::move(loader),
                                                std::move(saver), std::make_unique<AppDataDirectoryAdapter>(),
                                                keep(headerNoticeView), room.getRoomId(), *state.roomInUse));
}

// Builds the room dialog's presenters. Many of them work on the same box, name field and sliders,
// so they get adapters on shared controls instead of controls of their own.
void HeadlessEditor::buildRoomEditor()
{
    core::Factory factory;
    auto& state = processor.getEditorState();
    auto& room = processor.getRoomModel();
    auto& p = roomEditorPresenters;
    // Each call returns a new adapter on the same slider, so a value set through one presenter is
    // there for the others. Indices 0 to 2 are the room's size and 3 to 6 its wall materials; at()
    // checks the index.
    const auto slider = [this](int index)
    { return roomSliders.at(static_cast<std::size_t>(index))->makeAdapterOnSameSlider(); };

    p.push_back(factory.createRoomComponentVisibilityPresenter(
        roomComboBox.makeAdapterOnSameBox(), roomName->makeAdapterOnSameField(), slider(0), slider(1), slider(2),
        slider(3), slider(4), slider(5), slider(6), roomEditorOverlay, room, *state.roomMode));
    auto saveCatalog = factory.createRoomCatalog(std::make_unique<AppDataDirectoryAdapter>(),
                                                 std::make_unique<JsonSerializerAdapter>());
    auto names = factory.createRoomNameRegistry(std::move(saveCatalog));
    // Reads the name and all seven sliders, and takes the overlay and the room mode, so saving
    // sees exactly what the other presenters have put into the controls.
    p.push_back(factory.createRoomSavePresenter(
        keep(roomSaveButton), roomName->makeAdapterOnSameField(), slider(0), slider(1), slider(2), slider(3), slider(4),
        slider(5), slider(6), std::make_unique<AppDataDirectoryAdapter>(), std::move(names), keep(roomConfirmation),
        roomEditorOverlay, room, *state.roomMode, *state.roomInUse));
    // One preset box feeds two presenters: this one covers the size sliders 0 to 2, the next one
    // the material sliders 3 to 6. A single pick thus concerns all seven.
    p.push_back(
        factory.createRoomSizePresetPresenter(sizePresetBox.makeAdapterOnSameBox(), slider(0), slider(1), slider(2)));
    p.push_back(factory.createRoomPresetMaterialPresenter(sizePresetBox.makeAdapterOnSameBox(), slider(3), slider(4),
                                                          slider(5), slider(6)));
    // The material box shares sliders 3 to 6 with the room preset, so neither presenter can assume
    // that it alone sets them.
    p.push_back(factory.createWallMaterialPresenter(materialBox.makeAdapterOnSameBox(), slider(3), slider(4), slider(5),
                                                    slider(6)));
    // This drawing follows the sliders, so it shows the size being edited; the one among the
    // editor's own presenters follows the room model.
    p.push_back(factory.createRoomSizePresenter(slider(0), slider(1), slider(2), std::make_unique<FakeRoomVisual>()));
    p.push_back(factory.createRoomModeLabelPresenter(std::make_unique<FakeLabel>(), *state.roomMode));
    auto loader = factory.createRoomLoader(std::make_unique<AppDataDirectoryAdapter>(),
                                           std::make_unique<AudioDecoderAdapter>(), nullptr, room, *state.roomInUse);
    auto catalog = factory.createRoomCatalog(std::make_unique<AppDataDirectoryAdapter>(),
                                             std::make_unique<JsonSerializerAdapter>());
    // Shares the room box and controls with the visibility and save presenters, but owns the
    // catalog and loader moved into it.
    p.push_back(factory.createRoomDeletePresenter(
        roomComboBox.makeAdapterOnSameBox(), roomName->makeAdapterOnSameField(), slider(0), slider(1), slider(2),
        slider(3), slider(4), slider(5), slider(6), std::make_unique<AppDataDirectoryAdapter>(), std::move(catalog),
        std::move(loader), std::make_unique<FakeNotice>(), roomEditorOverlay, *state.roomMode, room));
    p.push_back(factory.createRoomCancelEnablePresenter(std::make_unique<FakeEnableable>(), room.getRoomId(),
                                                        *state.sessionRoomProblem));
    p.push_back(
        factory.createRoomSaveEnablePresenter(std::make_unique<FakeEnableable>(), roomName->makeAdapterOnSameField()));
}

// Builds the trim editor around the tracker, draft and preview. These three are members, not parts
// of a presenter, because several presenters refer to them.
void HeadlessEditor::buildTrimEditor()
{
    core::Factory factory;
    auto& room = processor.getRoomModel();
    auto& mixer = processor.getMixer();
    // The trim editor has its own player, apart from the gesture editor's preview player.
    auto& player = mixer.getTrimPreviewPlayer();
    auto& p = trimEditorPresenters;

    trimTracker = factory.createSelectedGestureTracker(room.getGestureCollection(), room.getRoomId(),
                                                       std::make_unique<AppDataDirectoryAdapter>());
    trimDraft = factory.createTrimDraft();
    // Needs the tracker and the draft by reference, so both must be built before it.
    trimPreview = factory.createTrimPreview(std::make_unique<AudioDecoderAdapter>(), player, mixer.getClipRetirement(),
                                            *trimTracker, *trimDraft);
    auto committer = factory.createTrimCommitter(
        std::make_unique<AppDataDirectoryAdapter>(), newTrimmer(factory), std::make_unique<AudioDecoderAdapter>(),
        factory.createRoomSaver(std::make_unique<AppDataDirectoryAdapter>(), room));
    // The presenter takes the same overlay twice: as the dialog itself and as a value that reports
    // its visibility. It owns the committer, while the draft is shared with zoom, preview and
    // playhead.
    p.push_back(factory.createTrimWaveformPresenter(keep(trimWaveformView), keep(trimNavigatorView), keep(trimButton),
                                                    trimEditorOverlay, *trimTracker, std::move(committer), *trimDraft,
                                                    keep(trimNoticeView), trimEditorOverlay.makeVisibilityValue()));
    // The two zoom buttons work on one draft and are told apart only by the last argument.
    p.push_back(factory.createTrimZoomPresenter(std::make_unique<FakeButton>(), *trimDraft, 0));
    p.push_back(factory.createTrimZoomPresenter(std::make_unique<FakeButton>(), *trimDraft, 1));
    p.push_back(
        factory.createTrimSourceNameLabelPresenter(std::make_unique<FakeLabel>(), *trimTracker, room.getSamplePool()));
    p.push_back(factory.createTrimPreviewPresenter(
        keep(trimPlayButton), newClock(), trimEditorOverlay.makeVisibilityValue(), player, *trimPreview, *trimTracker));
    p.push_back(factory.createStopButtonPresenter(keep(trimStopButton), player));
    p.push_back(factory.createTransportTimePresenter(std::make_unique<FakeLabel>(), newClock(), player,
                                                     trimPreview->getSelectionDuration()));
    p.push_back(factory.createTrimPlayheadPresenter(std::make_unique<FakePlayhead>(), newClock(), player, *trimDraft));
}

// Builds the gesture list's presenters and, at the end, the one that drives the mount.
void HeadlessEditor::buildEditView()
{
    core::Factory factory;
    auto& room = processor.getRoomModel();
    auto& p = editViewPresenters;

    p.push_back(factory.createGestureAddPresenter(keep(addButton), room));
    // The table is a member passed by reference, since the table, selection, edit and drop
    // presenters all work on this one object.
    p.push_back(factory.createGestureTablePresenter(gestureTable, std::make_unique<AppDataDirectoryAdapter>(), room,
                                                    std::make_unique<test::FakeClock>()));
    p.push_back(factory.createGestureFilterPresenter(std::make_unique<FakeTextEditor>(), gestureVisibility, room));
    p.push_back(factory.createGestureSlotCountPresenter(std::make_unique<FakeLabel>(), room));
    p.push_back(factory.createGestureRenderStatePresenter(gestureRenderMarks, room, processor.getRenderStates()));
    p.push_back(factory.createGestureSelectionPresenter(gestureTable, room.getSelectedIndex()));
    p.push_back(factory.createGestureDeletePresenter(keep(deleteButton), std::make_unique<FakeTextEditor>(),
                                                     std::make_unique<AppDataDirectoryAdapter>(), room));
    p.push_back(factory.createGestureDuplicatePresenter(keep(copyButton), std::make_unique<FakeTextEditor>(),
                                                        std::make_unique<AppDataDirectoryAdapter>(), room));
    p.push_back(factory.createGestureEditPresenter(gestureTable, std::make_unique<AppDataDirectoryAdapter>(),
                                                   std::make_unique<FakeNotice>(), room));
    // Imports go through a real worker thread adapter; only the conversion of audio files is
    // faked. A test should therefore wait for a dropped sound and not expect it the moment the
    // drop returns.
    auto imports = factory.createSoundfileImportQueue(
        std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(), newTrimmer(factory),
        std::make_unique<FakeAudioFileConverter>(), std::make_unique<WorkerThreadAdapter>("Orvela sound import", 5000),
        newClock(), std::make_unique<RoomLockAdapter>(), std::make_unique<JsonSerializerAdapter>(), room,
        *processor.getEditorState().roomInUse);
    // Takes ownership of the import queue, which therefore ends with this presenter.
    p.push_back(factory.createGestureSoundfileDropPresenter(gestureTable, gestureImports, keep(listNotice),
                                                            std::move(imports),
                                                            std::make_unique<AppDataDirectoryAdapter>(), room));
    // Links the room's selection to the mount, which it refers to without owning it.
    p.push_back(factory.createGestureEditorMountPresenter(*mount, room));
}

// Builds the presenters that belong to the editor as a whole: view switching, keyboard,
// visualizers, notices, the demo offer and the first room.
void HeadlessEditor::buildEditorPresenters()
{
    core::Factory factory;
    auto& state = processor.getEditorState();
    auto& room = processor.getRoomModel();
    auto& mixer = processor.getMixer();
    auto& p = editorPresenters;

    p.push_back(factory.createMainShowablePresenter(editViewShowable, *state.viewMode));
    // Takes the room dialog's visibility besides the view mode, so the observe view can react to
    // either.
    p.push_back(factory.createObserveShowablePresenter(observeViewShowable, roomEditorOverlay.makeVisibilityValue(),
                                                       *state.viewMode));
    // The playing and the selecting presenter have separate keyboard fakes, both kept by hand
    // because pressKey must feed the two of them. Only this one receives the mixer.
    p.push_back(factory.createGestureKeyPlayPresenter(keep(playKeyboard), room, mixer));
    p.push_back(factory.createGestureKeyMarkerPresenter(std::make_unique<FakeKeyMarker>(), room));
    p.push_back(factory.createGestureKeySelectPresenter(keep(selectKeyboard), room));
    p.push_back(factory.createInitialKeyWindowPresenter(std::make_unique<FakeKeyRange>()));
    // Unlike the room sliders, these key ranges are not shared: each presenter that needs one gets
    // a new fake, so scrolling here does not show in the slot map or the label.
    p.push_back(
        factory.createKeyRangeScrollPresenter(std::make_unique<FakeButton>(), std::make_unique<FakeKeyRange>(), 0));
    p.push_back(
        factory.createKeyRangeScrollPresenter(std::make_unique<FakeButton>(), std::make_unique<FakeKeyRange>(), 1));
    p.push_back(
        factory.createKeySlotMapPresenter(std::make_unique<FakeKeySlotMap>(), std::make_unique<FakeKeyRange>()));
    p.push_back(factory.createKeyRangeLabelPresenter(std::make_unique<FakeLabel>(), std::make_unique<FakeKeyRange>()));
    p.push_back(factory.createGestureKeyHighlightPresenter(std::make_unique<FakeKeyHighlighter>(), room));
    p.push_back(factory.createKeyPlaybackIndicatorPresenter(std::make_unique<FakeKeyPlaybackIndicator>(), newClock(),
                                                            mixer, &mixer.getPlaybackActivity()));
    p.push_back(factory.createGestureTrajectoryVisualizerPresenter(std::make_unique<FakeTrajectoryVisualizer>(),
                                                                   newClock(), room, mixer));
    p.push_back(factory.createRoomVisualPresenter(std::make_unique<FakeRoomVisual>(), room.getWidth(), room.getHeight(),
                                                  room.getDepth()));
    p.push_back(factory.createRoomInUseVisibilityPresenter(roomInUseShowable, *state.roomInUse));
    p.push_back(factory.createSessionRoomPanelPresenter(sessionRoomPanelShowable, std::make_unique<FakeLabel>(),
                                                        *state.sessionRoomProblem));

    // The demo sounds use a plain importer, not the queue with its worker thread that serves
    // dropped files.
    auto importer = factory.createSoundfileImporter(std::make_unique<AppDataDirectoryAdapter>(),
                                                    std::make_unique<AudioDecoderAdapter>(), newTrimmer(factory),
                                                    std::make_unique<FakeAudioFileConverter>(), room);
    auto demo = factory.createSampleGesturePresenter(std::make_unique<AppDataDirectoryAdapter>(), keep(sampleContent),
                                                     std::move(importer), room);
    // The pointer is taken before the move into the list, because demo is empty afterwards. It
    // serves acceptDemoGestures and lasts until the list is cleared.
    sampleGestures = demo.get();
    p.push_back(std::move(demo));

    auto catalog = factory.createRoomCatalog(std::make_unique<AppDataDirectoryAdapter>(),
                                             std::make_unique<JsonSerializerAdapter>());
    auto names = factory.createRoomNameRegistry(std::move(catalog));
    auto creator = factory.createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(), room);
    // Follows the demo presenter, so the offer already exists when the first room is dealt with.
    p.push_back(factory.createInitialRoomPresenter(roomEditorOverlay, std::move(creator), std::move(names),
                                                   *state.roomMode, room.getRoomId(), *state.sessionRoomProblem,
                                                   std::nullopt));
}

// Calls the presenter directly, standing in for a user who accepts the demo offer. The sounds come
// from the fake behind sampleContent.
void HeadlessEditor::acceptDemoGestures()
{
    sampleGestures->addSampleGestures();
}

// Opens the box before picking, as a user would. The presenters hear it through their adapters on
// this same box.
void HeadlessEditor::pickRoomMenuItem(int id)
{
    roomComboBox.openAndPick(id);
}

// Null while nothing is mounted, so tests can use it to check whether the selection reached the
// mount.
core::Gesture* HeadlessEditor::mountedGesture() const
{
    return mount->getGesture();
}

// Fetch this again after the selection changes: a new mount destroys the view and makes another.
// The two getters below follow the same rule.
FakeTrajectoryView* HeadlessEditor::topView()
{
    return mount->getTopView();
}

FakeButton* HeadlessEditor::inspectorTrimButton()
{
    return mount->getTrimButton();
}

FakeStatsDisplay* HeadlessEditor::statsPanel()
{
    return mount->getStats();
}

// The playing side hears the key before the selecting side, so the note is handled while the old
// selection still stands.
void HeadlessEditor::pressKey(int note, bool shiftDown)
{
    // Both keyboard adapters sit on the one keyboard state and hear every key.
    playKeyboard->press(note, shiftDown);
    selectKeyboard->press(note, shiftDown);
}

// Both sides must hear the release as they heard the press, or one of them would go on treating
// the key as held.
void HeadlessEditor::releaseKey(int note)
{
    playKeyboard->release(note);
    selectKeyboard->release(note);
}

} // namespace qv::orvela::test
