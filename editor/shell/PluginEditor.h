#pragma once

#include "core/factory/IPresenter.h"
#include "core/rooms/loading/RoomsToReopen.h"
#include "editor/panels/keys/KeyRangeStripComponent.h"
#include "editor/panels/room/RoomComponent.h"
#include "editor/panels/trim/TrimComponent.h"
#include "editor/shell/FixedWindowSize.h"
#include "editor/shell/MainComponent.h"
#include "editor/shell/OrvelaLookAndFeel.h"
#include "editor/shell/header/HeaderComponent.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/shell/overlays/RoomInUseComponent.h"
#include "editor/shell/overlays/SessionRoomPanelComponent.h"
#include "editor/shell/status/TooltipAreaComponent.h"
#include "editor/views/observe/ObserveComponent.h"
#include "editor/views/observe/SceneCoverGuard.h"
#include "logic/shell/QuitConfirmationPresenter.h"
#include "uicore/keyboard/KeyboardView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela
{
class PluginProcessor;

/** The editor window of one processor, in the standalone program and in a plug-in host alike: it
    builds every top-level component, wraps widgets in adapters, hands those to presenters made
    through a temporary core factory and keeps the presenters. It holds no model state: values,
    the room, the render queue and the engine are the processor's and outlive every editor, so an
    editor can be closed and another opened on the same processor at any time.
    Fixed at 960 by 700 pixels: not resizable, and its size limits say so to the host; in the
    standalone program the window around it keeps the size that frames it. Message thread only. */
class PluginEditor final : public juce::AudioProcessorEditor
{
public:
    /** The fixed size of the editor, in pixels. */
    static constexpr int editorWidth = 960;
    static constexpr int editorHeight = 700;

    /** Builds the components and presenters over the processor's values; gives the processor a
        room when none is open. The processor must outlive the editor. */
    explicit PluginEditor(PluginProcessor& processor);

    /** Lets go of the desktop's default look-and-feel when it is this editor's, then destroys the
        presenters (first created first) while the components they point to still exist. */
    ~PluginEditor() override;

    PluginEditor(const PluginEditor&) = delete;
    PluginEditor& operator=(const PluginEditor&) = delete;

    /** Fills the editor with the window background. */
    void paint(juce::Graphics& g) override;

    /** Header on top, key strip and keyboard at the bottom, the main views between them; the
        overlays cover the whole editor. Any size works; a child never gets a negative size. */
    void resized() override;

    /** In the standalone program, holds the window that now frames the editor at its size. */
    void parentHierarchyChanged() override;

    /** The standalone program's close button: runs quit at once when quitting loses none of the
        open room's changes (it is written first), else asks on the window's overlay whether to
        quit anyway and runs quit only then. */
    void quitWhenNothingIsLost(std::function<void()> quit);

    /** For a quit that can't ask (a signal): writes the open room now if need be, and says what
        quitting loses, as the question would; empty when nothing. */
    std::string findWhatQuittingLoses();

    /** The standalone program's window, as it quits: says so over the whole editor and paints
        that at once, for what still has to end (a sound being imported stops and deletes its
        files) runs after the window's last paint. */
    void showQuitting();

private:
    void setUpKeyboard();
    void addChildren();
    void createPresenters(PluginProcessor& processor);
    void createFirstRoomPresenters(PluginProcessor& processor);
    static std::optional<core::RoomsToReopen> roomsToReopen(PluginProcessor& processor);
    void createScenePresenters(PluginProcessor& processor);
    void guardScenesFromOverlays();

    // Declared in construction order; destroyed in reverse, after the presenters.
    OrvelaLookAndFeel lookAndFeel;
    // The one notice overlay of the window, for the room menu, Help, the trim editor, the edit
    // view and a room that can't be opened alike: every notice dims the whole editor. Before the
    // header and the views, which keep notice adapters on it.
    ConfirmationComponent notices;
    HeaderComponent header;
    RoomComponent roomEditor;
    TrimComponent trimEditor;
    MainComponent editView;
    ObserveComponent observeView;
    // Stands where the room would be while the session's room can't be opened.
    SessionRoomPanelComponent sessionRoomPanel;
    juce::MidiKeyboardState keyboardState;
    uicore::KeyboardView keyboardView;
    TooltipAreaComponent keyboardArea;
    KeyRangeStripComponent keyStrip;
    RoomInUseComponent roomInUse;
    // Hide the two 3D scenes (observe view, room editor's preview), and the box of the panel that
    // stands for a room that isn't open, while an overlay lies over them; after the overlays, so
    // that they stop listening before the overlays go.
    std::unique_ptr<SceneCoverGuard> observeSceneCover;
    std::unique_ptr<SceneCoverGuard> roomPreviewCover;
    std::unique_ptr<SceneCoverGuard> sessionPanelCover;
    // The standalone program's window only; a host sizes its own windows from the limits.
    std::unique_ptr<FixedWindowSize> standaloneWindowSize;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    // One of the presenters, which the standalone window asks before it quits.
    core::QuitConfirmationPresenter* quitConfirmation = nullptr;
};
} // namespace qv::orvela
