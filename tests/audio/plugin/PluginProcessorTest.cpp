/*
 * Drives a PluginProcessor the way a host does, through prepareToPlay and processBlock with MIDI
 * events, and checks the samples, the reported latency and tail, and the answers to bus and
 * program queries. The audio tests usually prepare the processor, put a clip on a key's player and
 * then push blocks through the fixture's processBlock. A note's clip is a flat step, so the first
 * sample above a threshold marks its start frame. Players keep their state from block to block, so
 * a loop over cases has to stop its notes and let the fade run out before the next case.
 */
#include "PluginProcessorTestSupport.h"

#include "audio/engine/AudioEngine.h"
#include "audio/plugin/PluginProcessor.h"
#include "dsp/buffers/BufferView.h"
#include "dsp/factory/Factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using qv::orvela::PluginProcessor;
using qv::orvela::audio::AudioEngine;
using qv::orvela::core::AudioClip;
using qv::orvela::test::firstFrameAbove;
using qv::orvela::test::makeConstantClip;
using qv::orvela::test::midiBytes;
using qv::orvela::test::ProcessorEnvironment;

constexpr int testKey = 60;

class PluginProcessorAudioPath : public ::testing::Test
{
protected:
    // Puts a constant clip on the player of key, as a binding would once the gesture's render is
    // installed. The clip outlives the processor (the fixture owns it).
    void loadKey(int key) { ASSERT_TRUE(processor.getMixer().playerForKey(key)->setBinauralClip(clip.get())); }

    // Processes one block of the given shape with the given MIDI events, on this thread.
    juce::AudioBuffer<float> processBlock(int channels, int frames,
                                          const std::vector<std::pair<juce::MidiMessage, int>>& events = {},
                                          float prefill = 0.0f)
    {
        // JUCE leaves the samples of a new AudioBuffer undefined, so each channel is filled before
        // use. A non-zero prefill stands for leftovers of the host and shows whether the processor
        // overwrites them.
        juce::AudioBuffer<float> buffer(channels, frames);
        for (int c = 0; c < channels; ++c)
            std::fill_n(buffer.getWritePointer(c), frames, prefill);
        juce::MidiBuffer midi;
        // The position is passed on without a check against frames, so a test can place an event
        // at or past the end of the block on purpose.
        for (const auto& [message, position] : events)
            midi.addEvent(message, position);
        // The processor writes its output over the same buffer, so what is returned below is the
        // rendered block and no longer the prefill.
        processor.processBlock(buffer, midi);
        return buffer;
    }

    bool keyIsPlaying(int key) { return processor.getMixer().playerForKey(key)->isPlaying(); }

    // Members are built in this order and destroyed in reverse. The environment must exist before
    // the processor and outlast it, and the clip must stay above the processor because the player
    // is given only a raw pointer to it.
    ProcessorEnvironment environment;
    // Four seconds at 48 kHz, 192000 frames, so the notes held in these tests are ended by a
    // note-off and not by the end of the clip.
    std::unique_ptr<AudioClip> clip = makeConstantClip(48000 * 4, 0.5f);
    PluginProcessor processor;
};

// Renders blocks of one host shape through a bare engine whose player of testKey was started
// with startAt(startFrame): what the processor must produce when MIDI asks for the same start.
std::vector<std::vector<float>> renderReference(const AudioClip& clip, double hostRate, int blockFrames, int blocks,
                                                std::size_t startFrame)
{
    auto& factory = qv::dsp::getDspFactory();
    AudioEngine engine(factory);
    // The engine gets the same rate and block size as the processor under test, so that both cut
    // and resample the signal alike and the results can be compared exactly.
    engine.prepare(hostRate, static_cast<std::size_t>(blockFrames), factory);
    EXPECT_TRUE(engine.getPlayer(testKey).setBinauralClip(&clip));
    // startFrame counts engine frames at 48 kHz, not host frames: a host position has to be
    // converted before it is passed in.
    engine.getPlayer(testKey).startAt(startFrame);
    std::vector<std::vector<float>> left;
    for (int b = 0; b < blocks; ++b)
    {
        std::vector<float> l(static_cast<std::size_t>(blockFrames)), r(static_cast<std::size_t>(blockFrames));
        qv::dsp::BufferView view;
        // The view only points into l and r, which live for one pass of the loop, so the samples
        // are copied out before the pass ends.
        view.channels[0] = l.data();
        view.channels[1] = r.data();
        view.numChannels = 2;
        view.numFrames = static_cast<std::size_t>(blockFrames);
        engine.process(view);
        left.push_back(l);
    }
    // One vector per block, left channel only. A caller must collect its own output in the same
    // shape for the comparison to hold.
    return left;
}

// Host frame 441 at 44100 Hz is 10 ms into the block, and 10 ms at the engine's 48 kHz is frame
// 480: 441 * 48000 / 44100 = 480. The block of 882 frames spans 20 ms, so the note falls in its
// middle.
TEST_F(PluginProcessorAudioPath, NoteOnAtFrame441Of44100HzBlockStartsTheKeysPlayerAtEngineFrame480)
{
    constexpr int blockFrames = 882;
    processor.prepareToPlay(44100.0, blockFrames);
    loadKey(testKey);
    std::vector<std::vector<float>> produced;
    for (int b = 0; b < 4; ++b)
    {
        std::vector<std::pair<juce::MidiMessage, int>> events;
        if (b == 0)
            events.emplace_back(midiBytes(0x90, testKey, 100), 441);
        const auto buffer = processBlock(2, blockFrames, events);
        produced.emplace_back(buffer.getReadPointer(0), buffer.getReadPointer(0) + blockFrames);
    }

    // Engine frame 480 is the only start that reproduces the output sample for sample; one
    // frame either side already changes it, so the comparison resolves single frames.
    EXPECT_EQ(produced, renderReference(*clip, 44100.0, blockFrames, 4, 480));
    EXPECT_NE(produced, renderReference(*clip, 44100.0, blockFrames, 4, 479));
    EXPECT_NE(produced, renderReference(*clip, 44100.0, blockFrames, 4, 481));
}

TEST_F(PluginProcessorAudioPath, NoteOnAt48kHzSoundsOnItsOwnFrame)
{
    processor.prepareToPlay(48000.0, 512);
    loadKey(testKey);
    // The positions cover both edges of the block, 0 and 511, and both sides of its middle. At 48
    // kHz the processor adds no latency, so the timestamp is itself the output frame expected on
    // both ears.
    for (const int position : {0, 1, 255, 256, 511})
    {
        SCOPED_TRACE(position);
        const auto buffer = processBlock(2, 512, {{midiBytes(0x90, testKey, 64), position}});
        EXPECT_EQ(firstFrameAbove(buffer, 0, 1.0e-6f), position);
        EXPECT_EQ(firstFrameAbove(buffer, 1, 1.0e-6f), position);
        // Stop and let the fade finish before the next case.
        processBlock(2, 512, {{midiBytes(0x80, testKey, 0), 0}});
        // Eight blocks of 512 frames are 4096 frames, about 85 ms, against a stop fade of 5 ms or
        // 240 frames. Without this wait the old note would still sound at frame 0 of the next
        // case.
        for (int b = 0; b < 8; ++b)
            processBlock(2, 512);
        ASSERT_FALSE(keyIsPlaying(testKey));
    }
}

TEST_F(PluginProcessorAudioPath, NoteOnOfAnyChannelStartsTheKeysPlayerAndAnyNoteOffStopsIt)
{
    struct Case
    {
        const char* name;
        int onStatus;
        int offStatus;
        int offVelocity;
    };
    // The low four bits of a status byte hold the channel minus one, so 0x90 is a note-on on
    // channel 1, 0x9f one on channel 16 and 0x82 a note-off on channel 3. A note-on status with
    // velocity 0 counts as a note-off.
    const Case cases[] = {
        {"note-off, channel 1", 0x90, 0x80, 64},
        {"note-off, channel 16", 0x9f, 0x8f, 0},
        {"velocity-0 note-on, channel 1", 0x90, 0x90, 0},
        {"velocity-0 note-on, channel 16", 0x9f, 0x9f, 0},
        {"note-on on channel 16, note-off on channel 3", 0x9f, 0x82, 0},
    };
    processor.prepareToPlay(48000.0, 256);
    loadKey(testKey);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Velocity 1 is the lowest that still means note-on, one step above the value that stops
        // the key.
        processBlock(2, 256, {{midiBytes(c.onStatus, testKey, 1), 10}});
        ASSERT_TRUE(keyIsPlaying(testKey));
        const auto playing = processBlock(2, 256);
        ASSERT_GT(firstFrameAbove(playing, 0, 0.1f), -1);

        processBlock(2, 256, {{midiBytes(c.offStatus, testKey, c.offVelocity), 0}});
        for (int b = 0; b < 8; ++b)
            processBlock(2, 256);
        EXPECT_FALSE(keyIsPlaying(testKey));
        // With a threshold of 0 a single non-zero sample fails the check, so the output must be
        // exactly silent and not merely quiet.
        EXPECT_EQ(firstFrameAbove(processBlock(2, 256), 0, 0.0f), -1);
    }
}

TEST_F(PluginProcessorAudioPath, IgnoresEveryMessageThatIsNoNote)
{
    processor.prepareToPlay(48000.0, 256);
    loadKey(testKey);
    // The program change also carries testKey in its first data byte, so a processor that looked
    // only at the key number and not at the status would start the player.
    const std::vector<juce::MidiMessage> others{
        juce::MidiMessage::controllerEvent(1, 64, 127),
        juce::MidiMessage::pitchWheel(1, 12000),
        juce::MidiMessage::channelPressureChange(1, 100),
        juce::MidiMessage::aftertouchChange(1, testKey, 100), // carries the key in its first data byte
        juce::MidiMessage::programChange(1, testKey),
        juce::MidiMessage::allNotesOff(1),
        juce::MidiMessage::midiClock(),
        juce::MidiMessage::createSysExMessage("\x7e\x7f\x09\x01", 4),
    };
    for (const auto& message : others)
    {
        SCOPED_TRACE(message.getDescription().toStdString());
        const auto buffer = processBlock(2, 256, {{message, 0}});
        EXPECT_FALSE(keyIsPlaying(testKey));
        EXPECT_EQ(firstFrameAbove(buffer, 0, 0.0f), -1);
    }
}

TEST_F(PluginProcessorAudioPath, DiscardsTheHostsInputAndFillsExtraChannelsUpTo16WithTheRightChannel)
{
    processor.prepareToPlay(48000.0, 256);
    loadKey(testKey);

    // Nothing plays yet: whatever the host left in the buffer must not reach its output.
    const auto silent = processBlock(20, 256, {}, 0.75f);
    for (int c = 0; c < 20; ++c)
        EXPECT_EQ(firstFrameAbove(silent, c, 0.0f), -1) << "channel " << c;

    // This one note sounds through both cases below. Later blocks may have another channel count,
    // and the player simply goes on.
    processBlock(2, 256, {{midiBytes(0x90, testKey, 100), 0}});
    for (const int channels : {3, 20})
    {
        SCOPED_TRACE(channels);
        const auto buffer = processBlock(channels, 256, {}, 0.75f);
        // Makes sure the right channel is sounding, as comparing silence with silence would prove
        // nothing.
        ASSERT_GT(firstFrameAbove(buffer, 1, 0.1f), -1);
        // With 3 channels only channel 2 is compared. With 20, channels 2 to 15 must equal the
        // right channel, and 16 to 19 must be silent despite the prefill.
        for (int c = 2; c < std::min(channels, 16); ++c)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ(buffer.getSample(c, i), buffer.getSample(1, i)) << "channel " << c << " frame " << i;
        for (int c = 16; c < channels; ++c)
            EXPECT_EQ(firstFrameAbove(buffer, c, 0.0f), -1) << "channel " << c;
    }
}

TEST_F(PluginProcessorAudioPath, HandlesEmptyBlocksAndBlocksLargerThanPrepared)
{
    processor.prepareToPlay(44100.0, 64);
    loadKey(testKey);
    // The note-on comes in a block without frames and is not sent again, so sound in the next
    // block shows that the event was kept. That block has 4096 frames, 64 times the prepared
    // maximum.
    processBlock(2, 0, {{midiBytes(0x90, testKey, 100), 0}});
    const auto large = processBlock(2, 4096);
    EXPECT_GT(firstFrameAbove(large, 0, 0.1f), -1);
}

// A faulty host may place an event far past its block. It must take effect within that block, as
// one placed before the block does: the engine keeps its commands in order, so an event due hours
// ahead would hold back every note-off and note-on after it.
TEST_F(PluginProcessorAudioPath, AnEventPastItsBlockHoldsBackNoLaterNote)
{
    constexpr int blockFrames = 256;
    constexpr int held = testKey;
    constexpr int hostile = testKey + 1;
    constexpr int later = testKey + 2;
    processor.prepareToPlay(48000.0, blockFrames);
    for (const int key : {held, hostile, later})
        loadKey(key);
    // Ten blocks of 256 frames outlast the 5 ms stop fade twice over.
    auto playBlocks = [this](int blocks)
    {
        for (int b = 0; b < blocks; ++b)
            processBlock(2, blockFrames);
    };
    // Valid positions end at 255, so blockFrames is the first one past the block. INT_MAX is the
    // extreme, where adding anything to the position as an int would overflow.
    for (const int offset : {blockFrames, 1'000'000, INT_MAX})
    {
        SCOPED_TRACE(offset);
        processBlock(2, blockFrames, {{midiBytes(0x90, held, 100), 0}});
        const auto hostileBlock = processBlock(2, blockFrames, {{midiBytes(0x90, hostile, 100), offset}});
        // The late note adds its step on the block's last frame.
        EXPECT_NEAR(hostileBlock.getSample(0, blockFrames - 2), hostileBlock.getSample(0, 0), 1.0e-6f);
        // The held note already gives a flat level, so a jump between the last two frames can only
        // be the second note starting on frame 255.
        EXPECT_GT(hostileBlock.getSample(0, blockFrames - 1) - hostileBlock.getSample(0, blockFrames - 2), 0.1f);

        processBlock(2, blockFrames, {{midiBytes(0x80, held, 0), 0}});
        playBlocks(10);
        EXPECT_FALSE(keyIsPlaying(held)) << "the held note ignored its note-off";

        processBlock(2, blockFrames, {{midiBytes(0x90, later, 100), 10}});
        EXPECT_TRUE(keyIsPlaying(later)) << "a new note stayed silent";

        // Both remaining notes are released together, so the next offset starts with all three
        // keys silent.
        processBlock(2, blockFrames, {{midiBytes(0x80, hostile, 0), 0}, {midiBytes(0x80, later, 0), 0}});
        playBlocks(10);
        EXPECT_FALSE(keyIsPlaying(hostile));
        EXPECT_FALSE(keyIsPlaying(later));
        EXPECT_EQ(firstFrameAbove(processBlock(2, blockFrames), 0, 0.0f), -1);
    }
}

// Counts latency changes the processor reports to its host.
struct LatencyListener : juce::AudioProcessorListener
{
    int latencyChanges = 0;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // The host callback also reports other kinds of change, so only those flagged as a latency
        // change are counted.
        if (details.latencyChanged)
            ++latencyChanges;
    }
};

TEST_F(PluginProcessorAudioPath, ReportsTheOutputResamplersLatencyAndTellsTheHostOnlyOfChanges)
{
    LatencyListener listener;
    processor.addListener(&listener);

    processor.prepareToPlay(48000.0, 512);
    // 48 kHz is the engine's own rate and needs no resampling. The latency stays at the 0 it had
    // before, so the listener hears nothing.
    EXPECT_EQ(processor.getLatencySamples(), 0);
    EXPECT_EQ(listener.latencyChanges, 0);

    processor.prepareToPlay(44100.0, 512);
    const auto latency = processor.getLatencySamples();
    EXPECT_GT(latency, 0);
    EXPECT_EQ(latency, static_cast<int>(processor.getMixer().getLatencySamples()));
    EXPECT_EQ(listener.latencyChanges, 1);

    processor.prepareToPlay(44100.0, 512);
    EXPECT_EQ(listener.latencyChanges, 1);

    // Going back to 48 kHz drops the latency to 0, which is the second change. The negative block
    // size must not upset this.
    processor.prepareToPlay(48000.0, -5);
    EXPECT_EQ(processor.getLatencySamples(), 0);
    EXPECT_EQ(listener.latencyChanges, 2);
    // The listener is a local while the processor belongs to the fixture and lives longer, so it
    // has to be removed before the test returns.
    processor.removeListener(&listener);
}

// Counts every change the processor announces to its host.
struct ChangeListener : juce::AudioProcessorListener
{
    int changes = 0;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override { ++changes; }
};

TEST_F(PluginProcessorAudioPath, ReportsTheRoomsReverbTailAndAnnouncesEachChange)
{
    ChangeListener listener;
    processor.addListener(&listener);
    auto& room = processor.getRoomModel();
    struct Case
    {
        float size;
        float rt60;
        double seconds; // 5 ms stop fade + pre-delay 20 V/S + 12 ms + responses 1.6 x RT60
    };
    // For a cube V/S is a sixth of its side: 12 m gives 2, so 20 * 2 + 12 = 52 ms, and 3 m gives
    // 0.5, so 22 ms. RT60 2.0 adds 1.6 * 2.0 = 3.2 s. With RT60 0 there is no reverb, and only the
    // stop fade of 5 ms remains.
    for (const Case& c : {Case{12.0f, 2.0f, 0.005 + 0.052 + 3.2}, Case{12.0f, 0.5f, 0.005 + 0.052 + 0.8},
                          Case{3.0f, 0.5f, 0.005 + 0.022 + 0.8}, Case{3.0f, 0.0f, 0.005}})
    {
        const int before = listener.changes;
        room.getWidth().set(c.size);
        room.getHeight().set(c.size);
        room.getDepth().set(c.size);
        room.getRt60().set(c.rt60);
        EXPECT_NEAR(processor.getTailLengthSeconds(), c.seconds, 1.0e-4) << c.size << " m, RT60 " << c.rt60 << " s";
        // One case may set several values and each may be announced, so the test asks for at least
        // one announcement and not for an exact number.
        EXPECT_GT(listener.changes, before) << c.size << " m, RT60 " << c.rt60 << " s";
    }
    const int before = listener.changes;
    room.getRt60().set(0.0f);
    EXPECT_EQ(listener.changes, before) << "no change, no announcement";
    processor.removeListener(&listener);
}

TEST_F(PluginProcessorAudioPath, TheReportedTailCoversTheReverbAfterTheLastNoteOff)
{
    constexpr int blockFrames = 512;
    auto& room = processor.getRoomModel();
    room.getWidth().set(12.0f);
    room.getHeight().set(12.0f);
    room.getDepth().set(12.0f);
    room.getRt60().set(0.4f);
    // The room's values reach the engine with the first block; preparing again then builds the
    // reverb for them at once, as a host's next activation would.
    processor.prepareToPlay(48000.0, blockFrames);
    processBlock(2, blockFrames);
    processor.prepareToPlay(48000.0, blockFrames);

    // A player that sounds only through its send: a burst of noise into the reverb.
    std::vector<float> noise(4800);
    // A fixed seed gives the same noise on every run. The top 24 bits of the state, divided by
    // 2^23 and less 1, give samples from -1 up to just below 1.
    std::uint32_t state = 1;
    for (float& sample : noise)
    {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
    const AudioClip burst({noise}, 48000.0);
    // The direct path plays zeros, so everything heard comes through the send and the reverb.
    const auto silent = makeConstantClip(48000, 0.0f);
    auto& player = processor.getMixer().getEngine().getPlayer(testKey);
    ASSERT_TRUE(player.setBinauralClip(silent.get()));
    ASSERT_TRUE(player.setDryClip(&burst));
    ASSERT_TRUE(player.setSendLevel(1.0f));

    std::vector<float> heard;
    for (int b = 0; b < 200; ++b)
    {
        std::vector<std::pair<juce::MidiMessage, int>> events;
        if (b == 0)
            events.emplace_back(midiBytes(0x90, testKey, 100), 0);
        // Block 9 starts at frame 4608, so the offset is 4800 - 4608 = 192. The note-off falls on
        // frame 4800, where the burst ends, and the tail is measured from there.
        if (b == 9)
            events.emplace_back(midiBytes(0x80, testKey, 0), 4800 - 9 * blockFrames);
        const auto buffer = processBlock(2, blockFrames, events);
        for (int c = 0; c < 2; ++c)
            heard.insert(heard.end(), buffer.getReadPointer(c), buffer.getReadPointer(c) + blockFrames);
    }
    auto peakOver = [&](double fromSeconds, double toSeconds)
    {
        float peak = 0.0f;
        // Times count from the note-off at frame 4800, so fromSeconds must not go below -0.1, or
        // the index would turn negative before the cast. Each block stores 512 left samples and
        // then 512 right ones, so twice a frame number lands in that frame's block, and a window's
        // edges hold to within one block.
        const auto from = static_cast<std::size_t>(2 * (4800 + std::llround(fromSeconds * 48000.0)));
        const auto to =
            std::min(heard.size(), static_cast<std::size_t>(2 * (4800 + std::llround(toSeconds * 48000.0))));
        for (std::size_t i = from; i < to; ++i)
            peak = std::max(peak, std::fabs(heard[i]));
        return peak;
    };
    const double tail = processor.getTailLengthSeconds();
    ASSERT_NEAR(tail, 0.005 + 0.052 + 0.64, 1.0e-4);
    const float loudest = peakOver(-0.1, tail);
    // The limits below are relative to this peak, so the reverb must first be shown to sound at
    // all.
    ASSERT_GT(loudest, 1.0e-3f);
    // After the tail nothing is left of the reverb, while late in the tail it still sounds (about
    // -90 dB at 80 %, -107 dB at 90 %): the length is neither short nor padded.
    EXPECT_LT(peakOver(tail, tail + 0.3), 1.0e-8f * loudest);
    // The window is centred on 80 % of the tail. The factor 1.0e-5 is -100 dB, about 10 dB under
    // the level expected there, while the limit after the tail is -160 dB.
    EXPECT_GT(peakOver(0.75 * tail, 0.85 * tail), 1.0e-5f * loudest);
}

TEST_F(PluginProcessorAudioPath, OffersOneStereoOutputNamedOutputAndNoInput)
{
    EXPECT_EQ(processor.getBusCount(true), 0);
    ASSERT_EQ(processor.getBusCount(false), 1);
    const auto* output = processor.getBus(false, 0);
    EXPECT_EQ(output->getName(), "Output");
    EXPECT_TRUE(output->isEnabled());
    EXPECT_EQ(output->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ(processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ(processor.getTotalNumOutputChannels(), 2);
}

TEST_F(PluginProcessorAudioPath, AcceptsOnlyAStereoMainOutput)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        const char* name;
        juce::Array<Set> inputs;
        juce::Array<Set> outputs;
        bool accepted;
    };
    // Only the output decides: an input bus changes nothing, whether the output is stereo or
    // absent.
    const Case cases[] = {
        {"stereo", {}, {Set::stereo()}, true},
        {"stereo with an input the host insists on", {Set::mono()}, {Set::stereo()}, true},
        {"mono", {}, {Set::mono()}, false},
        {"5.1", {}, {Set::create5point1()}, false},
        {"disabled output", {}, {Set::disabled()}, false},
        {"no output bus", {Set::stereo()}, {}, false},
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ(processor.isBusesLayoutSupported(layout), c.accepted) << c.name;
    }
    // The framework asks the same question when a host tries to change the layout.
    EXPECT_FALSE(processor.setChannelLayoutOfBus(false, 0, Set::mono()));
    // The refused change must leave the current layout as it was, with two channels.
    EXPECT_EQ(processor.getTotalNumOutputChannels(), 2);
}

TEST_F(PluginProcessorAudioPath, GivesTheHostsSimpleQueriesTheirFixedAnswers)
{
    EXPECT_EQ(processor.getName(), "Orvela");
    EXPECT_TRUE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_TRUE(processor.hasEditor());
    EXPECT_FALSE(processor.supportsDoublePrecisionProcessing());
    EXPECT_TRUE(processor.getParameters().isEmpty());
    EXPECT_EQ(processor.getNumPrograms(), 1);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    // There is a single program, so index 3 is out of range and the current program must stay 0.
    processor.setCurrentProgram(3);
    processor.changeProgramName(0, "renamed");
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.getProgramName(0), "");
}

} // namespace
