/*
 * Destroys a processor while its render queue is busy with a very long job, and checks that this
 * returns within five seconds and that the job's completion callback has not run.
 */
#include "PluginProcessorTestSupport.h"

#include "audio/plugin/PluginProcessor.h"
#include "core/model/Gesture.h"
#include "core/rendering/RenderJob.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace
{
using qv::orvela::PluginProcessor;
using qv::orvela::core::AudioClip;
using qv::orvela::core::RenderJob;
using qv::orvela::core::RenderPosition;
using qv::orvela::test::ProcessorEnvironment;
using qv::orvela::test::pumpMessagesUntil;

// A render that would run for a long time: a minute of noise circling the listener with every
// reflection order switched on.
RenderJob makeLongJob(const qv::orvela::core::Gesture* owner)
{
    constexpr std::size_t frames = 48000 * 60;
    // The fixed seed repeats the same noise from run to run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    std::vector<float> samples(frames);
    for (auto& sample : samples)
        sample = noise(random);

    RenderJob job;
    job.owner = owner;
    job.dryClip = std::make_shared<const AudioClip>(std::vector<std::vector<float>>{std::move(samples)}, 48000.0);
    // One position per 256 frames: 2,880,000 / 256 = 11,250 with no remainder. The first value
    // climbs by 1 from -180 to 179, then wraps, giving 31.25 turns.
    for (std::size_t block = 0; block < frames / 256; ++block)
        job.positions.push_back(RenderPosition{static_cast<float>(block % 360) - 180.0f, 10.0f, 2.0f});
    job.roomWidthMetres = 10.0f;
    job.roomHeightMetres = 4.0f;
    job.roomDepthMetres = 8.0f;
    job.absorption = 0.2f;
    job.options.thirdOrder = true;
    job.options.fourthOrder = true;
    job.key = 60;
    return job;
}

TEST(PluginProcessorLifecycle, DestructionDuringARenderStopsTheWorkerWithinItsTimeOut)
{
    ProcessorEnvironment environment;
    auto processor = std::make_unique<PluginProcessor>();
    bool completed = false;
    const qv::orvela::core::Gesture owner("Long", 60);
    processor->getRenderQueue().enqueue(makeLongJob(&owner),
                                        [&completed](std::optional<AudioClip>) { completed = true; });

    auto& queue = processor->getRenderQueue();
    // Progress above zero shows that rendering has begun; without this wait the reset could meet a
    // job that is still queued.
    ASSERT_TRUE(pumpMessagesUntil([&queue] { return queue.getRunningProgress().get() > 0.0f; }, 20000));
    ASSERT_LT(queue.getRunningProgress().get(), 0.5f) << "the render must still have far to go";

    const auto start = std::chrono::steady_clock::now();
    // queue refers into the processor, so it must not be used from here on.
    processor.reset();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::milliseconds(5000));
    // The callback ignores its argument, so being called with an empty result would fail this
    // check too.
    EXPECT_FALSE(completed);
}

} // namespace
