#include "PluginProcessorTestSupport.h"

#include "audio/plugin/PluginProcessor.h"
#include "core/factory/IPresenter.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/names/IRoomNameRegistry.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "core/views/ExtractedSample.h"
#include "core/views/ISampleContent.h"
#include "logic/factory/Factory.h"
#include "logic/shell/SampleGesturePresenter.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/fakes/ClipFileTrimmer.h"
#include "tests/fakes/FakeAudioFileConverter.h"
#include "tests/fakes/FakeOverlay.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// The room a new user starts in, with the demo gestures the program brings, made as the editor
// makes them on a first start: played through the whole processor at its default gains, a demo
// on its own and all five at once must leave headroom, never clip.
namespace
{
using qv::orvela::PluginProcessor;
using qv::orvela::core::ExtractedSample;
using qv::orvela::core::Gesture;
using qv::orvela::core::GestureRenderStates;
using qv::orvela::test::ProcessorEnvironment;
using qv::orvela::test::pumpMessagesUntil;

constexpr int levelBlockFrames = 512;
constexpr double ceilingDbfs = -1.0;

/** The five demo sounds the program compiles in, from the folder the build synthesises them into,
    written to the temporary folder as the editor's demo content writes them. */
class BuiltDemoSounds final : public qv::orvela::core::ISampleContent
{
public:
    ExtractedSample extractSample(const std::string& name) override
    {
        const juce::File source = juce::File(ORVELA_DEMO_SOUNDS_DIR).getChildFile(name);
        const juce::File folder =
            juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("Orvela Samples");
        const juce::File target = folder.getChildFile(name);
        if (!source.existsAsFile() || !folder.createDirectory() || !source.copyFileTo(target))
            return {};
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(target));
        if (reader == nullptr)
            return {};
        return {target.getFullPathName().toStdString(), static_cast<float>(reader->sampleRate),
                static_cast<int>(reader->numChannels)};
    }
};

class DemoGestureLevels : public ::testing::Test
{
protected:
    DemoGestureLevels() { processor.prepareToPlay(48000.0, levelBlockFrames); }

    // What the editor builds on a first start: the demo offer, then the first room, then the demos.
    void startForTheFirstTime()
    {
        using namespace qv::orvela;
        core::Factory factory;
        auto& room = processor.getRoomModel();
        auto importer = factory.createSoundfileImporter(
            std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
            std::make_unique<qv::orvela::testing::ClipFileTrimmer>(factory.createClipTrimmer()),
            std::make_unique<qv::orvela::testing::FakeAudioFileConverter>(), room);
        auto demos =
            factory.createSampleGesturePresenter(std::make_unique<AppDataDirectoryAdapter>(),
                                                 std::make_unique<BuiltDemoSounds>(), std::move(importer), room);
        auto names = factory.createRoomNameRegistry(factory.createRoomCatalog(
            std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<JsonSerializerAdapter>()));
        auto creator = factory.createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(), room);
        auto first = factory.createInitialRoomPresenter(roomEditor, std::move(creator), std::move(names),
                                                        *processor.getEditorState().roomMode, room.getRoomId(),
                                                        *processor.getEditorState().sessionRoomProblem, std::nullopt);
        demos->addSampleGestures();
    }

    bool allRendered()
    {
        auto& room = processor.getRoomModel();
        auto& queue = processor.getRenderQueue();
        if (queue.getRunning() || !queue.getPending().empty())
            return false;
        for (std::size_t i = 0; i < room.getGestureCount(); ++i)
        {
            const Gesture& gesture = room.getGesture(i);
            if (gesture.getRenderedClip() == nullptr ||
                processor.getRenderStates().getState(&gesture) != GestureRenderStates::none)
                return false;
        }
        return true;
    }

    // Runs audio blocks between turns of the message loop, as a host and the editor would.
    bool runUntil(const std::function<bool()>& done, int timeoutMs)
    {
        juce::AudioBuffer<float> buffer(2, levelBlockFrames);
        juce::MidiBuffer midi;
        return pumpMessagesUntil(
            [&]
            {
                processor.processBlock(buffer, midi);
                return done();
            },
            timeoutMs);
    }

    // Plays the keys at once and returns the output's peak in dBFS over the next ten seconds.
    double peakDbfsOf(const std::vector<int>& keys)
    {
        juce::AudioBuffer<float> buffer(2, levelBlockFrames);
        float peak = 0.0f;
        for (int start = 0; start < 10 * 48000; start += levelBlockFrames)
        {
            juce::MidiBuffer midi;
            if (start == 0)
                for (const int key : keys)
                    midi.addEvent(juce::MidiMessage::noteOn(1, key, 1.0f), 0);
            processor.processBlock(buffer, midi);
            peak = std::max(
                {peak, buffer.getMagnitude(0, 0, levelBlockFrames), buffer.getMagnitude(1, 0, levelBlockFrames)});
        }
        // The reverb dies away before the next take.
        for (int start = 0; start < 6 * 48000; start += levelBlockFrames)
        {
            juce::MidiBuffer none;
            processor.processBlock(buffer, none);
        }
        return 20.0 * std::log10(std::max(peak, 1e-9f));
    }

    ProcessorEnvironment environment;
    PluginProcessor processor;
    qv::orvela::testing::FakeOverlay roomEditor;
};

TEST_F(DemoGestureLevels, EachDemoAloneAndAllFiveTogetherStayBelowMinusOneDbfs)
{
    startForTheFirstTime();
    auto& room = processor.getRoomModel();
    ASSERT_EQ(room.getName().get(), "My First Room");
    ASSERT_EQ(room.getGestureCount(), 5u);
    ASSERT_TRUE(runUntil([&] { return allRendered(); }, 240000)) << "the demo gestures did not render";
    runUntil([] { return false; }, 300); // the last clip reaches its player

    std::vector<int> keys;
    for (std::size_t i = 0; i < room.getGestureCount(); ++i)
    {
        const Gesture& gesture = room.getGesture(i);
        keys.push_back(gesture.getKey().get());
        const double peak = peakDbfsOf({keys.back()});
        std::cout << gesture.getName().get() << " alone peaks at " << peak << " dBFS\n";
        EXPECT_GT(peak, -30.0) << gesture.getName().get() << " did not sound";
        EXPECT_LT(peak, ceilingDbfs) << gesture.getName().get() << " alone";
    }
    const double together = peakDbfsOf(keys);
    std::cout << "All five together peak at " << together << " dBFS\n";
    EXPECT_LT(together, ceilingDbfs) << "all five together";
}

} // namespace
