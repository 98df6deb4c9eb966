#include "editor/shell/PluginEditor.h"

#include "audio/plugin/PluginProcessor.h"
#include "core/editing/ISoundfileImporter.h"
#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/names/IRoomNameRegistry.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "core/units/ProgramConstants.h"
#include "editor/panels/AudioFileConverterAdapter.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "editor/panels/keys/KeyboardPresenters.h"
#include "editor/panels/keys/KeyedPlaybackClock.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/adapters/ComponentVisibilityAdapter.h"
#include "editor/shell/adapters/LabelAdapter.h"
#include "editor/shell/header/RoomMenuAdapter.h"
#include "editor/shell/manual/SampleContentAdapter.h"
#include "editor/shell/overlays/ConfirmationAdapter.h"
#include "editor/shell/overlays/NoticeAdapter.h"
#include "editor/shell/status/TooltipSourceAdapter.h"
#include "logic/clocks/ActivityClock.h"
#include "logic/factory/Factory.h"
#include "logic/shell/SampleGesturePresenter.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/ClockAdapter.h"
#include "platform/JsonSerializerAdapter.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace qv::orvela
{
namespace
{
const char* const keyboardTooltip =
    "Click a key to play the gesture assigned to it; shift-click to select that "
    "gesture. Keys a gesture sits on are tinted.";

// The layout's fixed measures, in pixels.
constexpr int headerHeight = 30;
constexpr int bottomBlockHeight = 87; // key strip, gap and keyboard
constexpr int stripHeight = 17;
constexpr int stripToKeyboardGap = 6;
constexpr int viewMargin = 6;
} // namespace

PluginEditor::PluginEditor(PluginProcessor& processor)
    : juce::AudioProcessorEditor(processor),
      header(std::make_unique<TooltipSourceAdapter>(*this), processor.getRoomModel(),
             *processor.getEditorState().viewMode, *processor.getEditorState().roomInUse,
             *processor.getEditorState().roomSaveFailing, std::make_unique<NoticeAdapter>(notices),
             std::make_unique<NoticeAdapter>(notices), &processor.getClipLoader()),
      roomEditor(makeRoomComboBoxAdapter(header), makeRoomComboBoxAdapter(header),
                 std::make_unique<NoticeAdapter>(notices), processor.getRoomModel(),
                 *processor.getEditorState().roomMode, *processor.getEditorState().roomInUse,
                 *processor.getEditorState().sessionRoomProblem, {}, &processor.getClipLoader()),
      trimEditor(processor.getRoomModel(), processor.getMixer().getTrimPreviewPlayer(),
                 processor.getMixer().getClipRetirement(), notices),
      editView(processor.getRoomModel(), trimEditor, processor.getMixer(), processor.getRenderStates(),
               processor.getRenderQueue().getRunningProgress(), processor.getRenderQueue(),
               *processor.getEditorState().subEditorTab, *processor.getEditorState().roomInUse, notices),
      keyboardView(keyboardState),
      keyboardArea(keyboardView, keyboardTooltip)
{
    setLookAndFeel(&lookAndFeel);
    // Only the standalone program owns its desktop; a plug-in must leave the host's default alone.
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
    {
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        standaloneWindowSize = std::make_unique<FixedWindowSize>(*this, editorWidth, editorHeight);
    }
    addChildren();
    createPresenters(processor);
    // The members were built before the editor had its look-and-feel, and widgets such as the
    // sliders' text boxes take their look when it changes: give them the editor's now.
    sendLookAndFeelChange();
    setSize(editorWidth, editorHeight);
    // Least and greatest size alike: a host offers no resizing, and the standalone window's
    // content keeps the editor at this size whatever size the window is given.
    setResizable(false, false);
    setResizeLimits(editorWidth, editorHeight, editorWidth, editorHeight);
}

PluginEditor::~PluginEditor()
{
    standaloneWindowSize.reset();
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    setLookAndFeel(nullptr);
    // First created first: the view switch lets go of the views before the first-room step goes.
    for (auto& presenter : presenters)
        presenter.reset();
    presenters.clear();
}

void PluginEditor::setUpKeyboard()
{
    auto& keys = keyboardView.getKeyboard();
    keys.setColour(juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour(0xFFE9E9EC));
    keys.setColour(juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour(0xFF1A1A1D));
    keys.setColour(juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colour(0xFFBCBCC2));
    keys.setColour(juce::MidiKeyboardComponent::textLabelColourId, juce::Colour(0xFF888888));
    keys.setColour(uicore::Keyboard::playingKeyColourId, EditorPalette::accent.withAlpha(0.55f));
    // The key strip scrolls the keyboard in place of its own scroll bar.
    keyboardView.setScrollBarVisible(false);
    // In a plug-in the computer keyboard belongs to the host (its transport, its shortcuts). A
    // focused framework keyboard would play notes from typed letters and swallow them, so the
    // on-screen keys never take the focus, not even by a click.
    keys.setWantsKeyboardFocus(false);
    keys.setMouseClickGrabsKeyboardFocus(false);
}

void PluginEditor::addChildren()
{
    addAndMakeVisible(header);
    setUpKeyboard();
    addAndMakeVisible(keyboardArea);
    addAndMakeVisible(keyStrip);
    // Later children lie above earlier ones.
    addChildComponent(editView);
    addChildComponent(observeView);
    addChildComponent(sessionRoomPanel);
    addChildComponent(roomEditor);
    addChildComponent(trimEditor);
}

void PluginEditor::createPresenters(PluginProcessor& processor)
{
    core::Factory factory;
    auto& state = processor.getEditorState();
    presenters.push_back(factory.createMainShowablePresenter(editView, *state.viewMode));
    presenters.push_back(factory.createObserveShowablePresenter(
        observeView, std::make_unique<ComponentVisibilityAdapter>(roomEditor), *state.viewMode));

    // The on-screen keyboard and the key strip: key play, key markers, key select, the initial key
    // window, the two octave arrows, the slot map, the range readout, key highlights and the
    // sounding keys.
    addKeyboardPresenters(presenters, factory, keyboardState, keyboardView, keyStrip, processor.getRoomModel(),
                          processor.getMixer(), processor.getMixer(), std::make_unique<ClockAdapter>(), nullptr,
                          &processor.getMixer().getPlaybackActivity());

    createScenePresenters(processor);

    roomEditor.onClose = [this] { roomEditor.setVisible(false); };
    trimEditor.onClose = [this] { trimEditor.setVisible(false); };
    addChildComponent(notices);
    // Added last, so that it lies above every other child.
    addChildComponent(roomInUse);
    presenters.push_back(factory.createRoomInUseVisibilityPresenter(roomInUse, *state.roomInUse));
    // A session whose room could not be opened says so as the editor opens, and shows no room in
    // its place while the user opens or makes none.
    presenters.push_back(factory.createSessionRoomPanelPresenter(
        sessionRoomPanel, std::make_unique<LabelAdapter>(sessionRoomPanel.getMessageLabel()),
        *state.sessionRoomProblem));
    presenters.push_back(factory.createRoomRestoreNoticePresenter(
        std::make_unique<NoticeAdapter>(notices), *state.roomRestoreProblem, processor.getRoomModel().getRoomId()));
    presenters.push_back(factory.createUnreadRoomFileNoticePresenter(processor.getRoomModel().getUnreadFileCopy(),
                                                                     std::make_unique<NoticeAdapter>(notices)));
    auto quit = factory.createQuitConfirmationPresenter(
        std::make_unique<ConfirmationAdapter>(notices),
        factory.createRoomSaver(std::make_unique<AppDataDirectoryAdapter>(), processor.getRoomModel()),
        std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<JsonSerializerAdapter>(),
        processor.getRoomModel(), *state.roomInUse, &editView.getImports());
    quitConfirmation = quit.get();
    presenters.push_back(std::move(quit));
    createFirstRoomPresenters(processor);
    guardScenesFromOverlays();
}

void PluginEditor::createScenePresenters(PluginProcessor& processor)
{
    core::Factory factory;
    auto& room = processor.getRoomModel();
    // The sounding gestures, polled on a clock of their own that rests while no key sounds, and
    // the room's size.
    presenters.push_back(factory.createGestureTrajectoryVisualizerPresenter(
        observeView.makeTrajectoryVisualizerAdapter(),
        makeKeyedPlaybackClock(std::make_unique<ClockAdapter>(), keyboardState, processor.getMixer(),
                               &processor.getMixer().getPlaybackActivity()),
        room, processor.getMixer()));
    presenters.push_back(factory.createRoomVisualPresenter(observeView.makeRoomVisualAdapter(), room.getWidth(),
                                                           room.getHeight(), room.getDepth()));
}

void PluginEditor::guardScenesFromOverlays()
{
    // A scene's OpenGL surface is a native window over every ordinary component: whatever lies
    // over the scene would be drawn under it and could not be clicked. The observe view lies
    // under every overlay of the editor; the room editor's preview under those added after it
    // (its own confirmation it handles itself).
    observeSceneCover = std::make_unique<SceneCoverGuard>(
        std::initializer_list<juce::Component*>{&sessionRoomPanel, &roomEditor, &trimEditor, &notices, &roomInUse},
        [this](bool covered) { observeView.setSceneCovered(covered); });
    roomPreviewCover =
        std::make_unique<SceneCoverGuard>(std::initializer_list<juce::Component*>{&trimEditor, &notices, &roomInUse},
                                          [this](bool covered) { roomEditor.setPreviewCovered(covered); });
    // The panel that stands for a room that isn't open has a box of its own, lower than a
    // notice's and placed below the header: under a notice's dim it would show as a band below
    // the notice's box. The same watch of the overlays serves.
    sessionPanelCover =
        std::make_unique<SceneCoverGuard>(std::initializer_list<juce::Component*>{&notices, &roomInUse},
                                          [this](bool covered) { sessionRoomPanel.setBoxShown(!covered); });
}

void PluginEditor::createFirstRoomPresenters(PluginProcessor& processor)
{
    core::Factory factory;
    auto& state = processor.getEditorState();
    auto& room = processor.getRoomModel();

    auto importer = factory.createSoundfileImporter(std::make_unique<AppDataDirectoryAdapter>(),
                                                    std::make_unique<AudioDecoderAdapter>(), makeAudioTrimmerAdapter(),
                                                    std::make_unique<AudioFileConverterAdapter>(), room);
    // Built before the first room exists, so that it still sees a first start.
    auto demoGestures =
        factory.createSampleGesturePresenter(std::make_unique<AppDataDirectoryAdapter>(),
                                             std::make_unique<SampleContentAdapter>(), std::move(importer), room);
    auto* sampleGestures = demoGestures.get();
    presenters.push_back(std::move(demoGestures));

    auto catalog = factory.createRoomCatalog(std::make_unique<AppDataDirectoryAdapter>(),
                                             std::make_unique<JsonSerializerAdapter>());
    auto names = factory.createRoomNameRegistry(std::move(catalog));
    auto creator = factory.createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(), room);
    // Always the last presenter: every other one already follows the room it may open or create.
    presenters.push_back(factory.createInitialRoomPresenter(roomEditor, std::move(creator), std::move(names),
                                                            *state.roomMode, room.getRoomId(),
                                                            *state.sessionRoomProblem, roomsToReopen(processor)));

    // A first start begins in a room that already plays. Later starts, and a restored session,
    // find the application data folder and add nothing.
    sampleGestures->addSampleGestures();
}

// The standalone program keeps to the user's rooms: with no session to restore (a first start, or
// "Reset to default state") it opens its last room, else the first that opens, and makes a room
// only where none does. A plug-in instance gets a room of its own: two instances on one room
// would leave one of them silent.
std::optional<core::RoomsToReopen> PluginEditor::roomsToReopen(PluginProcessor& processor)
{
    if (processor.wrapperType != juce::AudioProcessor::wrapperType_Standalone)
        return std::nullopt;
    core::Factory factory;
    return core::RoomsToReopen{
        factory.createRoomCatalog(std::make_unique<AppDataDirectoryAdapter>(),
                                  std::make_unique<JsonSerializerAdapter>()),
        factory.createRoomLoader(std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
                                 makeAudioTrimmerAdapter(), processor.getRoomModel(),
                                 *processor.getEditorState().roomInUse, &processor.getClipLoader()),
        processor.getReplacedInstanceRoomId()};
}

void PluginEditor::parentHierarchyChanged()
{
    juce::AudioProcessorEditor::parentHierarchyChanged();
    if (standaloneWindowSize != nullptr)
        standaloneWindowSize->attach();
}

void PluginEditor::quitWhenNothingIsLost(std::function<void()> quit)
{
    quitConfirmation->quitRequested(std::move(quit));
}

std::string PluginEditor::findWhatQuittingLoses()
{
    return quitConfirmation->findWhatQuittingLoses();
}

void PluginEditor::showQuitting()
{
    const bool importing = !editView.getImports().getImportsInProgress().empty();
    notices.showStatus(
        juce::String::fromUTF8(core::kQuittingTitle.c_str()),
        juce::String::fromUTF8((importing ? core::kQuittingImportMessage : core::kQuittingMessage).c_str()));
    // The message loop takes no more paints once the program quits.
    if (auto* peer = getPeer())
        peer->performAnyPendingRepaintsNow();
}

void PluginEditor::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::windowBackground);
    if (standaloneWindowSize != nullptr)
        standaloneWindowSize->contentPainted();
}

void PluginEditor::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int top = std::min(h, headerHeight);
    header.setBounds(0, 0, w, top);

    const int bottom = std::min(h - top, bottomBlockHeight);
    const int strip = std::min(bottom, stripHeight);
    const int innerWidth = std::max(w - 2 * viewMargin, 0);
    keyStrip.setBounds(viewMargin, h - bottom, innerWidth, strip);
    const int gap = std::min(bottom - strip, stripToKeyboardGap);
    keyboardArea.setBounds(0, h - bottom + strip + gap, w, bottom - strip - gap);

    const juce::Rectangle<int> mainArea(viewMargin, top + viewMargin, innerWidth,
                                        std::max(h - top - bottom - 2 * viewMargin, 0));
    editView.setBounds(mainArea);
    observeView.setBounds(mainArea);
    // Everything below the header, whose room menu stays in reach.
    sessionRoomPanel.setBounds(0, top, w, h - top);

    for (auto* overlay : std::initializer_list<juce::Component*>{&roomEditor, &trimEditor, &notices, &roomInUse})
        overlay->setBounds(getLocalBounds());
}
} // namespace qv::orvela
