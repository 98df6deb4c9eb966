/*
 * Plays whole sessions through the plugin, from adding a gesture, picking its sound and drawing
 * its path to trimming, copying, switching and deleting rooms, and checks the outcome in the room
 * model, the stored files and the sound in both ears. The fixture owns the processor and opens the
 * editor on request, so a test can close and reopen the editor while the processor keeps its
 * state. Imports and renders finish in the background, so a test acts, runs audio blocks and
 * messages until a condition holds, and only then checks. The audio checks compare levels and
 * silence rather than exact samples.
 */
#include "HeadlessEditor.h"
#include "PluginProcessorTestSupport.h"

#include "audio/plugin/PluginProcessor.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/model/TrajectoryNode.h"
#include "core/rendering/GestureRenderStates.h"
#include "platform/AudioEncoderAdapter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// A person using the editor, headless: every presenter the editor builds runs on recording fakes
// over a real processor, and the scenarios drive them by hand while the message loop and the
// audio callback run as a host would run them.
namespace
{
using qv::orvela::AudioEncoderAdapter;
using qv::orvela::PluginProcessor;
using qv::orvela::core::AudioClip;
using qv::orvela::core::Gesture;
using qv::orvela::core::GestureRenderStates;
using qv::orvela::core::RoomMode;
using qv::orvela::core::TrajectoryNode;
using qv::orvela::core::Vec3;
using qv::orvela::test::HeadlessEditor;
using qv::orvela::test::ProcessorEnvironment;
using qv::orvela::test::pumpMessagesUntil;

// At the 48 kHz the tests prepare, one block is 10 ms of sound.
constexpr int kHeadlessBlockFrames = 480;
// An upper limit of two minutes, not a delay: a wait ends as soon as its condition holds, so a
// generous value costs time only when a render never arrives.
constexpr int kHeadlessRenderTimeoutMs = 120000;
// The key the first gesture added to an empty room is expected to get.
// ADrawnPathReRendersTheGestureAndItsKeyPlaysItBinaurally checks this, and other scenarios press
// the key without asking the gesture for it.
constexpr int firstFreeKey = 69;

// The demo test uses this both as the set of sounds expected to be requested, in any order, and,
// through its size, as the number of gestures and list rows.
const std::vector<std::string> demoSounds{"bee.wav", "bouncing-ball.wav", "helicopter.wav", "ocean-waves.wav",
                                          "wind-chimes.wav"};

// A path of a single node whose three positions coincide, so the source stays at one point.
// Negative x is the listener's left, which is why the tests expect the left ear to be louder.
std::vector<TrajectoryNode> pathOnTheLeft()
{
    const Vec3 left{-0.6f, 0.0f, 0.0f};
    return {TrajectoryNode{left, left, left, false, false}};
}

// A sum, not a mean, so two results can be compared only for recordings of equal length, as the
// two ears of one recording are. Each product is computed in double so that adding tens of
// thousands of small squares loses little precision.
double energyOf(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (const float s : samples)
        sum += static_cast<double>(s) * s;
    return sum;
}

// The largest absolute level. An empty recording gives 0, the same as silence.
float peakOfSamples(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (const float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// The last frame whose level reaches threshold, or -1.
int lastFrameAbove(const std::vector<float>& ear, float threshold)
{
    // The index runs one past the frame it looks at because std::size_t cannot go below zero: the
    // loop can then stop at i == 0 after testing frame 0, and an empty recording skips it
    // altogether.
    for (std::size_t i = ear.size(); i > 0; --i)
        if (std::abs(ear[i - 1]) >= threshold)
            return static_cast<int>(i - 1);
    return -1;
}

class HeadlessEditorScenario : public ::testing::Test
{
protected:
    // The processor is prepared here but no editor is opened, so each scenario decides when its
    // first start happens.
    HeadlessEditorScenario()
    {
        processor = std::make_unique<PluginProcessor>();
        processor->prepareToPlay(48000.0, kHeadlessBlockFrames);
    }

    // The editor works on a reference to the processor, so it has to go first. The resets spell
    // that order out instead of leaving it to the order of the members.
    ~HeadlessEditorScenario() override
    {
        editor.reset();
        processor.reset();
    }

    // To reopen, a test first resets the editor itself. Assigning over a live one would build the
    // new editor before destroying the old, leaving two on the same processor for a moment.
    void openEditor() { editor = std::make_unique<HeadlessEditor>(*processor); }

    qv::orvela::core::RoomModel& room() { return processor->getRoomModel(); }

    // Runs one audio block between turns of the message loop until done() holds.
    bool runUntil(const std::function<bool()>& done, int timeoutMs)
    {
        // The sound of these blocks is thrown away; record() is the one that keeps it. done() is
        // asked after each block, so it sees the effects of the audio that has just run.
        juce::AudioBuffer<float> buffer(2, kHeadlessBlockFrames);
        juce::MidiBuffer midi;
        return pumpMessagesUntil(
            [&]
            {
                processor->processBlock(buffer, midi);
                return done();
            },
            timeoutMs);
    }

    // The condition never holds, so the whole time passes with blocks and messages running.
    // Running out of time is the intended end here, which is why the result is ignored.
    void runFor(int ms)
    {
        runUntil([] { return false; }, ms);
    }

    // A clip alone proves little, since the previous one stays in place while a new render is
    // made, so the queue must be idle and the gesture free of any render state as well. The queue
    // is shared: another gesture still rendering makes this false too. Just after an edit, before
    // its render is queued, it can still be true with the old clip, so tests that need the new one
    // also compare clips or first wait for a state.
    bool isRendered(const Gesture& gesture)
    {
        auto& queue = processor->getRenderQueue();
        return gesture.getRenderedClip() != nullptr && !queue.getRunning() && queue.getPending().empty() &&
               processor->getRenderStates().getState(&gesture) == GestureRenderStates::none;
    }

    // Noise (half a second and decaying unless told otherwise), written as a 48 kHz mono WAV the
    // user could pick.
    std::string writeSoundFile(const std::string& name, std::size_t frames = 24000, bool decaying = true)
    {
        // The generator has a fixed seed, so calls with the same arguments give the same noise.
        // With the defaults, 24000 frames last half a second and the decay reaches exp(-3), about
        // 0.05 of the starting level, at the end: quiet, but still far above the thresholds used
        // here.
        std::vector<float> samples(frames);
        std::mt19937 random(5);
        std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = noise(random) * (decaying ? std::exp(-static_cast<float>(i) / 8000.0f) : 1.0f);
        const AudioClip clip(std::vector<std::vector<float>>{std::move(samples)}, 48000.0);
        const auto path = environment.home.getFolder().getChildFile(name).getFullPathName().toStdString();
        // A failed write is reported but does not stop the helper, because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(AudioEncoderAdapter().encode(clip, path));
        return path;
    }

    // Records the two ears for about a second; atStart runs just before the first block.
    std::vector<std::vector<float>> record(const std::function<void()>& atStart = {})
    {
        // 100 blocks of 480 frames give 48000 frames per ear, one second. The blocks run back to
        // back without turning the message loop, so whatever waits for a tick stays as it is
        // during the recording.
        std::vector<std::vector<float>> ears(2);
        for (int b = 0; b < 100; ++b)
        {
            // Acting directly before the first block puts the start of the sound near frame 0, so
            // positions in the recording can be read as times since the click or key press.
            if (b == 0 && atStart)
                atStart();
            juce::AudioBuffer<float> buffer(2, kHeadlessBlockFrames);
            juce::MidiBuffer midi;
            processor->processBlock(buffer, midi);
            for (int c = 0; c < 2; ++c)
                ears[static_cast<std::size_t>(c)].insert(ears[static_cast<std::size_t>(c)].end(),
                                                         buffer.getReadPointer(c),
                                                         buffer.getReadPointer(c) + kHeadlessBlockFrames);
        }
        return ears;
    }

    // The key stays down for the whole second, longer than the half-second sound, and is released
    // only afterwards. The 50 ms that follow let the release take effect before the next recording
    // begins.
    std::vector<std::vector<float>> playOnScreenKey(int key)
    {
        auto ears = record([&] { editor->pressKey(key); });
        editor->releaseKey(key);
        runFor(50);
        return ears;
    }

    // The whole first half of a session: a new gesture, a sound picked for its card, a path
    // drawn on the listener's left, and the render that follows.
    Gesture& addGestureWithSoundOnTheLeft()
    {
        // Needs an open editor and a room without gestures, since it works on gesture 0 and card
        // 0. The reference it returns belongs to the room and must not be used after that room has
        // been left.
        editor->clickAddGesture();
        EXPECT_EQ(room().getGestureCount(), 1u);
        auto& gesture = room().getGesture(0);
        // The card is clicked only if adding the gesture has not already mounted it; the top view
        // used below exists only while a gesture is mounted.
        if (editor->mountedGesture() != &gesture)
            editor->gestureList().clickCard(0);
        EXPECT_EQ(editor->mountedGesture(), &gesture);

        editor->gestureList().chooseSoundfile(0, writeSoundFile("noise.wav"), 48000.0f, 1);
        // The file is imported in the background; the gesture takes it a tick after.
        EXPECT_TRUE(runUntil([&] { return !gesture.getSoundfile().get().empty(); }, 5000));
        EXPECT_TRUE(editor->editViewNotice().getNotices().empty());
        EXPECT_TRUE(runUntil([&] { return isRendered(gesture); }, kHeadlessRenderTimeoutMs));

        // The path is drawn after the first render is complete, so on return the gesture still has
        // the clip of its default path, and the render for the new one may not even be queued. The
        // null check is done by hand because ASSERT_NE cannot be used in a function that returns a
        // reference.
        auto* topView = editor->topView();
        EXPECT_NE(topView, nullptr);
        if (topView != nullptr)
            topView->edit(pathOnTheLeft());
        EXPECT_EQ(gesture.getTrajectory().get(), pathOnTheLeft());
        return gesture;
    }

    // Trims the selected gesture in the trim dialog, as the user does: open it from the
    // inspector, select start..end and press Trim.
    void trimSelectedGesture(float start, float end)
    {
        // start and end are fractions of the whole sound: 0.1 and 0.9 cut a tenth off each side. A
        // failed ASSERT leaves only this helper, and the calling test carries on.
        auto* trimButton = editor->inspectorTrimButton();
        ASSERT_NE(trimButton, nullptr);
        trimButton->click();
        ASSERT_TRUE(editor->trimEditor().isShown());
        editor->trimWaveform().dragSelection(start, end);
        editor->clickTrim();
        EXPECT_TRUE(editor->trimNotice().getNotices().empty());
    }

    ProcessorEnvironment environment;
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<HeadlessEditor> editor;
};

TEST_F(HeadlessEditorScenario, FirstStartCreatesMyFirstRoomAndAddsTheDemoGesturesOnlyOnce)
{
    openEditor();
    // Opening the editor was enough to create a room, with no room editor shown and nothing typed.
    ASSERT_TRUE(room().getRoomId().get().has_value());
    EXPECT_EQ(room().getName().get(), "My First Room");
    EXPECT_FALSE(editor->roomEditor().isShown());
    EXPECT_TRUE(editor->editView().isShown());
    EXPECT_FALSE(editor->observeView().isShown());
    EXPECT_FALSE(editor->roomInUseOverlay().isShown());

    editor->acceptDemoGestures();
    EXPECT_THAT(editor->getSampleContent().getRequests(), ::testing::UnorderedElementsAreArray(demoSounds));
    ASSERT_EQ(room().getGestureCount(), demoSounds.size());
    // auto makes a copy, so sorting does not disturb the room's order. Sorting puts equal keys
    // next to each other, where adjacent_find would see them.
    auto keys = room().getGestureKeys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "two demo gestures share a key";
    for (std::size_t i = 0; i < room().getGestureCount(); ++i)
    {
        EXPECT_FALSE(room().getGesture(i).getSoundfile().get().empty()) << "demo gesture " << i;
        EXPECT_NE(room().getGesture(i).getDryClip(), nullptr) << "demo gesture " << i;
    }
    EXPECT_EQ(editor->gestureList().getRows().size(), demoSounds.size());
    EXPECT_FALSE(qv::orvela::test::readRoomFile(*room().getRoomId().get()).empty());

    // Every demo gesture renders, the stereo ones included.
    EXPECT_TRUE(runUntil(
        [&]
        {
            for (std::size_t i = 0; i < room().getGestureCount(); ++i)
                if (!isRendered(room().getGesture(i)))
                    return false;
            return true;
        },
        kHeadlessRenderTimeoutMs));

    // The offer is used up: a second acceptance and a reopened editor add nothing.
    editor->acceptDemoGestures();
    // The old editor is destroyed before the next is built, so the new one can learn only from the
    // processor and the stored data that the offer has been used.
    editor.reset();
    openEditor();
    editor->acceptDemoGestures();
    EXPECT_EQ(room().getGestureCount(), demoSounds.size());
    EXPECT_EQ(room().getName().get(), "My First Room");
}

TEST_F(HeadlessEditorScenario, TheViewButtonsSwitchTheMainViewAndTheRoomEditorHidesTheObserveView)
{
    openEditor();
    editor->clickObserve();
    EXPECT_TRUE(editor->observeView().isShown());
    EXPECT_FALSE(editor->editView().isShown());

    editor->pickRoomMenuItem(3);
    ASSERT_TRUE(editor->roomEditor().isShown());
    // The room editor covers the observe view without changing the chosen view, so closing it
    // brings the observe view back with no further click on Observe.
    EXPECT_FALSE(editor->observeView().isShown());
    editor->roomEditor().close();
    EXPECT_TRUE(editor->observeView().isShown());

    // A reopened editor shows the view the processor kept.
    editor.reset();
    openEditor();
    EXPECT_TRUE(editor->observeView().isShown());
    editor->clickEdit();
    EXPECT_TRUE(editor->editView().isShown());
    EXPECT_FALSE(editor->observeView().isShown());
}

TEST_F(HeadlessEditorScenario, AShiftClickedKeySelectsItsGestureAndTheEditViewMountsIt)
{
    openEditor();
    editor->clickAddGesture();
    editor->clickAddGesture();
    ASSERT_EQ(room().getGestureCount(), 2u);
    auto& second = room().getGesture(1);
    ASSERT_NE(second.getKey().get(), room().getGesture(0).getKey().get());
    // Fixes the starting point: the first gesture is selected whatever adding two gestures left
    // selected, so the shifted key press below really has to change the selection.
    editor->gestureList().clickCard(0);
    ASSERT_EQ(editor->mountedGesture(), &room().getGesture(0));
    // Opening, adding and selecting may already have mounted editors, so only the difference
    // counts. Exactly one more shows that the key press does not build the gesture editor twice.
    const int mountsBefore = editor->getMountCount();

    editor->pressKey(second.getKey().get(), true);
    editor->releaseKey(second.getKey().get());

    EXPECT_EQ(room().getSelectedIndex().get(), std::optional<std::uint64_t>(1));
    EXPECT_EQ(editor->mountedGesture(), &second);
    EXPECT_EQ(editor->getMountCount(), mountsBefore + 1);
    EXPECT_EQ(editor->gestureList().getSelectedRow(), std::optional<int>(1));
    ASSERT_NE(editor->topView(), nullptr);
    EXPECT_EQ(editor->topView()->getNodes(), second.getTrajectory().get());

    // The selection belongs to the processor: a reopened editor mounts the same gesture at once.
    editor.reset();
    openEditor();
    EXPECT_EQ(editor->mountedGesture(), &second);
    EXPECT_EQ(editor->gestureList().getSelectedRow(), std::optional<int>(1));
}

TEST_F(HeadlessEditorScenario, ASoundFileThatCannotBeReadIsRefusedWithANotice)
{
    openEditor();
    editor->clickAddGesture();
    ASSERT_EQ(room().getGestureCount(), 1u);
    const auto bogus = environment.home.getFolder().getChildFile("not-audio.wav");
    ASSERT_TRUE(bogus.replaceWithText("this is no sound"));

    editor->gestureList().chooseSoundfile(0, bogus.getFullPathName().toStdString(), 48000.0f, 1);
    // Its header claims a sound, so only the import in the background finds out.
    ASSERT_TRUE(runUntil([&] { return !editor->editViewNotice().getNotices().empty(); }, 5000));

    // The refused file leaves no trace in the gesture: its sound stays empty, as before the
    // choice.
    EXPECT_TRUE(room().getGesture(0).getSoundfile().get().empty());
    ASSERT_EQ(editor->editViewNotice().getNotices().size(), 1u);
    EXPECT_EQ(editor->editViewNotice().getNotices()[0].title, "UNSUPPORTED SOUNDFILE");
}

TEST_F(HeadlessEditorScenario, ADrawnPathReRendersTheGestureAndItsKeyPlaysItBinaurally)
{
    openEditor();
    auto& gesture = addGestureWithSoundOnTheLeft();
    EXPECT_EQ(gesture.getKey().get(), firstFreeKey);
    const auto beforeEdit = gesture.getRenderedClip();

    // The path edit queues a new render (once the cache is found not to hold it), which replaces
    // the one made for the default path.
    EXPECT_TRUE(runUntil([&] { return processor->getRenderStates().getState(&gesture) != GestureRenderStates::none; },
                         kHeadlessRenderTimeoutMs));
    // Both parts are needed: the clip must differ from the one of the default path, and the queue
    // must have come to rest, so that what is played next is the final render.
    ASSERT_TRUE(runUntil([&] { return isRendered(gesture) && gesture.getRenderedClip() != beforeEdit; },
                         kHeadlessRenderTimeoutMs));
    runFor(100);

    const auto ears = playOnScreenKey(firstFreeKey);
    // Checked first so that the comparison below is made on real sound and not on two nearly
    // silent ears.
    ASSERT_GT(peakOfSamples(ears[0]), 0.01f);
    // Twice the energy is about 3 dB, a margin that a source in the middle would not reach.
    EXPECT_GT(energyOf(ears[0]), 2.0 * energyOf(ears[1])) << "a source on the left is louder in the left ear";
    EXPECT_GT(energyOf(ears[1]), 0.0) << "the right ear hears the far side too";
}

TEST_F(HeadlessEditorScenario, ATrimIsPreviewedThenCommittedAndTheGestureReRenders)
{
    openEditor();
    auto& gesture = addGestureWithSoundOnTheLeft();
    ASSERT_TRUE(runUntil([&] { return isRendered(gesture); }, kHeadlessRenderTimeoutMs));
    const float fullDuration = gesture.getDryDuration().get();
    // The sound lasts half a second. This guards the checks below, which are worked out from that
    // length.
    ASSERT_GT(fullDuration, 0.4f);

    auto* trimButton = editor->inspectorTrimButton();
    ASSERT_NE(trimButton, nullptr);
    trimButton->click();
    ASSERT_TRUE(editor->trimEditor().isShown());
    EXPECT_TRUE(editor->trimWaveform().isShowingFile());

    editor->trimWaveform().dragSelection(0.25f, 0.75f);
    // Play is clicked just before the first block, so the last audible frame measures the length
    // of the preview.
    const auto preview = record([&] { editor->clickTrimPlay(); });
    EXPECT_GT(peakOfSamples(preview[0]) + peakOfSamples(preview[1]), 0.01f) << "the trim preview is heard";
    // It plays the selected half of the half-second sound, not the whole of it.
    const int lastHeard = lastFrameAbove(preview[0], 1.0e-4f);
    // The sound has 24000 frames, and 0.25 to 0.75 selects frames 6000 to 18000, which is 12000
    // frames. The noise at the end of the selection is still far above the threshold, so the last
    // audible frame should lie near 12000. Playing the whole sound would go on to about 24000,
    // beyond the upper bound.
    EXPECT_GT(lastHeard, 10000);
    EXPECT_LT(lastHeard, 16000);
    editor->clickTrimStop();
    runFor(100);
    EXPECT_FALSE(editor->isTrimPlayToggled());

    // Remembered before Trim is pressed: the previewing so far has not committed anything, and the
    // wait below needs the old clip to recognise the new one.
    const auto beforeTrim = gesture.getRenderedClip();
    editor->clickTrim();
    EXPECT_TRUE(editor->trimNotice().getNotices().empty());
    EXPECT_FLOAT_EQ(gesture.getTrim().trimStart->get(), 0.25f);
    EXPECT_FLOAT_EQ(gesture.getTrim().trimEnd->get(), 0.75f);
    // Half of the sound is kept, so about 0.25 s of 0.5 s, with 10 ms of tolerance.
    EXPECT_NEAR(gesture.getDryDuration().get(), 0.5f * fullDuration, 0.01f);
    ASSERT_TRUE(runUntil([&] { return isRendered(gesture) && gesture.getRenderedClip() != beforeTrim; },
                         kHeadlessRenderTimeoutMs));
    EXPECT_LT(gesture.getRenderedClip()->getNumFrames(), beforeTrim->getNumFrames());
}

TEST_F(HeadlessEditorScenario, ClosingTheTrimEditorStopsItsPreview)
{
    openEditor();
    editor->clickAddGesture();
    ASSERT_EQ(room().getGestureCount(), 1u);
    editor->gestureList().clickCard(0);
    // Three seconds of steady noise: still playing long after the dialog is closed.
    editor->gestureList().chooseSoundfile(0, writeSoundFile("long.wav", 144000, false), 48000.0f, 1);
    // Only the import is awaited here, not a render: the preview plays the sound itself, so the
    // trim editor can be used as soon as the gesture has it.
    ASSERT_TRUE(runUntil([&] { return !room().getGesture(0).getSoundfile().get().empty(); }, 5000));
    auto* trimButton = editor->inspectorTrimButton();
    ASSERT_NE(trimButton, nullptr);
    trimButton->click();
    ASSERT_TRUE(editor->trimEditor().isShown());
    // The player is asked directly as well, because an untoggled button alone would not show that
    // the audio has stopped.
    auto& previewPlayer = processor->getMixer().getTrimPreviewPlayer();

    editor->clickTrimPlay();
    // The button follows the player on the next tick of its clock; wait for it rather than for a
    // fixed time, which a loaded machine may not honour.
    ASSERT_TRUE(runUntil([&] { return editor->isTrimPlayToggled(); }, 2000));
    ASSERT_TRUE(previewPlayer.isPlaying());
    editor->trimEditor().close();
    EXPECT_TRUE(runUntil([&] { return !editor->isTrimPlayToggled(); }, 2000));
    runFor(100);

    EXPECT_FALSE(editor->isTrimPlayToggled());
    EXPECT_FALSE(previewPlayer.isPlaying());
    const auto after = record();
    // Exactly zero is expected, not merely quiet: no key is down, so the preview was the only
    // source. A second recorded here would still contain the steady noise if the preview were
    // running.
    EXPECT_EQ(peakOfSamples(after[0]) + peakOfSamples(after[1]), 0.0f)
        << "nothing plays once the trim editor is closed";
}

TEST_F(HeadlessEditorScenario, SwitchingToANewRoomAndBackBringsBackTheGestureItsPathAndItsTrim)
{
    openEditor();
    auto& gesture = addGestureWithSoundOnTheLeft();
    ASSERT_TRUE(runUntil([&] { return isRendered(gesture); }, kHeadlessRenderTimeoutMs));
    trimSelectedGesture(0.1f, 0.9f);
    ASSERT_TRUE(runUntil([&] { return isRendered(gesture); }, kHeadlessRenderTimeoutMs));
    // These are copies, taken while the gesture is still in the open room. After the switch the
    // reference to it is no longer used, and the restored gesture is compared with these values.
    const auto firstRoomId = *room().getRoomId().get();
    const auto soundfile = gesture.getSoundfile().get();
    const auto name = gesture.getName().get();

    editor->pickRoomMenuItem(1);
    ASSERT_TRUE(editor->roomEditor().isShown());
    EXPECT_EQ(processor->getEditorState().roomMode->get(), RoomMode::NewRoom);
    // Whatever the name field still has pending is delivered before typing, so that it cannot
    // arrive later and disturb the typed name.
    editor->roomNameField().deliverPending();
    editor->roomNameField().type("Second Room");
    editor->clickRoomSave();
    EXPECT_FALSE(editor->roomEditor().isShown());
    ASSERT_NE(room().getRoomId().get(), std::optional<std::string>(firstRoomId));
    EXPECT_EQ(room().getName().get(), "Second Room");
    EXPECT_EQ(room().getGestureCount(), 0u);
    EXPECT_EQ(editor->mountedGesture(), nullptr);

    editor->roomMenu().open();
    const auto& rooms = editor->roomMenu().getRooms();
    const auto first =
        std::find_if(rooms.begin(), rooms.end(), [&](const auto& entry) { return entry.roomId == firstRoomId; });
    ASSERT_NE(first, rooms.end());
    editor->roomMenu().chooseRoom(*first);
    EXPECT_TRUE(editor->headerNotice().getNotices().empty());

    ASSERT_EQ(room().getRoomId().get(), std::optional<std::string>(firstRoomId));
    EXPECT_EQ(room().getName().get(), "My First Room");
    ASSERT_EQ(room().getGestureCount(), 1u);
    // Fetched anew, since coming back loads the gesture from the stored room. The name, key,
    // sound, path and trim below must therefore all have been saved when the room was left.
    auto& back = room().getGesture(0);
    EXPECT_EQ(back.getName().get(), name);
    EXPECT_EQ(back.getKey().get(), firstFreeKey);
    EXPECT_EQ(back.getSoundfile().get(), soundfile);
    EXPECT_EQ(back.getTrajectory().get(), pathOnTheLeft());
    EXPECT_FLOAT_EQ(back.getTrim().trimStart->get(), 0.1f);
    EXPECT_FLOAT_EQ(back.getTrim().trimEnd->get(), 0.9f);
    ASSERT_NE(back.getDryClip(), nullptr);

    // Its render comes back too, and its key plays it on the left again.
    ASSERT_TRUE(runUntil([&] { return isRendered(back); }, kHeadlessRenderTimeoutMs));
    runFor(100);
    const auto ears = playOnScreenKey(firstFreeKey);
    ASSERT_GT(peakOfSamples(ears[0]), 0.01f);
    EXPECT_GT(energyOf(ears[0]), 2.0 * energyOf(ears[1]));
}

TEST_F(HeadlessEditorScenario, ACopyPlaysOnItsOwnKeyAndDeletingItLeavesTheOriginalPlaying)
{
    openEditor();
    auto& original = addGestureWithSoundOnTheLeft();
    ASSERT_TRUE(runUntil([&] { return isRendered(original); }, kHeadlessRenderTimeoutMs));

    editor->clickCopyGesture();
    ASSERT_EQ(room().getGestureCount(), 2u);
    auto& copy = room().getGesture(1);
    EXPECT_EQ(editor->mountedGesture(), &copy);
    EXPECT_NE(copy.getKey().get(), original.getKey().get());
    EXPECT_EQ(copy.getTrajectory().get(), pathOnTheLeft());
    ASSERT_TRUE(runUntil([&] { return isRendered(copy); }, kHeadlessRenderTimeoutMs));
    runFor(100);
    const auto copyEars = playOnScreenKey(copy.getKey().get());
    ASSERT_GT(peakOfSamples(copyEars[0]), 0.01f);
    EXPECT_GT(energyOf(copyEars[0]), 2.0 * energyOf(copyEars[1]));

    // Read before the deletion, which ends the life of the gesture that copy refers to.
    const int copyKey = copy.getKey().get();
    editor->clickDeleteGesture();
    ASSERT_EQ(room().getGestureCount(), 1u);
    // The addresses are compared, not just the contents: the original must be the same object
    // after a gesture was added and removed, so references to it stay valid.
    EXPECT_EQ(&room().getGesture(0), &original);
    EXPECT_EQ(editor->mountedGesture(), &original);
    runFor(100);
    EXPECT_EQ(peakOfSamples(playOnScreenKey(copyKey)[0]), 0.0f) << "the deleted gesture's key is silent";
    EXPECT_GT(peakOfSamples(playOnScreenKey(firstFreeKey)[0]), 0.01f);
}

TEST_F(HeadlessEditorScenario, ResizingTheOpenRoomAsksFirstThenReRendersItsGesture)
{
    openEditor();
    auto& gesture = addGestureWithSoundOnTheLeft();
    ASSERT_TRUE(runUntil([&] { return isRendered(gesture); }, kHeadlessRenderTimeoutMs));
    const auto beforeResize = gesture.getRenderedClip();
    // The new width is worked out from the current one, so the test does not depend on the size a
    // first room gets.
    const float width = room().getWidth().get();

    editor->pickRoomMenuItem(3);
    ASSERT_TRUE(editor->roomEditor().isShown());
    EXPECT_EQ(processor->getEditorState().roomMode->get(), RoomMode::RoomSettings);
    editor->roomNameField().deliverPending();
    editor->roomSlider(0).drag(width + 2.0f);
    editor->clickRoomSave();
    ASSERT_TRUE(editor->roomEditorConfirmation().isAsking());
    EXPECT_FLOAT_EQ(room().getWidth().get(), width) << "nothing changes before the user agrees";

    // Agreeing does all that Save held back: the width changes, the room editor closes and the
    // gesture is rendered for the new size.
    editor->roomEditorConfirmation().pressConfirm();
    EXPECT_FLOAT_EQ(room().getWidth().get(), width + 2.0f);
    EXPECT_FALSE(editor->roomEditor().isShown());
    EXPECT_EQ(room().getGestureCount(), 1u);
    ASSERT_TRUE(runUntil([&] { return isRendered(gesture) && gesture.getRenderedClip() != beforeResize; },
                         kHeadlessRenderTimeoutMs));
}

TEST_F(HeadlessEditorScenario, LeavingARoomWhileItsGestureRendersLosesNothing)
{
    openEditor();
    auto& gesture = addGestureWithSoundOnTheLeft();
    // The path edit queues a render once the cache is found not to hold it; the user switches
    // rooms at once.
    ASSERT_TRUE(runUntil([&] { return processor->getRenderStates().getState(&gesture) != GestureRenderStates::none; },
                         kHeadlessRenderTimeoutMs));
    const auto firstRoomId = *room().getRoomId().get();
    editor->pickRoomMenuItem(1);
    editor->roomNameField().deliverPending();
    editor->roomNameField().type("Elsewhere");
    editor->clickRoomSave();
    ASSERT_EQ(room().getName().get(), "Elsewhere");
    auto& queue = processor->getRenderQueue();
    // The queue must empty itself although the gesture it was working for has left with its room.
    // Waiting here also means that the render seen after coming back is not this earlier one still
    // under way.
    ASSERT_TRUE(runUntil([&] { return !queue.getRunning() && queue.getPending().empty(); }, kHeadlessRenderTimeoutMs));

    editor->roomMenu().open();
    // The entry is put together from the remembered id and the name instead of being looked up in
    // the menu's list.
    editor->roomMenu().chooseRoom({firstRoomId, "My First Room"});
    ASSERT_EQ(room().getRoomId().get(), std::optional<std::string>(firstRoomId));
    ASSERT_EQ(room().getGestureCount(), 1u);
    auto& back = room().getGesture(0);
    EXPECT_EQ(back.getTrajectory().get(), pathOnTheLeft());
    ASSERT_TRUE(runUntil([&] { return isRendered(back); }, kHeadlessRenderTimeoutMs));
    runFor(100);
    const auto ears = playOnScreenKey(firstFreeKey);
    ASSERT_GT(peakOfSamples(ears[0]), 0.01f);
    EXPECT_GT(energyOf(ears[0]), 2.0 * energyOf(ears[1]));
}

// Open Room on the room already open, while a sound is still being imported into one of its
// gestures (the user saves that way): the gesture still takes the sound, and the room keeps it.
TEST_F(HeadlessEditorScenario, ChoosingTheOpenRoomWhileASoundImportsKeepsTheSound)
{
    openEditor();
    editor->clickAddGesture();
    ASSERT_EQ(room().getGestureCount(), 1u);
    const auto roomId = *room().getRoomId().get();
    editor->gestureList().chooseSoundfile(0, writeSoundFile("noise.wav"), 48000.0f, 1);
    // The import runs on its worker; the gesture takes the sound at a tick of the message loop,
    // which has not run yet.
    editor->roomMenu().open();
    editor->roomMenu().chooseRoom({roomId, room().getName().get()});
    ASSERT_EQ(room().getRoomId().get(), std::optional<std::string>(roomId));
    ASSERT_EQ(room().getGestureCount(), 1u);
    // Taken only after the room was chosen, so it refers to the gesture the room holds now,
    // whether or not choosing the room replaced it.
    auto& gesture = room().getGesture(0);
    ASSERT_TRUE(runUntil([&] { return !gesture.getSoundfile().get().empty(); }, 5000))
        << "the import was dropped when the open room was chosen";
    EXPECT_TRUE(editor->editViewNotice().getNotices().empty());
    const std::string sample = gesture.getSoundfile().get();
    EXPECT_TRUE(qv::orvela::test::roomFolder(roomId).getChildFile("samples").getChildFile(sample).existsAsFile());

    // Choosing the open room a second time saves it now that the import is complete, so the room
    // file read next has to name the sound.
    editor->roomMenu().open();
    editor->roomMenu().chooseRoom({roomId, room().getName().get()});
    EXPECT_NE(qv::orvela::test::readRoomFile(roomId).find(sample), std::string::npos)
        << "the saved room.json does not name the imported sound";
    EXPECT_TRUE(runUntil([&] { return isRendered(gesture); }, kHeadlessRenderTimeoutMs));
}

TEST_F(HeadlessEditorScenario, DeletingTheOpenRoomOpensTheRoomLeftWithItsGesture)
{
    openEditor();
    auto& gesture = addGestureWithSoundOnTheLeft();
    ASSERT_TRUE(runUntil([&] { return isRendered(gesture); }, kHeadlessRenderTimeoutMs));
    const auto firstRoomId = *room().getRoomId().get();
    editor->pickRoomMenuItem(1);
    editor->roomNameField().deliverPending();
    editor->roomNameField().type("Short-lived");
    editor->clickRoomSave();
    // Copied while the room is still open; after the deletion the model holds the id of the other
    // room.
    const auto doomedId = room().getRoomId().get();
    ASSERT_NE(doomedId, std::optional<std::string>(firstRoomId));

    editor->pickRoomMenuItem(4);

    EXPECT_FALSE(qv::orvela::test::roomFolder(*doomedId).exists());
    ASSERT_EQ(room().getRoomId().get(), std::optional<std::string>(firstRoomId));
    ASSERT_EQ(room().getGestureCount(), 1u);
    EXPECT_EQ(room().getGesture(0).getTrajectory().get(), pathOnTheLeft());
    EXPECT_NE(room().getGesture(0).getDryClip(), nullptr);
    editor->roomMenu().open();
    EXPECT_EQ(editor->roomMenu().getRooms().size(), 1u);
}

TEST(HeadlessEditor, ASecondInstanceOnTheSameRoomShowsTheRoomInUseOverlayAndCreatesNoRoom)
{
    // Declared first and so destroyed last, after both processors. The rest also comes apart in
    // the order needed, each editor before the processor it works on.
    ProcessorEnvironment environment;
    PluginProcessor holder;
    holder.prepareToPlay(48000.0, kHeadlessBlockFrames);
    auto holderEditor = std::make_unique<HeadlessEditor>(holder);
    const auto state = qv::orvela::test::savedState(holder);
    ASSERT_FALSE(state.empty());
    EXPECT_FALSE(holderEditor->roomInUseOverlay().isShown());

    PluginProcessor watcher;
    watcher.prepareToPlay(48000.0, kHeadlessBlockFrames);
    // The saved state names the room the holder has open. It is restored before the watcher's
    // editor is built, so that editor meets a room already in use instead of a first start, which
    // would create one.
    watcher.setStateInformation(state.data(), static_cast<int>(state.size()));
    HeadlessEditor watcherEditor(watcher);
    EXPECT_TRUE(watcherEditor.roomInUseOverlay().isShown());
    EXPECT_EQ(watcher.getRoomModel().getRoomId().get(), holder.getRoomModel().getRoomId().get());
    EXPECT_FALSE(watcherEditor.roomEditor().isShown());
    EXPECT_EQ(qv::orvela::AppDataDirectoryAdapter().listRoomFolders().size(), 1u) << "no second room was created";
}

} // namespace
