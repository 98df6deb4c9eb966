#include "PluginProcessorTestSupport.h"

#include "audio/plugin/PluginProcessor.h"
#include "core/model/Gesture.h"
#include "core/model/SampleData.h"
#include "core/model/TrajectoryNode.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "core/rooms/names/Uuid.h"
#include "platform/AudioEncoderAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// One instance from the host's point of view, headless: a room is made in a private home folder,
// a gesture gets a generated sound and a path on the listener's left, the render queue renders
// it on its worker while the message loop runs, and its key is played through processBlock.
namespace
{
using qv::orvela::AppDataDirectoryAdapter;
using qv::orvela::AudioEncoderAdapter;
using qv::orvela::PluginProcessor;
using qv::orvela::core::AudioClip;
using qv::orvela::core::FileNameGenerator;
using qv::orvela::core::Gesture;
using qv::orvela::core::GestureRenderStates;
using qv::orvela::core::TrajectoryNode;
using qv::orvela::core::Vec3;
using qv::orvela::test::createRoom;
using qv::orvela::test::midiBytes;
using qv::orvela::test::ProcessorEnvironment;
using qv::orvela::test::pumpMessagesUntil;
using qv::orvela::test::roomFolder;
using qv::orvela::test::savedState;

constexpr int gestureKey = 62;
constexpr int blockFrames = 480;
constexpr int renderTimeoutMs = 120000;

// Half a second of noise with a sharp attack, so that each ear's arrival is easy to find.
std::shared_ptr<const AudioClip> makeNoiseBurst()
{
    constexpr std::size_t frames = 24000;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = noise(random) * std::exp(-static_cast<float>(i) / 8000.0f);
    return std::make_shared<const AudioClip>(std::vector<std::vector<float>>{std::move(samples)}, 48000.0);
}

// Adds a gesture on gestureKey whose sound is imported the way the editor does it: the sample
// in the room's samples folder, its dry file under its cache name in dry, and the dry clip set.
Gesture& addGestureOnTheLeft(PluginProcessor& processor, const std::string& roomId)
{
    auto& room = processor.getRoomModel();
    room.addGesture("Left noise", gestureKey);
    auto& gesture = room.getGesture(room.getGestureCount() - 1);
    const Vec3 left{-0.6f, 0.0f, 0.0f};
    gesture.getTrajectory().set({TrajectoryNode{left, left, left, false, false}});

    const auto sound = makeNoiseBurst();
    const auto sampleName = qv::orvela::core::makeUuid() + ".wav";
    AppDataDirectoryAdapter directory;
    AudioEncoderAdapter encoder;
    EXPECT_TRUE(encoder.encode(*sound, directory.getSamplePath(roomId, sampleName)));
    room.addSample({"noise.wav", 48000.0f, sampleName, 1});
    gesture.getSoundfile().set(sampleName);
    const auto& trim = gesture.getTrim();
    const auto dryName = FileNameGenerator().makeDryFileName(
        sampleName, gestureKey, trim.trimStart->get(), trim.trimEnd->get(), trim.fadeIn->get(), trim.fadeOut->get());
    EXPECT_TRUE(encoder.encode(*sound, directory.getDryPath(roomId, dryName)));
    gesture.setDryClip(sound);
    return gesture;
}

// Runs each processor's audio for one block between turns of the message loop, the way a host
// interleaves its audio and message threads, until done() holds.
bool runUntil(const std::vector<PluginProcessor*>& processors, const std::function<bool()>& done, int timeoutMs)
{
    juce::AudioBuffer<float> buffer(2, blockFrames);
    juce::MidiBuffer midi;
    return pumpMessagesUntil(
        [&]
        {
            for (auto* processor : processors)
                processor->processBlock(buffer, midi);
            return done();
        },
        timeoutMs);
}

// Plays gestureKey from the start of a block and returns a second of each ear.
std::vector<std::vector<float>> playKey(PluginProcessor& processor)
{
    std::vector<std::vector<float>> ears(2);
    for (int b = 0; b < 100; ++b)
    {
        juce::AudioBuffer<float> buffer(2, blockFrames);
        juce::MidiBuffer midi;
        if (b == 0)
            midi.addEvent(midiBytes(0x90, gestureKey, 100), 0);
        processor.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            ears[static_cast<std::size_t>(c)].insert(ears[static_cast<std::size_t>(c)].end(), buffer.getReadPointer(c),
                                                     buffer.getReadPointer(c) + blockFrames);
    }
    return ears;
}

double energy(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (const float s : samples)
        sum += static_cast<double>(s) * s;
    return sum;
}

// The first frame whose level reaches threshold, or -1.
int arrivalFrame(const std::vector<float>& ear, float threshold)
{
    for (std::size_t i = 0; i < ear.size(); ++i)
        if (std::abs(ear[i]) >= threshold)
            return static_cast<int>(i);
    return -1;
}

float peakOf(const std::vector<std::vector<float>>& ears)
{
    float peak = 0.0f;
    for (const auto& ear : ears)
        for (const float s : ear)
            peak = std::max(peak, std::abs(s));
    return peak;
}

std::vector<juce::File> rendersOf(const std::string& roomId)
{
    const auto found =
        roomFolder(roomId).getChildFile("binauralized").findChildFiles(juce::File::findFiles, false, "*");
    return {found.begin(), found.end()};
}

bool isIdle(PluginProcessor& processor, const Gesture& gesture)
{
    auto& queue = processor.getRenderQueue();
    return !queue.getRunning() && queue.getPending().empty() &&
           processor.getRenderStates().getState(&gesture) == GestureRenderStates::none;
}

TEST(PluginProcessorEndToEnd, RendersAGestureOnTheLeftPlaysItBinaurallyAndReusesTheRenderAfterARestore)
{
    ProcessorEnvironment environment;
    auto first = std::make_unique<PluginProcessor>();
    first->prepareToPlay(48000.0, blockFrames);
    const auto roomId = createRoom(first->getRoomModel(), "End to end");
    ASSERT_FALSE(roomId.empty());
    auto& gesture = addGestureOnTheLeft(*first, roomId);

    ASSERT_TRUE(runUntil(
        {first.get()}, [&] { return gesture.getRenderedClip() != nullptr && isIdle(*first, gesture); },
        renderTimeoutMs));

    // The render is stored under its cache name, and it is the only file there: it plays at once
    // and is written in the background.
    const auto renderName = FileNameGenerator().makeRenderFileName(gesture, first->getRoomModel());
    const auto written = [&]
    {
        const auto files = rendersOf(roomId);
        return files.size() == 1 && files[0].getFileName().toStdString() == renderName;
    };
    EXPECT_TRUE(runUntil({first.get()}, written, renderTimeoutMs));
    const auto renders = rendersOf(roomId);
    ASSERT_EQ(renders.size(), 1u);
    EXPECT_EQ(renders[0].getFileName().toStdString(), renderName);
    const auto renderWritten = renders[0].getLastModificationTime();

    // Played through the host's audio path, the left ear hears it first and louder.
    const auto ears = playKey(*first);
    const float firstPeak = peakOf(ears);
    const float threshold = 0.1f * firstPeak;
    ASSERT_GT(threshold, 0.0f);
    const int leftArrival = arrivalFrame(ears[0], threshold);
    const int rightArrival = arrivalFrame(ears[1], threshold);
    ASSERT_GE(leftArrival, 0);
    EXPECT_LT(leftArrival, rightArrival);
    EXPECT_GT(energy(ears[0]), 2.0 * energy(ears[1]));

    // A new instance restoring the saved state opens the same room and installs the cached
    // render as soon as it is read, without rendering it again.
    const auto state = savedState(*first);
    ASSERT_EQ(state, roomId);
    first.reset();

    PluginProcessor restored;
    restored.prepareToPlay(48000.0, blockFrames);
    restored.setStateInformation(state.data(), static_cast<int>(state.size()));
    ASSERT_EQ(restored.getRoomModel().getRoomId().get(), std::optional<std::string>(roomId));
    ASSERT_EQ(restored.getRoomModel().getGestureCount(), 1u);
    auto& restoredGesture = restored.getRoomModel().getGesture(0);
    EXPECT_EQ(restored.getRenderStates().getState(&restoredGesture), GestureRenderStates::queued)
        << "until its sound is read, its card shows that it waits";
    ASSERT_TRUE(runUntil(
        {&restored}, [&] { return restoredGesture.getRenderedClip() != nullptr; }, renderTimeoutMs));
    const auto installed = restoredGesture.getRenderedClip();
    EXPECT_TRUE(isIdle(restored, restoredGesture));

    runUntil(
        {&restored}, [] { return false; }, 500);
    EXPECT_EQ(restoredGesture.getRenderedClip(), installed);
    EXPECT_TRUE(isIdle(restored, restoredGesture));
    ASSERT_EQ(rendersOf(roomId).size(), 1u);
    EXPECT_EQ(rendersOf(roomId)[0].getLastModificationTime(), renderWritten);
    EXPECT_GT(peakOf(playKey(restored)), 0.5f * firstPeak);
    EXPECT_FALSE(restored.getEditorState().roomInUse->get());
}

TEST(PluginProcessorEndToEnd, ASecondInstanceOnTheSameRoomStaysSilentWhileTheFirstHoldsIt)
{
    ProcessorEnvironment environment;
    PluginProcessor holder;
    holder.prepareToPlay(48000.0, blockFrames);
    const auto roomId = createRoom(holder.getRoomModel(), "Held");
    ASSERT_FALSE(roomId.empty());
    auto& gesture = addGestureOnTheLeft(holder, roomId);
    ASSERT_TRUE(runUntil(
        {&holder}, [&] { return gesture.getRenderedClip() != nullptr && isIdle(holder, gesture); }, renderTimeoutMs));
    const auto state = savedState(holder);
    const auto roomFile = roomFolder(roomId).getChildFile("room.json").loadFileAsString();

    PluginProcessor watcher;
    watcher.prepareToPlay(48000.0, blockFrames);
    watcher.setStateInformation(state.data(), static_cast<int>(state.size()));
    ASSERT_EQ(watcher.getRoomModel().getRoomId().get(), std::optional<std::string>(roomId));
    EXPECT_TRUE(watcher.getEditorState().roomInUse->get());
    EXPECT_FALSE(holder.getEditorState().roomInUse->get());
    auto& watched = watcher.getRoomModel().getGesture(0);
    ASSERT_TRUE(runUntil(
        {&holder, &watcher}, [&] { return watched.getRenderedClip() != nullptr && isIdle(watcher, watched); },
        renderTimeoutMs));

    // Both have the gesture loaded; only the holder sounds.
    EXPECT_GT(peakOf(playKey(holder)), 0.0f);
    EXPECT_EQ(peakOf(playKey(watcher)), 0.0f);

    // The watcher's saved state names the room but leaves the holder's file alone.
    watcher.getRoomModel().getName().set("Renamed by the watcher");
    EXPECT_EQ(savedState(watcher), roomId);
    EXPECT_EQ(roomFolder(roomId).getChildFile("room.json").loadFileAsString(), roomFile);
}

} // namespace
