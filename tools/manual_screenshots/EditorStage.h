#pragma once

#include "audio/plugin/PluginProcessor.h"
#include "core/values/SubEditorTab.h"
#include "editor/shell/PluginEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::screenshots
{
/** The real editor as a new user first meets it, set up for taking pictures: HOME and TMPDIR in a
    fresh temporary folder (removed again at the end), so the processor sees a first start and the
    editor fills "My First Room" with the five demo gestures, and the editor in a window of its
    own on the desktop. The stage drives the editor through its widgets and the processor's
    editor-state values, as a user's clicks would. Message thread only; needs a display. */
class EditorStage
{
public:
    EditorStage();
    ~EditorStage();

    EditorStage(const EditorStage&) = delete;
    EditorStage& operator=(const EditorStage&) = delete;

    /** Runs the message loop until nothing is queued or rendering and every gesture with a sound
        has its render, then a little longer so the widgets catch up; false after timeoutMs. */
    bool waitForRenders(int timeoutMs);

    /** Selects the gesture of that name, which mounts its gesture editor and inspector; false
        when the room has no such gesture. */
    bool selectGesture(const std::string& name);

    /** Shows that tab of the gesture editor. */
    void showTab(core::SubEditorTab tab);

    /** A left-button drag from one point of the window to another, in ten steps, delivered
        through the window as the windowing system would deliver it. */
    void drag(juce::Point<int> from, juce::Point<int> to);

    /** Sends a note-on (down) or note-off for key to the processor with the next audio block, as
        a MIDI keyboard would. */
    void playNote(int key, bool down);

    /** Runs the message loop for about ms milliseconds, with an audio block every few ms. */
    void pump(int ms);

    PluginEditor& getEditor() noexcept { return *editor; }
    PluginProcessor& getProcessor() noexcept { return *processor; }

    /** The first component of type T inside the editor (depth first), or null. */
    template <typename T>
    T* find(juce::Component* from = nullptr)
    {
        auto* root = from != nullptr ? from : static_cast<juce::Component*>(editor.get());
        for (auto* child : root->getChildren())
        {
            if (auto* found = dynamic_cast<T*>(child))
                return found;
            if (auto* deeper = find<T>(child))
                return deeper;
        }
        return nullptr;
    }

private:
    static constexpr int blockFrames = 256;

    void sendMouse(juce::Point<int> position, bool buttonDown);

    class PrivateHome
    {
    public:
        PrivateHome();
        ~PrivateHome();

    private:
        juce::File folder;
    };

    PrivateHome home;
    juce::MidiBuffer pendingMidi;
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<PluginEditor> editor;
};
} // namespace qv::orvela::screenshots
