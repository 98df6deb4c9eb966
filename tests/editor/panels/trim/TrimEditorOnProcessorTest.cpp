/*
 * Takes one sound through import, first render, trim and second render, all on the thread that
 * pumps the message loop. The first render has to settle before the editor opens, because its clip
 * and the dry folder's listing are the baseline for the later checks. The editor's close callback
 * signals the end of the commit. After that the dry file is checked at once, while the new render
 * needs a second wait.
 */
#include "editor/panels/trim/TrimComponent.h"

#include "audio/plugin/PluginProcessor.h"
#include "core/model/AudioClip.h"
#include "core/model/TrajectoryNode.h"
#include "core/rendering/GestureRenderStates.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "tests/audio/plugin/PluginProcessorTestSupport.h"
#include "tests/editor/panels/trim/TrimTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// The trim editor as the editor window builds it, over a real processor: a commit replaces the
// gesture's dry file, and the processor's own synchronizers render the gesture again, shorter.
namespace
{
using qv::orvela::PluginProcessor;
using qv::orvela::core::Gesture;

constexpr int kTrimBlockFrames = 480;
constexpr int renderTimeoutMs = 120000;
constexpr int soundFrames = 24000;

// A clip alone is not enough, since another job may still be pending or running; the queue must
// also be empty and the gesture's state back to none.
bool renderedAndIdle(PluginProcessor& processor, const Gesture& gesture)
{
    auto& queue = processor.getRenderQueue();
    return gesture.getRenderedClip() != nullptr && !queue.getRunning() && queue.getPending().empty() &&
           processor.getRenderStates().getState(&gesture) == qv::orvela::core::GestureRenderStates::none;
}

// Audio one block at a time between turns of the message loop, as a host interleaves them.
bool runUntil(PluginProcessor& processor, const std::function<bool()>& done)
{
    // Has the same frame count that the test gives prepareToPlay, so no block exceeds the prepared
    // size.
    juce::AudioBuffer<float> buffer(2, kTrimBlockFrames);
    juce::MidiBuffer midi;
    return qv::orvela::test::pumpMessagesUntil(
        [&]
        {
            processor.processBlock(buffer, midi);
            return done();
        },
        renderTimeoutMs);
}

TEST(TrimEditorOnProcessor, TrimWritesANewDryFileAndTheGestureRendersAgainShorter)
{
    // Declared before the processor, so it is destroyed after it.
    qv::orvela::test::ProcessorEnvironment environment;
    PluginProcessor processor;
    processor.prepareToPlay(48000.0, kTrimBlockFrames);
    auto& room = processor.getRoomModel();
    const auto roomId = qv::orvela::test::createRoom(room, "Trim on a processor");
    ASSERT_FALSE(roomId.empty());

    room.addGesture("Ramp", 60);
    auto& gesture = room.getGesture(0);
    const qv::orvela::core::Vec3 left{-0.6f, 0.0f, 0.0f};
    gesture.getTrajectory().set({qv::orvela::core::TrajectoryNode{left, left, left, false, false}});
    const auto source = qv::orvela::test::writeFloatWav(environment.home.getFolder().getChildFile("ramp.wav"),
                                                        qv::orvela::test::stereoRamp(soundFrames));
    {
        qv::orvela::core::Factory factory;
        auto importer = factory.createSoundfileImporter(
            std::make_unique<qv::orvela::AppDataDirectoryAdapter>(),
            std::make_unique<qv::orvela::AudioDecoderAdapter>(), qv::orvela::makeAudioTrimmerAdapter(),
            std::make_unique<qv::orvela::AudioFileConverterAdapter>(), room);
        ASSERT_TRUE(importer->importSoundfile(gesture, source, 48000.0f, 2));
    }
    room.getSelectedIndex().set(0);
    ASSERT_TRUE(runUntil(processor, [&] { return renderedAndIdle(processor, gesture); }));
    // Used twice later: its identity tells the second render from the first, and its length is
    // what the shortening is measured against.
    const auto firstRender = gesture.getRenderedClip();
    const auto dryFolder = qv::orvela::test::roomFolder(roomId).getChildFile("dry");
    const auto dryBefore = qv::orvela::test::folderContents(dryFolder);

    qv::orvela::ConfirmationComponent notices;
    qv::orvela::TrimComponent editor(room, processor.getMixer().getTrimPreviewPlayer(),
                                     processor.getMixer().getClipRetirement(), notices);
    editor.setBounds(0, 0, 960, 700);
    // Turns the editor's close request into a change of visibility, which the wait after the click
    // watches.
    editor.onClose = [&editor] { editor.setVisible(false); };
    editor.setShown(true);
    // The second half of the sound.
    const float width = static_cast<float>(editor.getWaveform().getWidth());
    qv::test::MouseDriver(editor.getWaveform()).dragAlong(150.0f, {width / 2.0f, width});
    // JUCE delivers a triggered click through the message queue, so nothing happens until the pump
    // below runs.
    editor.getTrimButton().triggerClick();
    ASSERT_TRUE(qv::orvela::test::pumpMessagesUntil([&] { return !editor.isVisible(); }, 2000));

    const auto dryAfter = qv::orvela::test::folderContents(dryFolder);
    // One file means that the new dry file took the old one's place instead of being added beside
    // it.
    ASSERT_EQ(dryAfter.size(), 1u);
    EXPECT_NE(dryAfter, dryBefore);
    ASSERT_NE(gesture.getDryClip(), nullptr);
    EXPECT_EQ(gesture.getDryClip()->getNumFrames(), static_cast<std::size_t>(soundFrames / 2));

    // The old clip may still be in place with the queue idle before the new job starts, so
    // idleness alone could end this wait too early.
    ASSERT_TRUE(runUntil(processor, [&]
                         { return gesture.getRenderedClip() != firstRender && renderedAndIdle(processor, gesture); }));
    // Shorter by the half cut off, give or take the renderer's rounding of its length to blocks.
    const auto shortenedBy = static_cast<double>(firstRender->getNumFrames()) -
                             static_cast<double>(gesture.getRenderedClip()->getNumFrames());
    // Half of 24000 is 12000, so a difference from 11744 to 12256 passes. Comparing lengths by
    // difference also cancels any fixed tail that both renders share.
    EXPECT_NEAR(shortenedBy, soundFrames / 2, 256.0);
}
} // namespace
