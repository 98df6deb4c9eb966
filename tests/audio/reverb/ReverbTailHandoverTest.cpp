/*
 * Checks the exchange between an audio side, which posts settings, takes kernels and retires old
 * ones, and a regeneration side, which takes settings, publishes kernels and frees the retired
 * ones. Single-threaded tests come first: the newest request or kernel wins, while retired kernels
 * queue in order. Two stress tests run both sides on separate threads, and one between them checks
 * the blocking wait. In these tests a single float identifies everything, travelling as RT60 in a
 * request and as onset in a kernel. The last test covers a kernel's reload on its own.
 */
#include "audio/reverb/ReverbTailHandover.h"
#include "audio/reverb/ReverbTailKernel.h"
#include "dsp/factory/Factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using qv::orvela::audio::ReverbTailHandover;
using qv::orvela::audio::ReverbTailKernel;
using qv::orvela::audio::ReverbTailSettings;

/** A kernel without responses, told apart by its onset. */
std::unique_ptr<ReverbTailKernel> taggedKernel(float tag)
{
    qv::dsp::Factory factory;
    // The factory dies when this returns, so a kernel must stay usable without the factory that
    // built it.
    return std::make_unique<ReverbTailKernel>(std::vector<std::vector<float>>{}, tag, 256, factory);
}

ReverbTailSettings settingsWithRt60(float seconds)
{
    ReverbTailSettings settings;
    settings.rt60Seconds = seconds;
    return settings;
}

TEST(ReverbTailHandover, DeliversOnlyTheNewestRequestOnce)
{
    ReverbTailHandover handover;
    EXPECT_FALSE(handover.takeRequest());
    handover.postRequest(settingsWithRt60(1.0f));
    // Nothing is taken between these posts, so 1 and 2 are overwritten and only 3 can come out.
    handover.postRequest(settingsWithRt60(2.0f));
    handover.postRequest(settingsWithRt60(3.0f));
    const auto request = handover.takeRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->rt60Seconds, 3.0f);
    EXPECT_FALSE(handover.takeRequest());
    // Taking a request empties the slot but leaves it usable for the next post.
    handover.postRequest(settingsWithRt60(4.0f));
    EXPECT_EQ(handover.takeRequest()->rt60Seconds, 4.0f);
}

TEST(ReverbTailHandover, ANewerKernelSupersedesAnUntakenOne)
{
    ReverbTailHandover handover;
    EXPECT_EQ(handover.takeKernel(), nullptr);
    // Null here means that no waiting kernel was displaced.
    EXPECT_EQ(handover.publishKernel(taggedKernel(1.0f)), nullptr);
    const auto superseded = handover.publishKernel(taggedKernel(2.0f));
    ASSERT_NE(superseded, nullptr);
    EXPECT_EQ(superseded->getOnsetMilliseconds(), 1.0f); // handed back to be freed by the publisher
    const auto taken = handover.takeKernel();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->getOnsetMilliseconds(), 2.0f);
    EXPECT_EQ(handover.takeKernel(), nullptr);
}

TEST(ReverbTailHandover, RetiredKernelsComeBackInOrderAndAFullLaneRefusesWithoutLosingOne)
{
    ReverbTailHandover handover;
    // Fills the lane with tags 0 to retiredCapacity - 1. A successful retire takes the kernel out
    // of the caller's pointer, which is how success differs from the refusal below.
    for (std::size_t i = 0; i < ReverbTailHandover::retiredCapacity; ++i)
    {
        auto kernel = taggedKernel(static_cast<float>(i));
        ASSERT_TRUE(handover.retire(kernel));
        EXPECT_EQ(kernel, nullptr);
    }
    EXPECT_FALSE(handover.canRetire());
    auto extra = taggedKernel(99.0f);
    EXPECT_FALSE(handover.retire(extra));
    ASSERT_NE(extra, nullptr); // still owned by the caller, not leaked or freed
    EXPECT_EQ(handover.takeRetired()->getOnsetMilliseconds(), 0.0f);
    EXPECT_TRUE(handover.canRetire());
    // Removing tag 0 made one place, so the extra kernel queues behind the others: 1, 2 and so on
    // come out first, then 99.
    EXPECT_TRUE(handover.retire(extra));
    for (std::size_t i = 1; i < ReverbTailHandover::retiredCapacity; ++i)
        EXPECT_EQ(handover.takeRetired()->getOnsetMilliseconds(), static_cast<float>(i));
    EXPECT_EQ(handover.takeRetired()->getOnsetMilliseconds(), 99.0f);
    EXPECT_EQ(handover.takeRetired(), nullptr);
}

TEST(ReverbTailHandover, KeepsOrderAcrossThreads)
{
    // The regeneration side answers every request with a kernel tagged by it; the audio side must
    // see requests and kernels only ever move forward and finally see the last of each.
    ReverbTailHandover handover;
    constexpr int rounds = 3000;
    std::atomic<bool> done{false};
    std::thread regeneration(
        [&]
        {
            // Starts below the first tag, 1. The strict comparison allows skipped requests but
            // fails on a repeated or older one.
            float lastRequest = 0.0f;
            bool ordered = true;
            while (!done.load())
            {
                // Each returned kernel is a temporary that is destroyed right after the test, so
                // the empty loop frees the whole lane on this thread and makes room for the audio
                // side.
                while (handover.takeRetired())
                {
                }
                if (const auto request = handover.takeRequest())
                {
                    ordered = ordered && request->rt60Seconds > lastRequest;
                    lastRequest = request->rt60Seconds;
                    // A superseded kernel comes back as the ignored return value and is therefore
                    // freed here too, not on the audio side.
                    handover.publishKernel(taggedKernel(request->rt60Seconds));
                }
            }
            EXPECT_TRUE(ordered);
        });

    std::unique_ptr<ReverbTailKernel> live = taggedKernel(0.0f);
    bool ordered = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // After the last post the loop keeps turning until kernel 3000 arrives, since earlier ones may
    // be superseded. The deadline turns a lost kernel into a failed check instead of a hang.
    for (int round = 1; round <= rounds || live->getOnsetMilliseconds() < static_cast<float>(rounds); ++round)
    {
        if (std::chrono::steady_clock::now() > deadline)
            break;
        if (round <= rounds)
            handover.postRequest(settingsWithRt60(static_cast<float>(round)));
        // Room is checked before taking, because a taken kernel can only go live once the old one
        // has been retired.
        if (!handover.canRetire())
            continue;
        if (auto incoming = handover.takeKernel())
        {
            ordered = ordered && incoming->getOnsetMilliseconds() > live->getOnsetMilliseconds();
            const bool retired = handover.retire(live);
            ordered = ordered && retired;
            // The retire has left live null, so this assignment frees no kernel on the audio side.
            live = std::move(incoming);
        }
    }
    done.store(true);
    regeneration.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(live->getOnsetMilliseconds(), static_cast<float>(rounds));
}

TEST(ReverbTailHandover, TheRegenerationSideSleepsUntilSomethingArrives)
{
    using namespace std::chrono_literals;
    ReverbTailHandover handover;
    const auto sleeper = [&handover]
    { return std::async(std::launch::async, [&handover] { handover.waitForWork(); }); };

    auto waiting = sleeper();
    // A failed check must not leave the test hanging on a sleeper nobody wakes.
    struct WakeOnExit
    {
        ReverbTailHandover& handover;
        // Declared after the future, so it is destroyed first. The destructor of a future from
        // std::async blocks until its task ends, so the wake has to come before it.
        ~WakeOnExit() { handover.wake(); }
    } wakeOnExit{handover};
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout) << "nothing posted: it must sleep";
    handover.postRequest(settingsWithRt60(2.0f));
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready) << "a request wakes it";
    EXPECT_EQ(handover.takeRequest()->rt60Seconds, 2.0f);

    waiting = sleeper();
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    auto kernel = taggedKernel(1.0f);
    ASSERT_TRUE(handover.retire(kernel));
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready) << "a retired kernel wakes it";
    EXPECT_NE(handover.takeRetired(), nullptr);

    // Posts made while it was busy are not lost, and many of them wake it only once.
    for (float rt60 : {3.0f, 4.0f, 5.0f})
        handover.postRequest(settingsWithRt60(rt60));
    waiting = sleeper();
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(handover.takeRequest()->rt60Seconds, 5.0f);
    // The previous wait used up the wake of all three posts, so this one must block although three
    // requests were made.
    waiting = sleeper();
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout) << "no second wake for one batch";

    handover.wake();
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready) << "wake alone ends the wait";
    // A wait may end with nothing to take, so the woken side has to check for work itself.
    EXPECT_FALSE(handover.takeRequest());
}

TEST(ReverbTailHandover, NoWakeIsLostAcrossThreads)
{
    // The regeneration side sleeps between requests, as the real thread does; if one wake went
    // missing, the audio side would wait for its last kernel in vain.
    ReverbTailHandover handover;
    constexpr int rounds = 3000;
    std::atomic<bool> done{false};
    std::thread regeneration(
        [&]
        {
            while (!done.load())
            {
                // The return does not tell what arrived, so both the retired lane and the request
                // slot are looked at after each wait.
                handover.waitForWork();
                while (handover.takeRetired())
                {
                }
                if (const auto request = handover.takeRequest())
                    handover.publishKernel(taggedKernel(request->rt60Seconds));
            }
        });

    std::unique_ptr<ReverbTailKernel> live = taggedKernel(0.0f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int round = 1; live->getOnsetMilliseconds() < static_cast<float>(rounds); ++round)
    {
        if (std::chrono::steady_clock::now() > deadline)
            break;
        if (round <= rounds)
            handover.postRequest(settingsWithRt60(static_cast<float>(round)));
        if (!handover.canRetire())
            continue;
        if (auto incoming = handover.takeKernel())
        {
            // The result can be ignored: only this thread adds to the lane, so the room seen by
            // canRetire cannot vanish in between.
            handover.retire(live);
            live = std::move(incoming);
        }
    }
    done.store(true);
    // Must follow the store: woken earlier, the thread could still read done as false, go back to
    // sleep and leave join waiting forever.
    handover.wake();
    regeneration.join();
    EXPECT_EQ(live->getOnsetMilliseconds(), static_cast<float>(rounds));
}

TEST(ReverbTailKernel, ReloadStartsFromSilenceInsteadOfTheOldInput)
{
    // A 300-sample delay as the response: what goes in during one block comes out in the next.
    std::vector<float> delay(300, 0.0f);
    // The one is at index 299, so input frame n sounds at n + 299. The first block of ones would
    // reach the next block from its sample 43 on (299 - 256) if reload kept the history.
    delay.back() = 1.0f;
    qv::dsp::Factory factory;
    ReverbTailKernel kernel({delay}, 5.0f, 256, factory);
    std::vector<float> ones(256, 1.0f), zeros(256, 0.0f), output(256, 0.0f);
    kernel.process(0, ones.data(), output.data());
    kernel.reload({delay, delay}, 7.0f, factory); // the same response again, and one channel more
    EXPECT_EQ(kernel.getOnsetMilliseconds(), 7.0f);
    for (std::size_t channel : {0u, 1u})
    {
        kernel.process(channel, zeros.data(), output.data());
        EXPECT_EQ(*std::max_element(output.begin(), output.end()), 0.0f) << channel;
    }
    kernel.process(0, ones.data(), output.data());
    kernel.process(0, zeros.data(), output.data());
    // Sample 100 of the second block is stream frame 356, which plays input frame 57, a one from
    // the block before.
    EXPECT_FLOAT_EQ(output[100], 1.0f); // and the reloaded response does play
}

} // namespace
