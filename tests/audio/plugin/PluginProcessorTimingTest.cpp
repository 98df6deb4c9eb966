#include "PluginProcessorTestSupport.h"

#include "audio/plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Notes as a host sends them, timestamped inside blocks of every size a host may use, at the
// common rates: each must sound exactly the reported latency after its timestamp, plus the
// acoustic delay of its path, and the output must not depend on how the host cut its blocks.
namespace
{
using qv::orvela::PluginProcessor;
using qv::orvela::core::AudioClip;
using qv::orvela::test::midiBytes;
using qv::orvela::test::ProcessorEnvironment;

constexpr int key = 60;
// A click 1.8 m to the listener's left, as the renderer places it: the left ear hears it 251
// engine frames after the note starts, the right ear 285 frames after and quieter.
constexpr std::size_t leftArrival = 251;
constexpr std::size_t rightArrival = 285;
constexpr float leftLevel = 0.8f;
constexpr float rightLevel = 0.4f;

std::unique_ptr<AudioClip> makeClickOnTheLeft()
{
    std::vector<std::vector<float>> ears(2, std::vector<float>(4800, 0.0f));
    ears[0][leftArrival] = leftLevel;
    ears[1][rightArrival] = rightLevel;
    return std::make_unique<AudioClip>(std::move(ears), 48000.0);
}

struct BlockPattern
{
    const char* name;
    std::vector<int> sizes;
    int preparedMaximum;
};

const std::vector<BlockPattern> patterns{
    {"1", {1}, 1},          {"64", {64}, 64},       {"100", {100}, 100},
    {"256", {256}, 256},    {"480", {480}, 480},    {"512", {512}, 512},
    {"1024", {1024}, 1024}, {"4096", {4096}, 4096}, {"varying", {1, 37, 441, 1024, 100, 4096, 17, 256, 999, 64}, 4096},
};

// Timestamps in host frames, from the first frame on; each note is released 1500 frames later,
// and its 5 ms fade has ended before the next one starts.
const std::vector<int> noteTimes{0, 2000, 5999, 10007, 15360, 20001};
constexpr int releaseAfter = 1500;

struct Ears
{
    std::vector<float> left, right;
};

// Plays the notes through processBlock in blocks of the pattern, as a host does.
Ears playNotes(PluginProcessor& processor, const BlockPattern& pattern, int totalFrames)
{
    Ears ears;
    for (std::size_t b = 0; static_cast<int>(ears.left.size()) < totalFrames; ++b)
    {
        const int blockStart = static_cast<int>(ears.left.size());
        const int frames = std::min(pattern.sizes[b % pattern.sizes.size()], totalFrames - blockStart);
        juce::MidiBuffer midi;
        for (const int time : noteTimes)
        {
            if (time >= blockStart && time < blockStart + frames)
                midi.addEvent(midiBytes(0x90, key, 100), time - blockStart);
            if (time + releaseAfter >= blockStart && time + releaseAfter < blockStart + frames)
                midi.addEvent(midiBytes(0x80, key, 0), time + releaseAfter - blockStart);
        }
        juce::AudioBuffer<float> buffer(2, frames);
        buffer.clear();
        processor.processBlock(buffer, midi);
        ears.left.insert(ears.left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + frames);
        ears.right.insert(ears.right.end(), buffer.getReadPointer(1), buffer.getReadPointer(1) + frames);
    }
    return ears;
}

// The frame of the largest magnitude within 40 frames of around.
std::size_t peakNear(const std::vector<float>& samples, double around)
{
    const auto from = static_cast<std::size_t>(std::max(0.0, around - 40.0));
    const std::size_t to = std::min(samples.size(), static_cast<std::size_t>(around + 40.0));
    std::size_t peak = from;
    for (std::size_t i = from; i < to; ++i)
        if (std::fabs(samples[i]) > std::fabs(samples[peak]))
            peak = i;
    return peak;
}

class PluginProcessorTiming : public ::testing::TestWithParam<double>
{
protected:
    ProcessorEnvironment environment;
    std::unique_ptr<AudioClip> click = makeClickOnTheLeft();
    PluginProcessor processor;
};

TEST_P(PluginProcessorTiming, EveryNoteSoundsTheReportedLatencyAfterItsTimestampAtEveryBlockSize)
{
    const double hostRate = GetParam();
    const double hostFramesPerEngineFrame = hostRate / 48000.0;
    const int totalFrames = static_cast<int>(hostRate * 0.5);
    Ears reference;
    for (const BlockPattern& pattern : patterns)
    {
        SCOPED_TRACE(std::string(pattern.name) + "-frame blocks at " + std::to_string(hostRate) + " Hz");
        processor.prepareToPlay(hostRate, pattern.preparedMaximum);
        ASSERT_TRUE(processor.getMixer().playerForKey(key)->setBinauralClip(click.get()));
        const auto latency = static_cast<double>(processor.getLatencySamples());
        EXPECT_EQ(latency == 0.0, hostRate == 48000.0) << "latency " << latency;
        const Ears ears = playNotes(processor, pattern, totalFrames);

        for (const int time : noteTimes)
        {
            // At 48 kHz to the frame. At other rates the click's own path delay falls between
            // host frames, and the engine places a note on its 48 kHz grid: its largest sample is
            // the host frame nearest to where it is due, within half an engine frame.
            const double leftDue = time + latency + leftArrival * hostFramesPerEngineFrame;
            const double rightDue = time + latency + rightArrival * hostFramesPerEngineFrame;
            const double tolerance = hostRate == 48000.0 ? 0.0 : 0.5 + 0.5 * hostFramesPerEngineFrame;
            const std::size_t leftPeak = peakNear(ears.left, leftDue);
            const std::size_t rightPeak = peakNear(ears.right, rightDue);
            EXPECT_LE(std::fabs(static_cast<double>(leftPeak) - leftDue), tolerance) << "note at " << time;
            EXPECT_LE(std::fabs(static_cast<double>(rightPeak) - rightDue), tolerance) << "note at " << time;
            // The left ear first and louder.
            EXPECT_LT(leftPeak, rightPeak) << "note at " << time;
            EXPECT_GT(std::fabs(ears.left[leftPeak]), 1.5f * std::fabs(ears.right[rightPeak])) << "note at " << time;
        }

        // However the host cut its blocks, it hears the same thing.
        if (reference.left.empty())
        {
            reference = ears;
            continue;
        }
        float worst = 0.0f;
        for (std::size_t i = 0; i < ears.left.size(); ++i)
            worst = std::max(
                {worst, std::fabs(ears.left[i] - reference.left[i]), std::fabs(ears.right[i] - reference.right[i])});
        EXPECT_LE(worst, 1.0e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(HostRates, PluginProcessorTiming, ::testing::Values(44100.0, 48000.0, 96000.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)); });

} // namespace
