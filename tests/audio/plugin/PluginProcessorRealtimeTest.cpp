#include "PluginProcessorTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/MutexLockWatch.h"

#include "audio/plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
using qv::orvela::PluginProcessor;
using qv::orvela::core::AudioClip;
using qv::orvela::test::makeConstantClip;
using qv::orvela::test::midiBytes;
using qv::orvela::test::ProcessorEnvironment;
using qv::testing::AllocationCounter;
using qv::testing::LockCounter;

// Host blocks of the sizes DAWs hand over, each with its MIDI, built before the counting starts
// so that only the processor's own work is counted.
struct HostBlocks
{
    std::vector<juce::AudioBuffer<float>> buffers;
    std::vector<juce::MidiBuffer> midi;

    explicit HostBlocks(int count)
    {
        const int sizes[] = {441, 1, 37, 256, 512, 1024, 13};
        for (int b = 0; b < count; ++b)
        {
            const int frames = sizes[b % 7];
            buffers.emplace_back(b % 5 == 0 ? 3 : 2, frames);
            juce::MidiBuffer events;
            const int position = frames / 2;
            const int key = 40 + b % 8;
            events.addEvent(midiBytes(0x90 | (b % 16), key, 100), position);
            events.addEvent(midiBytes(0x90, key + 4, 0), 0);
            events.addEvent(midiBytes(0x80 | (b % 3), key + 2, 0), frames - 1);
            events.addEvent(juce::MidiMessage::controllerEvent(1, 7, b % 128), position);
            midi.push_back(std::move(events));
        }
    }
};

TEST(PluginProcessorRealtime, CountersSeeAllocationsAndLocksOfThisThread)
{
    AllocationCounter allocations;
    LockCounter locks;
    std::mutex mutex;
    {
        const std::lock_guard<std::mutex> guard(mutex);
        auto value = std::make_unique<int>(1);
        EXPECT_EQ(*value, 1);
    }
    EXPECT_GE(allocations.count(), 1u);
    EXPECT_GE(locks.count(), 1u);
}

TEST(PluginProcessorRealtime, ProcessBlockNeitherAllocatesNorLocksWhileNotesStartAndStop)
{
    ProcessorEnvironment environment;
    PluginProcessor processor;
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (int key = 40; key < 54; ++key)
    {
        clips.push_back(makeConstantClip(48000, 0.1f));
        ASSERT_TRUE(processor.getMixer().playerForKey(key)->setBinauralClip(clips.back().get()));
    }

    for (const double rate : {48000.0, 44100.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        processor.prepareToPlay(rate, 1024);
        HostBlocks blocks(300);
        float peak = 0.0f;

        AllocationCounter allocations;
        LockCounter locks;
        for (std::size_t b = 0; b < blocks.buffers.size(); ++b)
        {
            processor.processBlock(blocks.buffers[b], blocks.midi[b]);
            peak = std::max(peak, blocks.buffers[b].getMagnitude(0, 0, blocks.buffers[b].getNumSamples()));
        }
        EXPECT_EQ(allocations.count(), 0u);
        EXPECT_EQ(locks.count(), 0u);
        // The blocks really played notes, so the counts cover the playing path.
        EXPECT_GT(peak, 0.05f);
    }
}

// A host block packed with notes on every key fills the command ring into the engine long before
// its MIDI is handled. Starts may then be refused, but a note that starts must stop at its
// note-off, and the flood may leave nothing sounding. Every key plays the same flat clip, so at
// each frame the output can be no louder than one clip level per note between its note-on and
// the end of its 5 ms release fade.
TEST(PluginProcessorRealtime, AFloodOfNotesInOneHostBlockLeavesNoNoteSoundingAfterItsNoteOff)
{
    ProcessorEnvironment environment;
    PluginProcessor processor;
    constexpr float level = 0.001f;
    constexpr int blockFrames = 8192;
    constexpr int fadeFrames = 240;
    const auto clip = makeConstantClip(4 * 48000, level);
    auto& engine = processor.getMixer().getEngine();
    for (int key = 0; key < 128; ++key)
        ASSERT_TRUE(processor.getMixer().playerForKey(key)->setBinauralClip(clip.get()));
    processor.prepareToPlay(48000.0, blockFrames);
    juce::AudioBuffer<float> buffer(2, blockFrames);
    juce::MidiBuffer noMidi;
    processor.processBlock(buffer, noMidi); // takes the clips

    // 5000 pairs, one starting on every frame; 37 steps through all 128 keys before it repeats one,
    // and each note ends before its key's next note-on.
    juce::MidiBuffer flood;
    std::vector<int> notesAllowed(blockFrames, 0);
    for (int i = 0; i < 5000; ++i)
    {
        const int key = (i * 37) % 128;
        const int on = i;
        const int off = on + 1 + (i * 13) % 120;
        flood.addEvent(midiBytes(0x90, key, 100), on);
        flood.addEvent(midiBytes(0x80, key, 0), off);
        for (int frame = on; frame < off + fadeFrames; ++frame)
            ++notesAllowed[static_cast<std::size_t>(frame)];
    }

    buffer.clear();
    {
        AllocationCounter allocations;
        LockCounter locks;
        processor.processBlock(buffer, flood);
        EXPECT_EQ(allocations.count(), 0u);
        EXPECT_EQ(locks.count(), 0u);
    }
    float peak = 0.0f;
    for (int frame = 0; frame < blockFrames; ++frame)
    {
        const float allowed = static_cast<float>(notesAllowed[static_cast<std::size_t>(frame)]) * level + 1.0e-5f;
        ASSERT_LE(std::abs(buffer.getSample(0, frame)), allowed) << "frame " << frame;
        peak = std::max(peak, std::abs(buffer.getSample(0, frame)));
    }
    EXPECT_GT(peak, 10.0f * level) << "the flood must really have played notes";

    for (int block = 0; block < 3; ++block)
    {
        buffer.clear();
        processor.processBlock(buffer, noMidi);
        EXPECT_EQ(buffer.getMagnitude(0, blockFrames), 0.0f) << "block " << block << " after the flood";
    }
    for (std::size_t key = 0; key < 128; ++key)
        EXPECT_FALSE(engine.getPlayer(key).isPlaying()) << "key " << key;
}

} // namespace
