#include "core/notes/MidiNoteRouter.h"
#include "audio/plugin/SamplePlayerMixer.h"
#include "audio/resampling/OutputResampler.h"
#include "core/model/AudioClip.h"
#include "core/ports/IKeyedSamplePlayers.h"
#include "core/ports/ISamplePlayer.h"
#include "core/rendering/GestureRenderStates.h"
#include "logic/factory/Factory.h"
#include "support/AllocationCounter.h"
#include "tests/fakes/FakeClock.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using qv::orvela::MidiNoteRouter;
using qv::orvela::SamplePlayerMixer;
using qv::orvela::audio::EngineCommand;
using qv::orvela::audio::EngineCommandCode;
using qv::orvela::audio::OutputResampler;
using qv::orvela::core::AudioClip;
using qv::orvela::core::GestureRenderStates;
using qv::orvela::core::IKeyedSamplePlayers;
using qv::orvela::core::ISamplePlayer;
using qv::orvela::test::FakeClock;
using qv::testing::AllocationCounter;

// A player that only records the timed starts and stops it is asked for.
struct RecordingPlayer : ISamplePlayer
{
    std::vector<std::size_t> starts, stops;

    bool setBinauralClip(const AudioClip*) override { return true; }
    bool setDryClip(const AudioClip*) override { return true; }
    void startAt(std::size_t delayFrames) override { starts.push_back(delayFrames); }
    void play() override {}
    void togglePlay() override {}
    void stopAt(std::size_t delayFrames) override { stops.push_back(delayFrames); }
    void stop() override {}
    bool isPlaying() const override { return false; }
    float getPlayhead() const override { return 0.0f; }
};

struct RecordingKeyboard : IKeyedSamplePlayers
{
    std::array<RecordingPlayer, 128> players;

    ISamplePlayer* playerForKey(int note) override { return &players[static_cast<std::size_t>(note)]; }
};

struct TimingCase
{
    double hostRate;
    int samplePosition;
    std::size_t engineFrames;
};

class MidiNoteRouterTiming : public ::testing::TestWithParam<TimingCase>
{
};

TEST_P(MidiNoteRouterTiming, NotesReachTheirKeysPlayerAtTheMatchingEngineFrame)
{
    const TimingCase& c = GetParam();
    OutputResampler converter;
    converter.prepare(c.hostRate, 4096);
    RecordingKeyboard keyboard;
    qv::orvela::core::Factory factory;
    const std::unique_ptr<MidiNoteRouter> router = factory.createMidiNoteRouter(keyboard, converter);

    for (int note : {0, 60, 127})
    {
        router->noteOn(note, c.samplePosition);
        router->noteOff(note, c.samplePosition);
        const auto& player = keyboard.players[static_cast<std::size_t>(note)];
        EXPECT_EQ(player.starts, std::vector<std::size_t>{c.engineFrames}) << "note " << note;
        EXPECT_EQ(player.stops, std::vector<std::size_t>{c.engineFrames}) << "note " << note;
    }
    EXPECT_TRUE(keyboard.players[61].starts.empty());
}

// llround(position x 48000 / host rate): halves round away from zero; a negative position from a
// faulty host counts as the block's first frame instead of wrapping into a huge delay.
INSTANTIATE_TEST_SUITE_P(HostRates, MidiNoteRouterTiming,
                         ::testing::Values(TimingCase{44100.0, 441, 480}, TimingCase{44100.0, 0, 0},
                                           TimingCase{44100.0, 1, 1}, TimingCase{44100.0, 1023, 1113},
                                           TimingCase{48000.0, 441, 441}, TimingCase{48000.0, 4095, 4095},
                                           TimingCase{96000.0, 441, 221}, TimingCase{96000.0, 1, 1},
                                           TimingCase{96000.0, 4095, 2048}, TimingCase{44100.0, -5, 0}));

std::shared_ptr<const AudioClip> constantClip(std::size_t frames, float value)
{
    return std::make_shared<const AudioClip>(std::vector<std::vector<float>>{std::vector<float>(frames, value)},
                                             48000.0);
}

// The router on a real mixer, as the plug-in wires them.
class MidiNoteRouterOnMixer : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI framework;
    GestureRenderStates renderStates;
    std::unique_ptr<SamplePlayerMixer> mixer =
        std::make_unique<SamplePlayerMixer>(std::make_unique<FakeClock>(), &renderStates);
    std::unique_ptr<MidiNoteRouter> router =
        qv::orvela::core::Factory().createMidiNoteRouter(*mixer, mixer->getHostFrameConverter());
    std::shared_ptr<const AudioClip> clip = constantClip(4 * 48000, 0.5f);
    std::vector<float> left;

    void TearDown() override
    {
        // Nothing may still play the clip when it goes.
        for (std::size_t i = 0; i < 128; ++i)
            mixer->getEngine().getPlayer(i).stop();
        runBlock(512);
    }

    // Runs one stereo host block; noteEvents runs first, as the processor handles MIDI first.
    template <typename Events>
    std::size_t runBlock(int frames, Events&& noteEvents)
    {
        const std::size_t start = left.size();
        juce::AudioBuffer<float> buffer(2, frames);
        buffer.clear();
        noteEvents();
        mixer->process(buffer);
        left.insert(left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + frames);
        return start;
    }

    std::size_t runBlock(int frames)
    {
        return runBlock(frames, [] {});
    }

    std::vector<EngineCommand> takeCommands()
    {
        std::vector<EngineCommand> commands;
        EngineCommand command;
        while (mixer->getEngine().getCommandQueue().pop(command))
            commands.push_back(command);
        return commands;
    }
};

TEST_F(MidiNoteRouterOnMixer, ANoteAt441Of44100HzPostsAStartDueAtEngineFrame480ToItsPlayer)
{
    mixer->prepare(44100.0, 1024);
    router->noteOn(60, 441);
    // The key's player has no clip: the stop is posted anyway and the idle player only notes it.
    router->noteOff(61, 441);

    const auto commands = takeCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].code, static_cast<std::uint32_t>(EngineCommandCode::StartAt));
    EXPECT_EQ(commands[0].playerIndex, 60u);
    EXPECT_EQ(commands[0].dueFrame, 480u);
    EXPECT_EQ(commands[1].code, static_cast<std::uint32_t>(EngineCommandCode::StopAt));
    EXPECT_EQ(commands[1].playerIndex, 61u);
    EXPECT_EQ(commands[1].dueFrame, 480u);
}

class MidiNoteRouterAtHostRate : public MidiNoteRouterOnMixer, public ::testing::WithParamInterface<double>
{
};

TEST_P(MidiNoteRouterAtHostRate, NoteOnAndNoteOffSoundOnTheFrameOfTheirPositionInTheHostBlock)
{
    const double hostRate = GetParam();
    mixer->prepare(hostRate, 1024);
    ASSERT_TRUE(mixer->getEngine().getPlayer(60).setBinauralClip(clip.get()));
    for (int block : {37, 441, 1024, 1, 300}) // leaves frames buffered ahead of the host
        runBlock(block);

    // The engine renders up to one 256-frame sub-block ahead of the host, and frames already
    // rendered cannot change: the positions lie beyond that, where every frame is reachable.
    const int onPosition = 600, offPosition = 907;
    const std::size_t onBlock = runBlock(1024, [&] { router->noteOn(60, onPosition); });
    for (int block : {1024, 77, 512})
        runBlock(block);
    const std::size_t offBlock = runBlock(1024, [&] { router->noteOff(60, offPosition); });
    for (int block : {1024, 1024})
        runBlock(block);

    // The onset is where the output first reaches half the level; the 5 ms linear fade passes
    // half level 2.5 ms after the stop. Conversion to another rate may move either by a frame.
    const auto latency = static_cast<double>(mixer->getLatencySamples());
    const double tolerance = hostRate == 48000.0 ? 0.0 : 1.0;
    std::size_t onset = onBlock;
    while (onset < left.size() && left[onset] < 0.25f)
        ++onset;
    EXPECT_LE(std::fabs(static_cast<double>(onset) - (static_cast<double>(onBlock + onPosition) + latency)), tolerance)
        << "onset " << onset << " at " << hostRate << " Hz";
    std::size_t release = onset;
    while (release < left.size() && left[release] >= 0.25f)
        ++release;
    const double stop = static_cast<double>(offBlock + offPosition) + latency;
    EXPECT_LE(std::fabs(static_cast<double>(release) - (stop + 0.0025 * hostRate)), tolerance)
        << "release " << release << " at " << hostRate << " Hz";
    EXPECT_NEAR(left[static_cast<std::size_t>(stop) - 3], 0.5f, 1.0e-2f) << "the fade began early";
    EXPECT_LT(std::fabs(left.back()), 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P(HostRates, MidiNoteRouterAtHostRate, ::testing::Values(44100.0, 48000.0, 96000.0));

TEST_F(MidiNoteRouterOnMixer, NotesAndMixerProcessAllocateNothingOnTheAudioThread)
{
    mixer->prepare(44100.0, 1024);
    for (std::size_t key = 0; key < 128; key += 9)
        ASSERT_TRUE(mixer->getEngine().getPlayer(key).setBinauralClip(clip.get()));
    juce::AudioBuffer<float> buffer(2, 1024);
    const std::array<int, 5> blocks{1, 37, 256, 441, 1024};

    auto runNotes = [&](int rounds)
    {
        for (int i = 0; i < rounds; ++i)
        {
            const int frames = blocks[static_cast<std::size_t>(i) % blocks.size()];
            buffer.setSize(2, frames, false, false, true); // keeps the storage, no allocation
            buffer.clear();
            const int key = (i * 9) % 128;
            router->noteOn(key, frames / 2);
            router->noteOff((key + 9) % 128, frames - 1);
            mixer->process(buffer);
        }
    };
    runNotes(200); // warm-up: first touches of every buffer

    const AllocationCounter counter;
    runNotes(600);
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
