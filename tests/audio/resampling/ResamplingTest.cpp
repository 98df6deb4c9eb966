/*
 * Tests sample rate conversion at three levels: the streaming Resampler, the OutputResampler that
 * turns 48 kHz engine audio into the host's rate, and the whole-sound functions resampleChannel
 * and resampleClip. The OutputResampler tests push engine sub-blocks of up to 256 frames, read
 * getFill and then pull host frames. Pulling adds to the host buffer, so helpers and tests clear
 * it first where they read the samples. Delay is measured from the peak of an impulse, and level
 * from the RMS of a tone.
 */
#include "audio/resampling/ClipResampling.h"
#include "audio/resampling/OutputResampler.h"
#include "audio/resampling/Resampler.h"
#include "core/model/InvalidSampleRateException.h"
#include "core/model/OutOfRangeException.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <set>
#include <vector>

namespace
{
using qv::dsp::BufferView;
using qv::orvela::audio::OutputResampler;
using qv::orvela::audio::resampleChannel;
using qv::orvela::audio::resampleClip;
using qv::orvela::audio::Resampler;
using qv::orvela::core::AudioClip;
using qv::orvela::core::InvalidSampleRateException;
using qv::orvela::core::OutOfRangeException;
using qv::testing::AllocationCounter;

// Short name for the tone formulas below, in double precision so that long tones keep their phase.
constexpr double pi = std::numbers::pi;

// The view only points into the two vectors, so they must outlive it and must not be resized
// meanwhile. The frame count comes from left, so right must be at least as long. Callers lower
// numFrames afterwards to use part of the buffers.
BufferView stereoView(std::vector<float>& left, std::vector<float>& right)
{
    BufferView view;
    view.channels[0] = left.data();
    view.channels[1] = right.data();
    view.numChannels = 2;
    view.numFrames = left.size();
    return view;
}

// Pushes the signal through an output resampler in 256-frame sub-blocks and pulls everything
// the host would receive, left channel only.
std::vector<float> convertStream(OutputResampler& resampler, const std::function<float(std::size_t)>& signal,
                                 std::size_t engineFrames)
{
    std::vector<float> result;
    std::vector<float> left(256), right(256), hostLeft(4096), hostRight(4096);
    // Whole sub-blocks are pushed, so engineFrames is rounded up to a multiple of 256: 48000
    // becomes 188 blocks, or 48128 frames.
    for (std::size_t start = 0; start < engineFrames; start += 256)
    {
        for (std::size_t i = 0; i < 256; ++i)
            left[i] = right[i] = signal(start + i);
        EXPECT_TRUE(resampler.push(stereoView(left, right)));
        // pull adds to what the buffer holds, so without this the previous block would be heard
        // again. The right channel is never read and needs no clearing.
        std::fill(hostLeft.begin(), hostLeft.end(), 0.0f);
        BufferView host = stereoView(hostLeft, hostRight);
        // Asking for exactly what waits empties the resampler each round, so the result has no
        // gaps. The fill must stay within the 4096 frames of the host buffers; 256 engine frames
        // give about 512 at 96 kHz.
        host.numFrames = resampler.getFill();
        resampler.pull(host);
        result.insert(result.end(), hostLeft.begin(), hostLeft.begin() + static_cast<long>(host.numFrames));
    }
    return result;
}

// Peak position with sub-sample precision (parabola through the largest sample and its neighbours).
double peakPosition(const std::vector<float>& samples)
{
    // The largest sample must have a neighbour on both sides, as the parabola reads one sample
    // before and one after it. Of equal peaks, the first is taken.
    std::size_t peak = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > std::fabs(samples[peak]))
            peak = i;
    // With neighbours 0.5 and 0.7 around a peak of 1.0, the offset is 0.5 * -0.2 / -0.8 = 0.125,
    // towards the larger neighbour. Three equal samples would give 0/0.
    const double a = samples[peak - 1], b = samples[peak], c = samples[peak + 1];
    return static_cast<double>(peak) + 0.5 * (a - c) / (a - 2.0 * b + c);
}

// Covers samples from up to but not including to, so to must be greater than from. The sum is kept
// in double, so that small errors do not pile up over tens of thousands of samples.
double rms(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(Resampler, RejectsBadRatesBlockSizesAndBuffersWithTheirMessages)
{
    // Runs the call and compares the exception's text exactly. A call that returns normally is
    // reported as a failure too.
    auto expectMessage = [](auto&& call, const char* message)
    {
        try
        {
            call();
            ADD_FAILURE() << "expected: " << message;
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), message);
        }
    };
    EXPECT_THROW(Resampler::create(48000, 0, 256), InvalidSampleRateException);
    expectMessage([] { Resampler::create(-1, 48000, 256); }, "Resampler sample rates must be positive");
    EXPECT_THROW(Resampler::create(48000, 44100, 0), OutOfRangeException);
    expectMessage([] { Resampler::create(48000, 44100, 0); }, "Resampler block size must not be zero");

    auto resampler = Resampler::create(48000, 44100, 256);
    // The input holds one frame more than the configured 256, while the output has the full
    // capacity, so the first check below can fail on the input size alone.
    std::vector<float> in(257, 0.0f), out(resampler->getMaxOutputFrames());
    expectMessage([&] { resampler->process(in.data(), 257, out.data(), out.size()); },
                  "Resampler input block exceeds the configured block size");
    // The capacity is held against getMaxOutputFrames(), not against what this one block would
    // produce, so one frame less is already refused.
    expectMessage([&] { resampler->process(in.data(), 256, out.data(), out.size() - 1); },
                  "Resampler output buffer is smaller than getMaxOutputFrames()");
    EXPECT_EQ(resampler->process(in.data(), 0, nullptr, 0), 0u) << "no frames, no capacity check";
}

TEST(Resampler, PassesEqualRatesThroughUntouchedWithoutDelay)
{
    auto resampler = Resampler::create(48000, 48000, 4);
    EXPECT_EQ(resampler->getInputLatency(), 0u);
    EXPECT_EQ(resampler->getMaxOutputFrames(), 4u);
    // The output is filled with 9 beforehand, so a frame that was counted but not written would
    // differ from the input.
    std::vector<float> in{0.1f, -0.2f, 0.3f}, out(4, 9.0f);
    ASSERT_EQ(resampler->process(in.data(), 3, out.data(), out.size()), 3u);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 3), in);
}

TEST(Resampler, GivesTheSameStreamWhateverTheInputBlocksAre)
{
    std::vector<float> signal(6000);
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float>(std::sin(0.05 * i) + 0.3 * std::cos(0.31 * i));

    for (double outRate : {44100.0, 96000.0, 22050.0})
    {
        // Each run starts with a new resampler, so no filter history passes from one block pattern
        // to the next.
        auto convert = [&](const std::vector<std::size_t>& pattern)
        {
            auto resampler = Resampler::create(48000, outRate, 256);
            std::vector<float> out(resampler->getMaxOutputFrames()), result;
            std::size_t done = 0;
            for (std::size_t k = 0; done < signal.size(); ++k)
            {
                // Every size in a pattern must lie between 1 and 256: more is rejected by process,
                // and a pattern of zeros would never finish.
                const std::size_t frames = std::min(pattern[k % pattern.size()], signal.size() - done);
                const std::size_t produced = resampler->process(signal.data() + done, frames, out.data(), out.size());
                // Only the frames just produced are taken, because the rest of out may still hold
                // samples of an earlier block.
                result.insert(result.end(), out.begin(), out.begin() + static_cast<long>(produced));
                done += frames;
            }
            return result;
        };
        const auto steady = convert({256});
        const auto ragged = convert({1, 7, 256, 100, 3, 255, 64});
        // The comparison is exact: block borders may not change even the last bit of a sample.
        EXPECT_EQ(steady, ragged) << outRate << " Hz";
    }
}

TEST(Resampler, SaysExactlyHowManyInputFramesTheNextOutputsNeed)
{
    std::vector<float> piece(256, 0.25f), out(1024);
    for (double outRate : {44100.0, 48000.0, 96000.0, 22050.0, 44099.5})
    {
        auto resampler = Resampler::create(48000, outRate, 256);
        std::size_t fed = 0;
        for (const std::size_t outputs : {1u, 5u, 200u, 1u, 37u, 441u, 2u})
        {
            // Whatever the converter's phase after the last input, the answer k is exact:
            // k frames give all the outputs asked for, k - 1 frames one fewer.
            auto produce = [&](Resampler copy, std::size_t frames)
            {
                std::size_t produced = 0;
                for (std::size_t done = 0; done < frames;)
                {
                    // k can be larger than the configured block size, so the trial feeds pieces of
                    // at most 256 frames.
                    const std::size_t n = std::min<std::size_t>(256, frames - done);
                    produced += copy.process(piece.data(), n, out.data(), out.size());
                    done += n;
                }
                return produced;
            };
            const std::size_t k = resampler->inputFramesFor(outputs);
            EXPECT_GE(produce(*resampler, k), outputs) << outRate << " Hz after " << fed << " frames";
            // With k at 0 there is no smaller count to try, and k - 1 would wrap around to a huge
            // unsigned number.
            if (k > 0)
            {
                EXPECT_LT(produce(*resampler, k - 1), outputs) << outRate << " Hz after " << fed << " frames";
            }
            EXPECT_EQ(resampler->inputFramesFor(0), 0u);
            // Moves the original on by an uneven step, to ask again at another phase. The steps
            // start 2, 20, 105 and stay between 1 and 250, so one process call can take them.
            const std::size_t step = 1 + (fed * 7 + outputs) % 250;
            resampler->process(piece.data(), step, out.data(), out.size());
            fed += step;
        }
    }
}

struct HostRateCase
{
    double hostRate;
};

// GoogleTest finds this function by the argument's type and uses it to show the rate in failure
// messages.
void PrintTo(const HostRateCase& c, std::ostream* out)
{
    *out << c.hostRate << " Hz";
}

// Has no members of its own; it only gives the tests below their host rate through GetParam.
class OutputResamplerAtHostRate : public ::testing::TestWithParam<HostRateCase>
{
};

TEST_P(OutputResamplerAtHostRate, MeasuredImpulseDelayEqualsTheReportedLatency)
{
    OutputResampler resampler;
    resampler.prepare(GetParam().hostRate, 1024);
    ASSERT_GT(resampler.getLatency(), 0u);
    // The impulse is engine frame 0, so the position of its peak in the output is the delay
    // itself, in host frames.
    const auto output = convertStream(
        resampler, [](std::size_t i) { return i == 0 ? 1.0f : 0.0f; }, 256 * 8);
    // The latency is a whole number of frames, so the true delay may lie up to half a frame away.
    // The extra 0.05 leaves room for the error of the parabola.
    EXPECT_NEAR(peakPosition(output), static_cast<double>(resampler.getLatency()), 0.5 + 0.05);
}

TEST_P(OutputResamplerAtHostRate, DeliversASteadyFrameCountForEverySubBlock)
{
    OutputResampler resampler;
    resampler.prepare(GetParam().hostRate, 1024);
    // At 44.1 kHz a sub-block is worth 235.2 host frames, so each push must give 235 or 236. At 96
    // kHz it is exactly 512, and floor and ceil allow nothing else.
    const double perBlock = 256.0 * GetParam().hostRate / 48000.0;
    std::vector<float> left(256, 0.0f), right(256, 0.0f), host(1024), hostRight(1024);
    for (int block = 0; block < 200; ++block)
    {
        const std::size_t before = resampler.getFill();
        ASSERT_TRUE(resampler.push(stereoView(left, right)));
        const double produced = static_cast<double>(resampler.getFill() - before);
        ASSERT_GE(produced, std::floor(perBlock)) << "block " << block;
        ASSERT_LE(produced, std::ceil(perBlock)) << "block " << block;
        BufferView hostView = stereoView(host, hostRight);
        // Pulling all that waits lets the next push start from an empty fill, so 200 blocks never
        // run out of room.
        hostView.numFrames = resampler.getFill();
        resampler.pull(hostView);
    }
}

TEST_P(OutputResamplerAtHostRate, KeepsThePassBandFlatAndRejectsWhatWouldAlias)
{
    const double hostRate = GetParam().hostRate;
    // The lower of the two rates limits what can pass: 22050 Hz for a 44.1 kHz host, but 24000 Hz
    // for a 96 kHz host, where the engine's own rate is the limit.
    const double lowerNyquist = std::min(hostRate, 48000.0) / 2.0;
    auto toneLevel = [&](double frequency)
    {
        // A new resampler for each tone keeps the tail of the last one out of the measurement.
        OutputResampler resampler;
        resampler.prepare(hostRate, 2048);
        const auto out = convertStream(
            resampler, [&](std::size_t i) { return static_cast<float>(std::sin(2.0 * pi * frequency * i / 48000.0)); },
            48000);
        // The first quarter is left out because it holds the delay and the filter's start. A
        // sine's RMS is its amplitude divided by the square root of 2, so the factor brings a full
        // tone back to 1.0.
        return rms(out, out.size() / 4, out.size()) * std::sqrt(2.0);
    };
    EXPECT_NEAR(toneLevel(1000.0), 1.0, 0.001);
    EXPECT_NEAR(toneLevel(0.83 * lowerNyquist), 1.0, 0.001);
    // Only a slower host can alias here. At 44.1 kHz the tone is 23050 Hz, which the engine can
    // still carry, and unfiltered it would come back at 21050 Hz. For a faster host the tone would
    // lie above the engine's own 24000 Hz.
    if (hostRate < 48000.0)
    {
        EXPECT_LT(toneLevel(lowerNyquist + 1000.0), 1e-5) << "a tone above the host's Nyquist must not alias";
    }
}

INSTANTIATE_TEST_SUITE_P(HostRates, OutputResamplerAtHostRate,
                         ::testing::Values(HostRateCase{44100.0}, HostRateCase{96000.0}, HostRateCase{88200.0},
                                           HostRateCase{22050.0}, HostRateCase{44099.5}),
                         [](const auto& info) { return std::to_string(static_cast<long>(info.param.hostRate * 10)); });

TEST(OutputResampler, AtTheEngineRateIsAnExactCopyWithoutLatency)
{
    // A host rate of zero or below falls back to the engine rate, so all three cases must act
    // alike.
    for (double rate : {48000.0, 0.0, -5.0})
    {
        OutputResampler resampler;
        resampler.prepare(rate, 512);
        EXPECT_EQ(resampler.getLatency(), 0u);
        EXPECT_EQ(resampler.toEngineFrames(1000), 1000u) << "host rate " << rate << " counts as 48000";
        const auto out = convertStream(
            resampler, [](std::size_t i) { return std::sin(0.01f * static_cast<float>(i)); }, 512);
        // Two sub-blocks of 256 go in and 512 frames come out. Adding a sample to a cleared buffer
        // leaves it unchanged, which is why the loop can ask for exact equality.
        ASSERT_EQ(out.size(), 512u);
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], std::sin(0.01f * static_cast<float>(i)));
    }
}

TEST(OutputResampler, ConvertsHostFramesAndCountsTheFramesAhead)
{
    OutputResampler resampler;
    resampler.prepare(44100.0, 1024);
    EXPECT_EQ(resampler.toEngineFrames(0), 0u);
    // 441 host frames at 44.1 kHz last 10 ms, which is 480 engine frames.
    EXPECT_EQ(resampler.toEngineFrames(441), 480u);

    std::vector<float> left(256, 0.5f), right(256, -0.5f);
    ASSERT_TRUE(resampler.push(stereoView(left, right)));
    // Nothing has been pulled yet, so the whole sub-block counts as ahead of the host.
    EXPECT_EQ(resampler.engineFramesAhead(), 256u);

    // Four host channels: left on the first, right on all the others; a host block longer than
    // what waits gets only the waiting frames and keeps the rest as it was.
    std::vector<std::vector<float>> host(4, std::vector<float>(400, 0.25f));
    BufferView view;
    for (std::size_t c = 0; c < 4; ++c)
        view.channels[c] = host[c].data();
    view.numChannels = 4;
    view.numFrames = 400;
    // 256 engine frames give about 235 frames at 44.1 kHz, so the host block of 400 asks for more
    // than there is.
    const std::size_t waiting = resampler.getFill();
    ASSERT_LT(waiting, 400u);
    resampler.pull(view);
    EXPECT_EQ(resampler.getFill(), 0u);
    // The buffer held 0.25 and the left signal is 0.5, so 0.75 shows that pull adds instead of
    // overwriting. The last waiting frame is checked because the filter has settled on the
    // constant by then.
    EXPECT_FLOAT_EQ(host[0][waiting - 1], 0.75f);
    for (std::size_t c = 1; c < 4; ++c)
        EXPECT_FLOAT_EQ(host[c][waiting - 1], -0.25f);
    // The first frame past the waiting ones keeps its 0.25.
    EXPECT_EQ(host[0][waiting], 0.25f);
}

// The engine's side of the clock, as AudioEngine drives it: every host block renders exactly
// engineFramesNeeded frames in sub-blocks, and an event at a host frame is put on the engine
// frame that toEngineFrames gives from the block's start, counted from engineFramesAhead.
class OutputResamplerClock : public ::testing::TestWithParam<double>
{
};

TEST_P(OutputResamplerClock, EveryEventFindsItsFrameOpenAndSoundsExactlyTheLatencyLater)
{
    const double hostRate = GetParam();
    OutputResampler resampler;
    resampler.prepare(hostRate, 2048);
    const auto latency = static_cast<double>(resampler.getLatency());
    // heard collects every host frame in order, so an index into it is a host frame number since
    // the start.
    std::vector<float> block(256), host(2048), hostRight(2048), heard;
    std::int64_t rendered = 0;       // engine frames pushed
    std::set<std::int64_t> impulses; // engine frames of the events' impulses
    std::vector<std::size_t> events; // host frames of the events
    std::size_t nextEvent = 0;
    std::uint64_t seed = 7;
    for (int b = 0; b < 600; ++b)
    {
        // A fixed start value and unsigned arithmetic that wraps at 64 bits give the same block
        // sizes on each run.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // Mostly short blocks, some long ones: every phase of the two clocks comes up.
        const std::size_t frames = 1 + (seed >> 33) % (b % 3 == 0 ? 1500 : 90);
        // Every third block has 1 to 1500 frames and the others 1 to 90, all below the 2048 given
        // to prepare. The event's position always falls inside the block.
        const std::size_t blockStart = heard.size();
        const std::size_t position = (seed >> 20) % frames;
        if (blockStart + position >= nextEvent)
        {
            // This must be worked out before the pushes below, which move both counters. With 1000
            // frames rendered and 3 of them ahead, the host block starts at engine frame 997.
            const std::int64_t blockFrame = rendered - resampler.engineFramesAhead();
            const std::int64_t frame = blockFrame + static_cast<std::int64_t>(resampler.toEngineFrames(position));
            // Frames below rendered have already been pushed, so an impulse placed there would
            // never sound.
            ASSERT_GE(frame, rendered) << "an event's frame was already rendered at " << hostRate << " Hz";
            impulses.insert(frame);
            events.push_back(blockStart + position);
            // The next event comes at least 300 host frames later, so the 16-frame window used
            // below does not catch the peak of a neighbouring event.
            nextEvent = blockStart + position + 300;
        }
        // The need is asked for once, before the first push, and then counted down: 600 frames go
        // in as 256, 256 and 88. It may be zero when enough is already waiting.
        for (std::size_t needed = resampler.engineFramesNeeded(frames); needed > 0;)
        {
            const std::size_t n = std::min<std::size_t>(needed, 256);
            for (std::size_t i = 0; i < n; ++i)
                block[i] = impulses.count(rendered + static_cast<std::int64_t>(i)) != 0 ? 1.0f : 0.0f;
            // Both channels point at the same samples, since only the left one is listened to. The
            // vector keeps its 256 frames, so the view's count is cut to n.
            BufferView sub = stereoView(block, block);
            sub.numFrames = n;
            ASSERT_TRUE(resampler.push(sub));
            rendered += static_cast<std::int64_t>(n);
            needed -= n;
        }
        ASSERT_GE(resampler.getFill(), frames) << "the frames needed must fill the host block";
        // Cleared so that the left channel holds this block alone after pull has added to it.
        std::fill(host.begin(), host.end(), 0.0f);
        BufferView view = stereoView(host, hostRight);
        view.numFrames = frames;
        resampler.pull(view);
        heard.insert(heard.end(), host.begin(), host.begin() + static_cast<long>(frames));
    }

    // Each impulse is heard the latency after its event's host frame, to within half an engine
    // frame (the engine's grid, in host frames).
    const double halfEngineFrame = 0.5 * hostRate / 48000.0;
    // Makes sure that the loop below has enough events to judge; with an empty list it would pass
    // without checking anything.
    ASSERT_GT(events.size(), 50u);
    for (const std::size_t hostFrame : events)
    {
        const std::size_t from = hostFrame + static_cast<std::size_t>(latency) - 8;
        if (from + 16 > heard.size())
            continue; // too close to the end to be heard yet
        const std::vector<float> around(heard.begin() + static_cast<long>(from),
                                        heard.begin() + static_cast<long>(from + 16));
        // peakPosition counts from the start of the window, so from is added to get back to host
        // frames.
        const double heardAt = static_cast<double>(from) + peakPosition(around);
        EXPECT_LE(std::fabs(heardAt - (static_cast<double>(hostFrame) + latency)), halfEngineFrame + 0.05)
            << "event at host frame " << hostFrame << " at " << hostRate << " Hz";
    }
}

// 48000 is included here, unlike in the suite above, whose impulse test demands a latency greater
// than zero.
INSTANTIATE_TEST_SUITE_P(HostRates, OutputResamplerClock,
                         ::testing::Values(44100.0, 48000.0, 96000.0, 88200.0, 22050.0, 192000.0, 44099.5),
                         [](const auto& info) { return std::to_string(static_cast<long>(info.param * 10)); });

TEST(OutputResampler, RefusesAPushWhenTheHostStopsPulling)
{
    OutputResampler resampler;
    resampler.prepare(96000.0, 512);
    std::vector<float> left(256, 0.0f), right(256, 0.0f);
    int accepted = 0;
    // Nothing is pulled, so the pushes must be refused at some point. The limit of 100 ends the
    // loop if they never are.
    while (accepted < 100 && resampler.push(stereoView(left, right)))
        ++accepted;
    ASSERT_LT(accepted, 100) << "the FIFO must not grow without bound";
    EXPECT_GE(resampler.getFill(), 512u) << "a refused push still leaves a full host block waiting";

    std::vector<float> host(512), hostRight(512);
    BufferView view = stereoView(host, hostRight);
    // Takes one host block of 512 frames, which is what a push of 256 engine frames needs at 96
    // kHz.
    resampler.pull(view);
    EXPECT_TRUE(resampler.push(stereoView(left, right))) << "pulling makes room again";
}

TEST(OutputResampler, PushAndPullAllocateNothing)
{
    OutputResampler resampler;
    resampler.prepare(44100.0, 512);
    std::vector<float> left(256, 0.1f), right(256, 0.2f), host(512), hostRight(512);
    // Created after prepare and the buffers, which may allocate, so that the loop is what gets
    // measured.
    const AllocationCounter allocations;
    for (int block = 0; block < 50; ++block)
    {
        ASSERT_TRUE(resampler.push(stereoView(left, right)));
        BufferView view = stereoView(host, hostRight);
        // A push gives 235.2 frames on average, so pulling 235 never runs short and leaves only
        // about 10 frames waiting after 50 blocks.
        view.numFrames = 235;
        resampler.pull(view);
    }
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(ResampleChannel, ProducesExactlyTheScaledLength)
{
    struct Case
    {
        std::size_t inputFrames;
        double fromRate;
        double toRate;
        std::size_t expected;
    };
    // The length is the input length times the ratio of the rates, rounded to the nearest whole
    // frame with halves going up: 3 frames give 1.5 and so 2, 1 frame gives 0.5 and so 1, and
    // 12345 frames give 13436.7 and so 13437.
    for (const Case& c :
         {Case{44100, 44100.0, 48000.0, 48000}, Case{3, 96000.0, 48000.0, 2}, Case{1, 96000.0, 48000.0, 1},
          Case{48000, 48000.0, 96000.0, 96000}, Case{12345, 44100.0, 48000.0, 13437}, Case{0, 44100.0, 48000.0, 0}})
    {
        const std::vector<float> input(c.inputFrames, 0.25f);
        EXPECT_EQ(resampleChannel(input, c.fromRate, c.toRate).size(), c.expected)
            << c.inputFrames << " frames from " << c.fromRate << " to " << c.toRate;
    }
    const std::vector<float> input{0.1f, 0.2f, -0.3f};
    // Equal rates must return the samples bit for bit, while a zero rate is an error even for
    // valid input.
    EXPECT_EQ(resampleChannel(input, 48000.0, 48000.0), input);
    EXPECT_TRUE(resampleChannel({}, 48000.0, 48000.0).empty());
    EXPECT_THROW(resampleChannel(input, 0.0, 48000.0), InvalidSampleRateException);
}

TEST(ResampleChannel, KeepsTimingAndWaveformWithALinearPhaseFilter)
{
    // A 1 kHz sine at 44.1 kHz must come out as the same sine sampled at 48 kHz, in phase.
    std::vector<float> sine(44100);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<float>(std::sin(2.0 * pi * 1000.0 * i / 44100.0));
    const auto converted = resampleChannel(sine, 44100.0, 48000.0);
    double worst = 0.0;
    // The first and last 2000 of the 48000 frames are left out, because near the ends the filter
    // also reaches past the sound.
    for (std::size_t n = 2000; n < 46000; ++n)
        worst = std::max(worst, std::fabs(converted[n] - std::sin(2.0 * pi * 1000.0 * n / 48000.0)));
    EXPECT_LT(worst, 1e-4);

    // An impulse at frame 2000 of 96 kHz lands on frame 1000 of 48 kHz with a symmetric response.
    std::vector<float> impulse(4000, 0.0f);
    impulse[2000] = 1.0f;
    const auto response = resampleChannel(impulse, 96000.0, 48000.0);
    ASSERT_EQ(response.size(), 2000u);
    // Frame 2000 at 96 kHz and frame 1000 at 48 kHz are the same moment, so the filter's delay
    // must already be taken out of the result.
    EXPECT_NEAR(peakPosition(response), 1000.0, 0.01);
    // Compares pairs at equal distance from the peak, from 999 and 1001 out to 961 and 1039. Equal
    // halves are what a linear-phase filter gives.
    for (std::size_t k = 1; k < 40; ++k)
        EXPECT_NEAR(response[1000 - k], response[1000 + k], 1e-4) << "lag " << k;
}

TEST(ResampleClip, ConvertsEveryChannelToTheSameLength)
{
    std::vector<float> left(9600, 0.5f), right(9600, -0.5f);
    const AudioClip clip({left, right}, 96000.0);
    const AudioClip converted = resampleClip(clip, 48000.0);
    EXPECT_EQ(converted.getSampleRate(), 48000.0);
    ASSERT_EQ(converted.getNumChannels(), 2u);
    EXPECT_EQ(converted.getChannel(0).size(), 4800u);
    EXPECT_EQ(converted.getChannel(1).size(), 4800u);
    // Frame 2400 is the middle of the sound, far from the ends where the filter would blur the
    // constant. The negative value also shows that the channels kept their order.
    EXPECT_NEAR(converted.getChannel(1)[2400], -0.5f, 1e-4f);

    // At the clip's own rate the samples must come back exactly as they were.
    EXPECT_EQ(resampleClip(clip, 96000.0).getChannel(0), left);
    EXPECT_THROW(resampleClip(clip, 0.0), InvalidSampleRateException);
}

} // namespace
