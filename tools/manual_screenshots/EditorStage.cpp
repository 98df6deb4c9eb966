#include "tools/manual_screenshots/EditorStage.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/rendering/BinauralRenderQueue.h"

#include <cstdlib>

namespace qv::orvela::screenshots
{
namespace
{
std::unique_ptr<PluginProcessor> makeStandaloneProcessor()
{
    // The pictures show the standalone program, whose editor also lends its look to the desktop
    // (the room menu's pop-up among others).
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    auto made = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return made;
}

bool everySoundRendered(core::RoomModel& room)
{
    for (const auto& gesture : room.getGestures())
        if (gesture->getDryClip() != nullptr && gesture->getRenderedClip() == nullptr)
            return false;
    return true;
}
} // namespace

EditorStage::PrivateHome::PrivateHome()
{
    folder = juce::File::createTempFile("orvela-manual-shots");
    folder.getChildFile("tmp").createDirectory();
    setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    setenv("TMPDIR", folder.getChildFile("tmp").getFullPathName().toRawUTF8(), 1);
    // Rooms, settings and the demo sounds all go below the temporary home.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_RUNTIME_DIR");
}

EditorStage::PrivateHome::~PrivateHome()
{
    folder.deleteRecursively(false);
}

EditorStage::EditorStage() : processor(makeStandaloneProcessor())
{
    processor->setPlayConfigDetails(0, 2, 48000.0, blockFrames);
    processor->prepareToPlay(48000.0, blockFrames);
    editor = std::make_unique<PluginEditor>(*processor);
    editor->setTopLeftPosition(0, 0);
    editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    editor->setVisible(true);
    pump(200);
    // With no window manager nobody activates the window; pop-up menus close at once in a program
    // that is not the active one.
    if (auto* peer = editor->getPeer())
        peer->grabFocus();
    // The pointer rests outside the window, so the status line shows the room, not a tooltip.
    juce::Desktop::setMousePosition({editor->getRight() + 100, editor->getBottom() + 100});
    pump(200);
}

EditorStage::~EditorStage()
{
    juce::PopupMenu::dismissAllActiveMenus();
    editor->removeFromDesktop();
    editor.reset();
    processor->releaseResources();
    processor.reset();
}

bool EditorStage::waitForRenders(int timeoutMs)
{
    auto& queue = processor->getRenderQueue();
    auto& room = processor->getRoomModel();
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    int quietRounds = 0;
    while (juce::Time::getMillisecondCounter() < end)
    {
        pump(50);
        const bool idle = !queue.getRunning().has_value() && queue.getPending().empty() && everySoundRendered(room);
        quietRounds = idle ? quietRounds + 1 : 0;
        // Idle for half a second: the cards, the inspector and the key marks have caught up.
        if (quietRounds >= 10)
            return true;
    }
    return false;
}

bool EditorStage::selectGesture(const std::string& name)
{
    auto& room = processor->getRoomModel();
    const auto& gestures = room.getGestures();
    for (std::size_t i = 0; i < gestures.size(); ++i)
    {
        if (gestures[i]->getName().get() != name)
            continue;
        room.getSelectedIndex().set(static_cast<std::uint64_t>(i));
        pump(300);
        return true;
    }
    return false;
}

void EditorStage::showTab(core::SubEditorTab tab)
{
    processor->getEditorState().subEditorTab->set(tab);
    pump(300);
}

void EditorStage::drag(juce::Point<int> from, juce::Point<int> to)
{
    sendMouse(from, false);
    sendMouse(from, true);
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i)
        sendMouse(from + (to - from) * i / steps, true);
    sendMouse(to, false);
    pump(100);
}

void EditorStage::sendMouse(juce::Point<int> position, bool buttonDown)
{
    const auto buttons = buttonDown ? juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
    editor->getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), buttons,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    pump(20);
}

void EditorStage::playNote(int key, bool down)
{
    pendingMidi.addEvent(down ? juce::MidiMessage::noteOn(1, key, 0.8f) : juce::MidiMessage::noteOff(1, key), 0);
}

void EditorStage::pump(int ms)
{
    // No sound card here: the stage plays the audio callback's part itself, between messages, so
    // the engine takes its commands and renders reach their players as in the running program.
    juce::AudioBuffer<float> block(2, blockFrames);
    juce::MidiBuffer midi;
    midi.swapWith(pendingMidi);
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(ms);
    do
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        block.clear();
        processor->processBlock(block, midi);
        midi.clear();
    } while (juce::Time::getMillisecondCounter() < end);
}
} // namespace qv::orvela::screenshots
