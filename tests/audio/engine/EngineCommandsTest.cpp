#include "audio/engine/CommandScheduler.h"
#include "audio/engine/EngineCommandQueue.h"
#include "audio/players/ReleasedClipRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using qv::orvela::audio::CommandScheduler;
using qv::orvela::audio::EngineCommand;
using qv::orvela::audio::EngineCommandCode;
using qv::orvela::audio::EngineCommandQueue;
using qv::orvela::audio::ReleasedClipRing;
using qv::orvela::core::AudioClip;

EngineCommand numbered(std::uint64_t n, std::uint64_t dueFrame = 0)
{
    return EngineCommand::make(EngineCommandCode::SetGain, n, 0.0f, dueFrame);
}

TEST(EngineCommandQueue, FullRingRefusesTheNewCommandAndKeepsTheQueuedOnesInOrder)
{
    EngineCommandQueue queue;
    for (std::uint64_t i = 0; i < EngineCommandQueue::capacity; ++i)
        ASSERT_TRUE(queue.post(numbered(i)));
    EXPECT_FALSE(queue.post(numbered(9999)));

    EngineCommand out;
    for (std::uint64_t i = 0; i < EngineCommandQueue::capacity; ++i)
    {
        ASSERT_TRUE(queue.pop(out));
        EXPECT_EQ(out.playerIndex, i);
    }
    EXPECT_FALSE(queue.pop(out));
    EXPECT_TRUE(queue.post(numbered(7))) << "a drained ring takes commands again";
}

TEST(EngineCommandQueue, CarriesEveryFieldAndTheClipPointerUnchanged)
{
    EngineCommandQueue queue;
    const AudioClip clip({{0.5f}}, 48000.0);
    EngineCommand sent = EngineCommand::make(EngineCommandCode::SetBinauralClip, 129, 0.25f, 77);
    sent.setClip(&clip);
    ASSERT_TRUE(queue.post(sent));

    EngineCommand got;
    ASSERT_TRUE(queue.pop(got));
    EXPECT_EQ(got.code, 19u);
    EXPECT_EQ(got.value, 0.25f);
    EXPECT_EQ(got.playerIndex, 129u);
    EXPECT_EQ(got.dueFrame, 77u);
    EXPECT_EQ(got.clip(), &clip);
}

// The message thread and the audio thread (host notes) post at the same time while the audio
// thread drains: nothing accepted may be lost or duplicated, and each producer keeps its order.
TEST(EngineCommandQueue, TwoProducersAndOneConsumerLoseNothingAndKeepEachProducersOrder)
{
    EngineCommandQueue queue;
    constexpr std::uint64_t perProducer = 200000;
    std::vector<std::uint64_t> accepted(2, 0);
    std::atomic<int> finished{0};
    auto produce = [&](std::uint64_t producer)
    {
        for (std::uint64_t i = 0; i < perProducer; ++i)
            if (queue.post(EngineCommand::make(EngineCommandCode::Play, producer, 0.0f, i)))
                ++accepted[producer];
        finished.fetch_add(1);
    };
    std::thread first(produce, 0);
    std::thread second(produce, 1);

    std::vector<std::uint64_t> received(2, 0);
    std::vector<std::int64_t> last(2, -1);
    bool ordered = true;
    auto consumeAvailable = [&]
    {
        EngineCommand out;
        while (queue.pop(out))
        {
            ordered = ordered && static_cast<std::int64_t>(out.dueFrame) > last[out.playerIndex];
            last[out.playerIndex] = static_cast<std::int64_t>(out.dueFrame);
            ++received[out.playerIndex];
        }
    };
    while (finished.load() < 2)
        consumeAvailable();
    first.join();
    second.join();
    consumeAvailable();

    EXPECT_TRUE(ordered);
    EXPECT_EQ(received[0], accepted[0]);
    EXPECT_EQ(received[1], accepted[1]);
}

TEST(ReleasedClipRing, HoldsTwoHundredFiftySixPointersInOrderAndRefusesMore)
{
    ReleasedClipRing ring;
    std::vector<AudioClip> clips;
    clips.reserve(ReleasedClipRing::capacity + 1);
    for (std::size_t i = 0; i <= ReleasedClipRing::capacity; ++i)
        clips.emplace_back(std::vector<std::vector<float>>{{0.0f}}, 48000.0);

    for (std::size_t i = 0; i < ReleasedClipRing::capacity; ++i)
        ASSERT_TRUE(ring.push(&clips[i]));
    EXPECT_FALSE(ring.push(&clips.back()));

    const AudioClip* out = nullptr;
    for (std::size_t i = 0; i < ReleasedClipRing::capacity; ++i)
    {
        ASSERT_TRUE(ring.pop(out));
        EXPECT_EQ(out, &clips[i]);
    }
    EXPECT_FALSE(ring.pop(out));
}

class CommandSchedulerTest : public ::testing::Test
{
protected:
    EngineCommandQueue queue;
    CommandScheduler scheduler{queue};

    // Releases the due commands of one 256-frame sub-block and advances past it.
    std::vector<EngineCommand> renderSubBlock()
    {
        std::vector<EngineCommand> due;
        while (auto command = scheduler.popDue(256))
            due.push_back(*command);
        scheduler.advance(256);
        return due;
    }
};

TEST_F(CommandSchedulerTest, ReleasesAStartInTheSubBlockOfItsFrameAndHoldsLaterCommandsBehindIt)
{
    ASSERT_TRUE(queue.post(EngineCommand::make(EngineCommandCode::StartAt, 3, 0.0f, 600)));
    ASSERT_TRUE(queue.post(EngineCommand::make(EngineCommandCode::SetGain, 3, 0.5f)));
    scheduler.drain(0);

    EXPECT_TRUE(renderSubBlock().empty());
    EXPECT_TRUE(renderSubBlock().empty()) << "the gain change may not overtake the start";
    const auto third = renderSubBlock();
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0].code, 10u);
    EXPECT_EQ(third[0].dueFrame, 88u);
    EXPECT_EQ(third[1].code, 17u);
    EXPECT_EQ(third[1].dueFrame, 0u);
}

TEST_F(CommandSchedulerTest, KeepsItsTimingAcrossDrainsAndCountsFromTheFramesBufferedAhead)
{
    ASSERT_TRUE(queue.post(EngineCommand::make(EngineCommandCode::StartAt, 0, 0.0f, 600)));
    scheduler.drain(0);
    EXPECT_TRUE(renderSubBlock().empty());
    scheduler.drain(0); // next host block: the 256 rendered frames are subtracted
    EXPECT_TRUE(renderSubBlock().empty());
    auto due = renderSubBlock();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].dueFrame, 88u);

    // 100 frames are already rendered and waiting: frame 150 of the host block is frame 50 of
    // the next sub-block, and a frame that was already rendered plays at once.
    ASSERT_TRUE(queue.post(EngineCommand::make(EngineCommandCode::StartAt, 1, 0.0f, 150)));
    ASSERT_TRUE(queue.post(EngineCommand::make(EngineCommandCode::StopAt, 1, 0.0f, 40)));
    scheduler.drain(100);
    due = renderSubBlock();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].dueFrame, 50u);
    EXPECT_EQ(due[1].dueFrame, 0u);
}

TEST_F(CommandSchedulerTest, AFullSchedulerLeavesTheRestInTheRingUntilALaterDrain)
{
    // 1024 commands held far in the future fill the scheduler; more wait in the ring.
    for (std::uint64_t i = 0; i < CommandScheduler::capacity; ++i)
        ASSERT_TRUE(queue.post(numbered(i, 256)));
    scheduler.drain(0);
    for (std::uint64_t i = 0; i < 5; ++i)
        ASSERT_TRUE(queue.post(numbered(CommandScheduler::capacity + i)));
    scheduler.drain(0);
    EXPECT_EQ(scheduler.getPendingCount(), CommandScheduler::capacity);

    EXPECT_TRUE(renderSubBlock().empty());
    const auto released = renderSubBlock();
    ASSERT_EQ(released.size(), CommandScheduler::capacity);
    scheduler.drain(0);
    const auto rest = renderSubBlock();
    ASSERT_EQ(rest.size(), 5u);
    for (std::size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(rest[i].playerIndex, CommandScheduler::capacity + i);
}

} // namespace
