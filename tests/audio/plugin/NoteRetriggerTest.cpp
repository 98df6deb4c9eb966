#include "PluginProcessorTestSupport.h"
#include "support/AllocationCounter.h"

#include "audio/plugin/PluginProcessor.h"
#include "core/model/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

// Keys played again while their sound still rings, through the whole processor as a host drives
// it: the old note must fade out, never stop dead, whatever the host's block size.
namespace
{
using qv::orvela::PluginProcessor;
using qv::orvela::core::AudioClip;
using qv::orvela::test::midiBytes;
using qv::orvela::test::ProcessorEnvironment;

constexpr int key = 60;

/** A 440 Hz sine at amplitude 0.5 that rises over its first 2 ms (as a sound file's own fade-in
    would), so that the only steps in the output are the ones the player makes. */
std::vector<float> softSine(std::size_t frames)
{
    constexpr double attackFrames = 96.0;
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i);
        const double attack = t < attackFrames ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attackFrames) : 1.0;
        samples[i] = static_cast<float>(0.5 * attack * std::sin(2.0 * std::numbers::pi * 440.0 * t / 48000.0));
    }
    return samples;
}

/** The largest second difference |x[n+1] - 2x[n] + x[n-1]|: a step of any size shows up here
    at its full height, while a 440 Hz tone at 0.5 reaches only about 0.0017. */
double largestSecondDifference(const std::vector<float>& x)
{
    double largest = 0.0;
    for (std::size_t n = 1; n + 1 < x.size(); ++n)
        largest = std::max(largest, std::abs(static_cast<double>(x[n + 1]) - 2.0 * x[n] + x[n - 1]));
    return largest;
}

struct NoteEvent
{
    int frame;
    bool on;
};

struct Case
{
    std::string name;
    std::vector<NoteEvent> events;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    // One held note, pressed again in the sub-block that begins near the top of its wave.
    all.push_back({"re-press", {{0, true}, {11364, true}, {20000, false}}});
    // Twenty 5 ms notes, each released on the frame the next one starts.
    Case rapid{"twenty 5 ms notes", {}};
    for (int n = 0; n < 20; ++n)
    {
        rapid.events.push_back({3000 + 240 * n, true});
        rapid.events.push_back({3000 + 240 * (n + 1), false});
    }
    all.push_back(rapid);
    // Presses closer together than a fade, never released until the end.
    Case overlapping{"presses 2.3 ms apart", {}};
    for (int n = 0; n < 12; ++n)
        overlapping.events.push_back({3000 + 111 * n, true});
    overlapping.events.push_back({8000, false});
    all.push_back(overlapping);
    return all;
}

class NoteRetrigger : public ::testing::TestWithParam<int>
{
protected:
    NoteRetrigger() { EXPECT_TRUE(processor.getMixer().playerForKey(key)->setBinauralClip(&clip)); }

    // Plays the events through host blocks of the given size and returns the left channel.
    std::vector<float> play(const std::vector<NoteEvent>& events, int blockFrames, std::size_t& allocations)
    {
        processor.prepareToPlay(48000.0, blockFrames);
        std::vector<float> out;
        juce::AudioBuffer<float> buffer(2, blockFrames);
        allocations = 0;
        for (int start = 0; start < 24000; start += blockFrames)
        {
            juce::MidiBuffer midi;
            for (const NoteEvent& event : events)
                if (event.frame >= start && event.frame < start + blockFrames)
                    midi.addEvent(midiBytes(event.on ? 0x90 : 0x80, key, event.on ? 100 : 0), event.frame - start);
            const qv::testing::AllocationCounter counter;
            processor.processBlock(buffer, midi);
            allocations += counter.count();
            out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + blockFrames);
        }
        return out;
    }

    ProcessorEnvironment environment;
    PluginProcessor processor;
    const AudioClip clip{{softSine(48000)}, 48000.0};
};

TEST_P(NoteRetrigger, OldNotesFadeOutWithoutAStepLargerThanTheSoundsOwn)
{
    const int blockFrames = GetParam();
    const double own = largestSecondDifference(clip.getChannel(0));
    for (const Case& c : cases())
    {
        std::size_t allocations = 0;
        const std::vector<float> out = play(c.events, blockFrames, allocations);
        const auto loudest =
            std::max_element(out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        ASSERT_GT(std::abs(*loudest), 0.3f) << c.name << ": the notes did not sound";
        // Overlapping notes of one tone can add up, and a fade's corner adds a little: four
        // times the sound's own second difference leaves room for that and for nothing else.
        EXPECT_LT(largestSecondDifference(out), 4.0 * own) << c.name << ", " << blockFrames << "-frame blocks";
        EXPECT_EQ(allocations, 0u) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(HostBlocks, NoteRetrigger, ::testing::Values(64, 256, 512));

} // namespace
