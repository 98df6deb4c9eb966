#pragma once

// The gesture editor built as the edit view builds it, over a real processor in a private home
// folder: the processor's room, editor preview player, clip retirement, render states and tab.
#include "audio/plugin/PluginProcessor.h"
#include "audio/plugin/SamplePlayerMixer.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/model/SampleData.h"
#include "core/values/EditorState.h"
#include "editor/views/gesture_editor/EditorComponent.h"
#include "platform/TemporaryHome.h"
#include "tests/uicore/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::orvela::test
{
class GestureEditorTest : public ::testing::Test
{
protected:
    static constexpr int editorWidth = 371;
    static constexpr int editorHeight = 571;

    GestureEditorTest() : processor(std::make_unique<PluginProcessor>()) { room().addGesture("Walk", 60); }

    core::RoomModel& room() { return processor->getRoomModel(); }
    core::Gesture& gesture() { return room().getGesture(0); }
    core::IValue<core::SubEditorTab>& tab() { return *processor->getEditorState().subEditorTab; }
    audio::SamplePlayer& previewPlayer() { return processor->getMixer().getEditorPreviewPlayer(); }

    EditorComponent& build(int width = editorWidth, int height = editorHeight)
    {
        editor.reset();
        editor = std::make_unique<EditorComponent>(gesture(), room(), previewPlayer(),
                                                   processor->getMixer().getClipRetirement(),
                                                   processor->getRenderStates(), tab());
        editor->setBounds(0, 0, width, height);
        return *editor;
    }

    /** Gives the gesture a sample of the pool with that many channels (no file behind it). */
    void giveSample(const std::string& uuid, int channels)
    {
        room().getSamplePool().addSample({uuid, 48000.0f, uuid, channels});
        gesture().getSoundfile().set(uuid);
    }

    /** A click as the framework delivers a button's triggerClick, with the message loop run. */
    static void click(juce::Button& button)
    {
        button.triggerClick();
        pump(40);
    }

    static void pump(int ms) { qv::test::deliverMessages(ms); }

    /** A second of stereo sound at a constant level, as a render or a dry clip. */
    static std::shared_ptr<const core::AudioClip> secondOfLevel(float level)
    {
        std::vector<std::vector<float>> channels(2, std::vector<float>(48000, level));
        return std::make_shared<const core::AudioClip>(std::move(channels), 48000.0);
    }

    TemporaryHome home;
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<EditorComponent> editor;
};

/** Counts the changes a value reports. */
template <typename T>
struct ChangeCounter : core::IValue<T>::Listener
{
    explicit ChangeCounter(core::IValue<T>& v) : value(v) { value.addListener(this); }
    ~ChangeCounter() override { value.removeListener(this); }
    ChangeCounter(const ChangeCounter&) = delete;
    ChangeCounter& operator=(const ChangeCounter&) = delete;

    void valueChanged(T) override { ++changes; }

    core::IValue<T>& value;
    int changes = 0;
};
} // namespace qv::orvela::test
