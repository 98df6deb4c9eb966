#include "editor/panels/keys/KeyRangeStripComponent.h"
#include "editor/panels/keys/KeyboardPresenters.h"

#include "audio/plugin/PluginProcessor.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "logic/factory/Factory.h"
#include "platform/ClockAdapter.h"
#include "platform/TemporaryHome.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"
#include "uicore/keyboard/KeyboardView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The keyboard wired exactly as the editor wires it, over a real processor: the mixer as the
// gestures' and the keys' players, a real 16 ms clock, and the audio run block by block as a
// host would. A click on a key plays the gesture through the engine and the key lights up.
namespace
{
constexpr int kKeyboardBlockFrames = 480;

std::shared_ptr<const qv::orvela::core::AudioClip> makeSecondOfLevel(float level)
{
    std::vector<std::vector<float>> channels(2, std::vector<float>(48000, level));
    return std::make_shared<const qv::orvela::core::AudioClip>(std::move(channels), 48000.0);
}

TEST(KeyboardOnProcessor, AClickedKeyPlaysItsGestureThroughTheEngineAndLightsUntilReleased)
{
    qv::orvela::test::TemporaryHome home;
    qv::orvela::PluginProcessor processor;
    processor.prepareToPlay(48000.0, kKeyboardBlockFrames);
    auto& room = processor.getRoomModel();
    room.addGesture("bee", 60);
    room.getGesture(0).setRenderedClip(makeSecondOfLevel(0.1f)); // as if its render had finished

    juce::MidiKeyboardState state;
    qv::uicore::KeyboardView view(state);
    qv::orvela::KeyRangeStripComponent strip;
    view.setScrollBarVisible(false);
    view.setSize(960, 64);
    view.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    view.setVisible(true);
    strip.setSize(948, 17);
    std::vector<std::unique_ptr<qv::orvela::core::IPresenter>> presenters;
    {
        qv::orvela::core::Factory factory;
        qv::orvela::addKeyboardPresenters(presenters, factory, state, view, strip, room, processor.getMixer(),
                                          processor.getMixer(), std::make_unique<qv::orvela::ClockAdapter>());
    }

    auto& keys = view.getKeyboard();
    const auto key = keys.getRectangleForKey(60);
    const juce::Point<float> onKey(key.getCentreX(), key.getBottom() - 5.0f);
    // Audio one block at a time between turns of the message loop, until done().
    juce::AudioBuffer<float> buffer(2, kKeyboardBlockFrames);
    float loudest = 0.0f;
    const auto runUntil = [&](const std::function<bool()>& done)
    {
        return qv::test::pumpUntil(
            [&]
            {
                juce::MidiBuffer midi;
                processor.processBlock(buffer, midi);
                loudest = std::max(loudest, buffer.getMagnitude(0, kKeyboardBlockFrames));
                return done();
            });
    };

    qv::test::MouseDriver mouse(keys);
    mouse.press(onKey.x, onKey.y);
    EXPECT_TRUE(runUntil([&] { return keys.isKeyPlaying(60); })) << "the key never lit";
    EXPECT_GT(loudest, 0.01f) << "lit, but the engine played nothing";

    mouse.release(onKey.x, onKey.y);
    EXPECT_TRUE(runUntil([&] { return !keys.isKeyPlaying(60); })) << "the key stayed lit after the release";

    presenters.clear();
    view.removeFromDesktop();
}
} // namespace
