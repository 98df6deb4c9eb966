/*
 * Tests the path of a command from the posting threads to the sub-block in which it takes effect,
 * and the ring that carries clip pointers. Producers post into a bounded queue that refuses most
 * commands when full but keeps those that silence something in latches beside the ring. The
 * scheduler drains that queue, holds commands until their frame falls inside the current
 * sub-block, and hands them out with the frame rewritten as an offset into it. A caller must
 * therefore drain, pop what is due, and then advance, in that order. Two tests run real producer
 * threads against a consumer.
 */
#include "audio/engine/CommandScheduler.h"
#include "audio/engine/EngineCommandQueue.h"
#include "audio/players/ReleasedClipRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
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

// Carries n in the player index as a sequence number, so a test can tell which command came out.
// The code is SetGain because it silences nothing and is simply refused by a full ring.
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
    // Exactly one ringful came out, so the refused 9999 was not stored anywhere.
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
    // The literal pins the numeric value of SetBinauralClip, so renumbering the enum fails here.
    EXPECT_EQ(got.code, 19u);
    EXPECT_EQ(got.value, 0.25f);
    EXPECT_EQ(got.playerIndex, 129u);
    EXPECT_EQ(got.dueFrame, 77u);
    // Compares addresses: the queue must hand back the pointer to this very clip, not to a copy.
    EXPECT_EQ(got.clip(), &clip);
}

// The message thread and the audio thread (host notes) post at the same time while the audio
// thread drains: nothing accepted may be lost or duplicated, and each producer keeps its order.
TEST(EngineCommandQueue, TwoProducersAndOneConsumerLoseNothingAndKeepEachProducersOrder)
{
    EngineCommandQueue queue;
    constexpr std::uint64_t perProducer = 200000;
    // Each producer writes only its own element, and the test reads them after both joins, so
    // plain integers suffice.
    std::vector<std::uint64_t> accepted(2, 0);
    std::atomic<int> finished{0};
    auto produce = [&](std::uint64_t producer)
    {
        // The loop index travels as the due frame and serves as a sequence number. A refused post
        // is not retried, so the consumer may see gaps, such as 5 followed by 9, but never a step
        // backwards.
        for (std::uint64_t i = 0; i < perProducer; ++i)
            if (queue.post(EngineCommand::make(EngineCommandCode::Play, producer, 0.0f, i)))
                ++accepted[producer];
        finished.fetch_add(1);
    };
    std::thread first(produce, 0);
    std::thread second(produce, 1);

    std::vector<std::uint64_t> received(2, 0);
    // Starts at -1 so that the first number, 0, counts as an increase; this is why the comparison
    // below is signed.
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
    // A producer may post its last commands after the consumer last found the ring empty and
    // before the loop sees both finished. This pass, after the joins, collects them; without it
    // the counts could differ.
    consumeAvailable();

    EXPECT_TRUE(ordered);
    EXPECT_EQ(received[0], accepted[0]);
    EXPECT_EQ(received[1], accepted[1]);
}

// Builds a command for the silencer tests. With the default null clip, a SetBinauralClip or
// SetDryClip is a clear and counts as a silencer; with a clip it is an ordinary command that a
// full ring refuses.
EngineCommand command(EngineCommandCode code, std::uint64_t player, std::uint64_t dueFrame = 0,
                      const AudioClip* clip = nullptr, float value = 0.0f)
{
    EngineCommand made = EngineCommand::make(code, player, value, dueFrame);
    made.setClip(clip);
    return made;
}

// Posts until the first refusal, so it also tops up a ring that already holds something. It ends
// because a gain change is refused once the ring is full.
void fill(EngineCommandQueue& queue)
{
    for (std::uint64_t i = 0; queue.post(numbered(i)); ++i)
    {
    }
}

std::vector<EngineCommand> popAll(EngineCommandQueue& queue)
{
    std::vector<EngineCommand> commands;
    EngineCommand out;
    while (queue.pop(out))
        commands.push_back(out);
    return commands;
}

// A flood of notes fills the ring: starts are refused, but whatever silences a player or the
// output is kept and comes out after everything posted before it. Each player keeps the earliest
// of its stops, its clip clears and the mute; the latches come out in the order of their frames.
TEST(EngineCommandQueue, AFullRingKeepsEverySilencerAndHandsItOverAfterTheCommandsPostedBeforeIt)
{
    EngineCommandQueue queue;
    const AudioClip clip({{0.5f}}, 48000.0);
    ASSERT_TRUE(queue.post(command(EngineCommandCode::StartAt, 3, 10)));
    fill(queue);

    // None of these three silences anything: a start, a clip being set rather than cleared, and an
    // unmute with value 0. With no free slot they are refused.
    EXPECT_FALSE(queue.post(command(EngineCommandCode::StartAt, 6, 20)));
    EXPECT_FALSE(queue.post(command(EngineCommandCode::SetBinauralClip, 6, 0, &clip)));
    EXPECT_FALSE(queue.post(command(EngineCommandCode::SetOutputMute, 0, 0, nullptr, 0.0f)));
    // Eight posts collapse into five latches. Player 3's stops at 50, 70 and 40 become one at 40;
    // player 4's immediate Stop wins over its stop at frame 5; player 5 keeps one clear for each
    // kind of clip; the mute is the fifth.
    for (const EngineCommand& silencer :
         {command(EngineCommandCode::StopAt, 3, 50), command(EngineCommandCode::StopAt, 3, 70),
          command(EngineCommandCode::StopAt, 3, 40), command(EngineCommandCode::Stop, 4),
          command(EngineCommandCode::StopAt, 4, 5), command(EngineCommandCode::SetBinauralClip, 5),
          command(EngineCommandCode::SetDryClip, 5), command(EngineCommandCode::SetOutputMute, 0, 0, nullptr, 1.0f)})
        EXPECT_TRUE(queue.post(silencer)) << "code " << silencer.code;

    const auto commands = popAll(queue);
    EXPECT_TRUE(queue.isEmpty());
    ASSERT_EQ(commands.size(), EngineCommandQueue::capacity + 5);
    EXPECT_EQ(commands[0].code, static_cast<std::uint32_t>(EngineCommandCode::StartAt));
    // The start took the first slot, so the filler numbered 0 sits at index 1, and every later one
    // is also shifted by one.
    for (std::size_t i = 1; i < EngineCommandQueue::capacity; ++i)
        ASSERT_EQ(commands[i].playerIndex, i - 1);
    struct Expected
    {
        EngineCommandCode code;
        std::uint64_t player;
        std::uint64_t dueFrame;
    };
    // Four latches have frame 0 and come first; the stop at frame 40 is therefore last, although
    // player 3's stop was the first silencer posted.
    const std::vector<Expected> latched{{EngineCommandCode::Stop, 4, 0},
                                        {EngineCommandCode::SetBinauralClip, 5, 0},
                                        {EngineCommandCode::SetDryClip, 5, 0},
                                        {EngineCommandCode::SetOutputMute, 0, 0},
                                        {EngineCommandCode::StopAt, 3, 40}};
    for (std::size_t i = 0; i < latched.size(); ++i)
    {
        const EngineCommand& got = commands[EngineCommandQueue::capacity + i];
        EXPECT_EQ(got.code, static_cast<std::uint32_t>(latched[i].code)) << i;
        EXPECT_EQ(got.playerIndex, latched[i].player) << i;
        EXPECT_EQ(got.dueFrame, latched[i].dueFrame) << i;
        EXPECT_EQ(got.payload, 0u) << i;
    }
    EXPECT_EQ(commands.back().code, static_cast<std::uint32_t>(EngineCommandCode::StopAt));
    EXPECT_EQ(commands[EngineCommandQueue::capacity + 3].value, 1.0f);
}

// Nothing may start between a kept stop and the stops gathered into it, or the start would sound
// on after its own note-off: until the consumer takes a latch, what would undo it is refused for
// its player, even with room in the ring again, and the player's further silencers join it so that
// they keep their order. Everything else goes on as usual.
TEST(EngineCommandQueue, WhileASilencerWaitsWhatWouldUndoItIsRefusedForItsPlayerOnly)
{
    EngineCommandQueue queue;
    const AudioClip clip({{0.5f}}, 48000.0);
    fill(queue);
    ASSERT_TRUE(queue.post(command(EngineCommandCode::StopAt, 3, 30)));
    ASSERT_TRUE(queue.post(command(EngineCommandCode::SetOutputMute, 0, 0, nullptr, 1.0f)));
    EngineCommand out;
    // Frees twenty slots while both latches still wait behind the rest of the ring, so the
    // refusals below cannot come from a lack of room.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(queue.pop(out));

    const std::vector<EngineCommand> undoing{command(EngineCommandCode::StartAt, 3),
                                             command(EngineCommandCode::Play, 3),
                                             command(EngineCommandCode::TogglePlay, 3),
                                             command(EngineCommandCode::SetBinauralClip, 3, 0, &clip),
                                             command(EngineCommandCode::SetDryClip, 3, 0, &clip),
                                             command(EngineCommandCode::SetOutputMute, 0, 0, nullptr, 0.0f)};
    for (const EngineCommand& refused : undoing)
        EXPECT_FALSE(queue.post(refused)) << "code " << refused.code;
    for (const EngineCommand& accepted :
         {command(EngineCommandCode::SetGain, 3, 0, nullptr, 0.5f), command(EngineCommandCode::StopAt, 3, 40),
          command(EngineCommandCode::StopAt, 3, 20), command(EngineCommandCode::SetBinauralClip, 3),
          command(EngineCommandCode::StartAt, 4), command(EngineCommandCode::SetBinauralClip, 4, 0, &clip)})
        EXPECT_TRUE(queue.post(accepted)) << "code " << accepted.code;

    const auto rest = popAll(queue);
    const std::size_t leftInRing = EngineCommandQueue::capacity - 20;
    // The ring gains three commands: player 3's gain change and player 4's start and clip. The
    // other three are latches: player 3's stop, its clip clear and the mute. The stops at 40 and
    // 20 join the one at 30 and add no entry.
    ASSERT_EQ(rest.size(), leftInRing + 3 + 3);
    for (std::size_t i = 0; i < leftInRing; ++i)
        ASSERT_EQ(rest[i].code, static_cast<std::uint32_t>(EngineCommandCode::SetGain)) << i;
    std::vector<EngineCommand> player3;
    // The mute was posted with player 0, so this filter leaves it out and player 3 has three
    // commands.
    for (std::size_t i = leftInRing; i < rest.size(); ++i)
        if (rest[i].playerIndex == 3)
            player3.push_back(rest[i]);
    ASSERT_EQ(player3.size(), 3u);
    EXPECT_EQ(player3[0].code, static_cast<std::uint32_t>(EngineCommandCode::SetGain));
    EXPECT_EQ(player3[1].code, static_cast<std::uint32_t>(EngineCommandCode::StopAt));
    EXPECT_EQ(player3[1].dueFrame, 20u) << "the earliest of the gathered stops";
    // The clear has frame 0 and the stop frame 20, yet the stop comes first because it was posted
    // first: a player's silencers keep their order.
    EXPECT_EQ(player3[2].code, static_cast<std::uint32_t>(EngineCommandCode::SetBinauralClip));
    // The same six commands that were refused before now pass, since popping everything also took
    // the latches.
    for (const EngineCommand& accepted : undoing)
        EXPECT_TRUE(queue.post(accepted)) << "code " << accepted.code;
}

// Two producers flood the ring with notes on their own players while the consumer drains it in
// bursts: a note-off is never refused, and every start that gets through is followed, among its
// player's commands, by its own stop.
TEST(EngineCommandQueue, FloodingProducersNeverLoseAStopNorLetOneOvertakeItsStart)
{
    EngineCommandQueue queue;
    constexpr std::uint64_t pairsPerProducer = 100000;
    constexpr std::uint64_t playersPerProducer = 60;
    std::atomic<int> finished{0};
    std::vector<std::uint64_t> refusedStops(2, 0), refusedStarts(2, 0);
    auto produce = [&](std::uint64_t producer)
    {
        for (std::uint64_t pair = 0; pair < pairsPerProducer; ++pair)
        {
            // Gives the producers separate players, 0 to 59 and 60 to 119, so that one producer's
            // stop cannot affect the other's starts. For producer 1, pair 61 maps to player 60 + 1
            // = 61.
            const std::uint64_t player = producer * playersPerProducer + pair % playersPerProducer;
            // A start gets an even frame and its stop the next odd one, so pair 7 uses 14 and 15.
            // The stop is posted even if the start was refused, so a stop may arrive without a
            // start.
            if (!queue.post(command(EngineCommandCode::StartAt, player, 2 * pair)))
                ++refusedStarts[producer];
            if (!queue.post(command(EngineCommandCode::StopAt, player, 2 * pair + 1)))
                ++refusedStops[producer];
        }
        finished.fetch_add(1);
    };
    std::thread first(produce, 0);
    std::thread second(produce, 1);

    std::vector<std::vector<EngineCommand>> received(2 * playersPerProducer);
    auto consume = [&](std::size_t most)
    {
        EngineCommand out;
        for (std::size_t taken = 0; taken < most && queue.pop(out); ++taken)
            received[out.playerIndex].push_back(out);
    };
    while (finished.load() < 2)
    {
        // Small bursts with pauses keep the consumer slower than the producers, so the ring fills.
        // The later check for refused starts fails if it never did, as the test would then prove
        // nothing about latches.
        consume(64);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    first.join();
    second.join();
    // Both producers have ended, so an unlimited pass takes what is left in the ring and the
    // latches.
    consume(SIZE_MAX);
    EXPECT_TRUE(queue.isEmpty());

    EXPECT_EQ(refusedStops[0] + refusedStops[1], 0u);
    EXPECT_GT(refusedStarts[0] + refusedStarts[1], 0u) << "the ring never filled";
    for (std::size_t player = 0; player < received.size(); ++player)
    {
        const auto& commands = received[player];
        for (std::size_t i = 0; i < commands.size(); ++i)
        {
            if (commands[i].code != static_cast<std::uint32_t>(EngineCommandCode::StartAt))
                continue;
            ASSERT_LT(i + 1, commands.size()) << "player " << player << " ends on a start";
            EXPECT_EQ(commands[i + 1].code, static_cast<std::uint32_t>(EngineCommandCode::StopAt));
            // The gap of one frame shows that the stop belongs to this start. If stop 15 of player
            // 7 is latched, the later start at 134 is refused and its stop at 135 joins the latch,
            // which keeps the earlier 15.
            ASSERT_EQ(commands[i + 1].dueFrame, commands[i].dueFrame + 1) << "player " << player;
        }
    }
}

TEST(ReleasedClipRing, HoldsTwoHundredFiftySixPointersInOrderAndRefusesMore)
{
    ReleasedClipRing ring;
    std::vector<AudioClip> clips;
    // One clip more than fits, for the refused push. All clips exist before the first address is
    // taken, so the pointers compared below stay valid.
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
    // Bound to the queue above, which has to be declared first so that it is constructed before
    // the scheduler and destroyed after it.
    CommandScheduler scheduler{queue};

    // Releases the due commands of one 256-frame sub-block and advances past it.
    std::vector<EngineCommand> renderSubBlock()
    {
        std::vector<EngineCommand> due;
        while (auto command = scheduler.popDue(256))
            due.push_back(*command);
        // Must follow the pops: advancing moves the scheduler's time on by 256 frames, and
        // commands due in this sub-block would otherwise be taken in the next one.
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
    // Frame 600 lies in the third sub-block, frames 512 to 767, at offset 600 - 512 = 88.
    EXPECT_EQ(third[0].dueFrame, 88u);
    EXPECT_EQ(third[1].code, 17u);
    // The gain change was due at frame 0 and only waited behind the start, so its offset is 0, not
    // 88. The order of release, not the offset, tells which comes first.
    EXPECT_EQ(third[1].dueFrame, 0u);
}

TEST_F(CommandSchedulerTest, KeepsItsTimingAcrossDrainsAndCountsFromTheFramesBufferedAhead)
{
    ASSERT_TRUE(queue.post(EngineCommand::make(EngineCommandCode::StartAt, 0, 0.0f, 600)));
    scheduler.drain(0);
    EXPECT_TRUE(renderSubBlock().empty());
    scheduler.drain(0); // next host block: the 256 rendered frames are subtracted
    // After one sub-block 344 frames remain, still beyond this one; after the second, 344 - 256 =
    // 88 is left. Draining again must not restart the count for commands already held.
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
    // Frame 40 lies before the 100 buffered frames, so the offset is held at 0 instead of going
    // below it. The stop still comes out after the start, in posting order.
    EXPECT_EQ(due[1].dueFrame, 0u);
}

TEST_F(CommandSchedulerTest, AFullSchedulerLeavesTheRestInTheRingUntilALaterDrain)
{
    // Commands held for a later sub-block fill the scheduler, a ringful per drain; more wait in
    // the ring.
    for (std::uint64_t i = 0; i < CommandScheduler::capacity; ++i)
    {
        // Frame 256 is the first frame of the second sub-block, so nothing is due in the first.
        // Draining whenever the ring is full keeps these posts from being refused.
        ASSERT_TRUE(queue.post(numbered(i, 256)));
        if ((i + 1) % EngineCommandQueue::capacity == 0)
            scheduler.drain(0);
    }
    for (std::uint64_t i = 0; i < 5; ++i)
        ASSERT_TRUE(queue.post(numbered(CommandScheduler::capacity + i)));
    scheduler.drain(0);
    // The scheduler was already full, so the five extra commands stay in the ring.
    EXPECT_EQ(scheduler.getPendingCount(), CommandScheduler::capacity);

    EXPECT_TRUE(renderSubBlock().empty());
    const auto released = renderSubBlock();
    // Releasing commands frees room but does not pull from the ring; the five arrive only with the
    // next drain.
    ASSERT_EQ(released.size(), CommandScheduler::capacity);
    scheduler.drain(0);
    const auto rest = renderSubBlock();
    ASSERT_EQ(rest.size(), 5u);
    for (std::size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(rest[i].playerIndex, CommandScheduler::capacity + i);
}

} // namespace
