#include "audio/plugin/BoundedMessageManagerLock.h"

#include "support/AllocationCounter.h"
#include "support/MutexLockWatch.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <thread>

// A host's thread that can start no thread of its own: pthread_create refuses while this flag is
// set on the calling thread, and passes every other call on to the C library.
namespace
{
thread_local bool refuseNewThreads = false;
} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (refuseNewThreads)
        return EAGAIN;
    return next(thread, attributes, start, argument);
}

namespace
{
using qv::orvela::BoundedMessageManagerLock;
using namespace std::chrono_literals;

struct Attempt
{
    bool gained = false;
    bool threw = false;
    std::size_t allocations = 0;
    // From the start of the wait to its end.
    std::chrono::steady_clock::duration took{};
};

// Tries the lock on a thread of its own, as a host's thread would, while the message thread
// turns its loop when pumpTheLoop is set, and else stays busy elsewhere.
Attempt tryFromAHostThread(std::chrono::milliseconds wait, bool pumpTheLoop, bool refuseThreads = false)
{
    Attempt attempt;
    std::atomic<bool> done{false};
    std::thread host(
        [&]
        {
            refuseNewThreads = refuseThreads;
            const qv::testing::AllocationCounter counter;
            const auto start = std::chrono::steady_clock::now();
            try
            {
                const BoundedMessageManagerLock lock(wait);
                attempt.took = std::chrono::steady_clock::now() - start;
                attempt.gained = lock.wasGained();
            }
            catch (...)
            {
                attempt.threw = true;
            }
            attempt.allocations = counter.count();
            refuseNewThreads = false;
            done = true;
        });
    while (!done)
    {
        if (pumpTheLoop)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        else
            std::this_thread::sleep_for(5ms);
    }
    host.join();
    return attempt;
}

// Runs body in a child made by fork() that ends with exit(), as a host's child does (its static
// objects are destroyed), and gives the child's exit status; nothing when the child had not ended
// within limit, and was killed.
std::optional<int> exitStatusOfAChild(const std::function<int()>& body, std::chrono::seconds limit)
{
    std::fflush(nullptr); // or the child writes out what the parent has buffered once more
    const pid_t child = ::fork();
    if (child == 0)
        std::exit(body());
    if (child < 0)
    {
        ADD_FAILURE() << "fork failed";
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BoundedMessageManagerLockTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI framework;
};

TEST_F(BoundedMessageManagerLockTest, IsGainedWhileTheLoopTurnsAndGivenUpWhileItStaysBusy)
{
    EXPECT_TRUE(tryFromAHostThread(10000ms, true).gained);
    EXPECT_FALSE(tryFromAHostThread(200ms, false).gained);
    // Given up once, the next wait is gained as usual.
    EXPECT_TRUE(tryFromAHostThread(10000ms, true).gained);
}

// A loop that is quitting takes no message: the wait gives up at once instead of trying again
// and again, allocating each time, until its time is up.
TEST_F(BoundedMessageManagerLockTest, AQuittingLoopIsGivenUpAtOnceWithoutRetrying)
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
    const auto attempt = tryFromAHostThread(1000ms, false);
    EXPECT_FALSE(attempt.gained);
    EXPECT_LT(attempt.allocations, 20u);
}

// A host that forks without exec after a wait (a scripting host starting a helper) makes a child
// with a copy of the watch but not its thread, which is asleep in the parent. The child must
// neither wait for that thread when it exits nor count on it to give up a wait of its own.
TEST_F(BoundedMessageManagerLockTest, AForkedChildExitsAtOnceAndGivesUpItsOwnWaits)
{
    const struct
    {
        const char* what;
        bool waits;
    } cases[] = {{"a child that only exits", false}, {"a child that waits, then exits", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(tryFromAHostThread(10000ms, true).gained); // the watch's thread runs from here
        const auto status = exitStatusOfAChild(
            [&c]
            {
                // The child turns no loop: only a watch of its own can give this wait up.
                return c.waits && tryFromAHostThread(100ms, false).gained ? 1 : 0;
            },
            10s);
        ASSERT_TRUE(status.has_value()) << "the child hung";
        ASSERT_GE(*status, 0) << "the child crashed";
        EXPECT_EQ(*status, 0) << "the child's wait was gained, with no loop turning";
    }
}

// A thread of the host's may be out of resources to start another: the wait must not throw into
// the host, and refuses at once, not gained. A refused thread matters only while the watch has
// none: the case runs in a child made by fork(), which starts without one whatever the cases
// before did in this process. The child turns no loop, so a wait that went ahead without a
// watch would never end.
TEST_F(BoundedMessageManagerLockTest, IsRefusedAtOnceWhenNoThreadCanBeStarted)
{
    ASSERT_TRUE(tryFromAHostThread(10000ms, true).gained); // the parent's watch runs, whatever ran before
    enum Fault
    {
        gained = 1,
        threw = 2,
        waited = 4
    };
    const auto status = exitStatusOfAChild(
        []
        {
            const auto attempt = tryFromAHostThread(1000ms, false, true);
            return (attempt.gained ? gained : 0) | (attempt.threw ? threw : 0) | (attempt.took > 500ms ? waited : 0);
        },
        10s);
    ASSERT_TRUE(status.has_value()) << "the wait hung, with no watch to give it up";
    ASSERT_GE(*status, 0) << "the child crashed";
    EXPECT_FALSE(*status & gained) << "the lock was gained with no watch";
    EXPECT_FALSE(*status & threw);
    EXPECT_FALSE(*status & waited) << "the wait did not end at once";
}

// A wait that runs out just as the message thread grants the lock: the watch's abort wakes the
// host's thread between the message thread's two steps (setting the lock gained, then waking the
// waiter through the lock's event). The host's thread must not go on, end its work and leave the
// frame that holds the lock before the message thread is done with it: the message thread's last
// writes would land in that thread's stack (a host crashed saving its session so, with a register
// it had saved there overwritten). The message thread is held before its last step here, so the
// deadline always falls between the two.
TEST_F(BoundedMessageManagerLockTest, AWaitThatRunsOutAsTheLockIsGrantedLeavesOnlyOnceTheMessageThreadIsDone)
{
    alignas(BoundedMessageManagerLock) std::byte place[sizeof(BoundedMessageManagerLock)];
    // The deadline must come after the message thread has reached its grant: a loop that answers
    // late on a busy machine is given a longer wait on the next try.
    for (auto wait = 200ms; wait <= 6400ms; wait *= 2)
    {
        qv::testing::MutexStall::arm(place, sizeof(place), 3000ms);
        std::atomic<bool> done{false};
        bool gained = false;
        std::thread host(
            [&]
            {
                auto* lock = new (place) BoundedMessageManagerLock(wait);
                gained = lock->wasGained();
                lock->~BoundedMessageManagerLock();
                // The frame that held the lock would be gone from here on.
                qv::testing::MutexStall::release();
                done = true;
            });
        while (!done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        host.join();
        if (!qv::testing::MutexStall::reached())
        {
            qv::testing::MutexStall::disarm();
            continue;
        }
        EXPECT_TRUE(gained);
        EXPECT_FALSE(qv::testing::MutexStall::wasReleased())
            << "the host's thread left with the lock while the message thread had yet to wake it through the lock";
        return;
    }
    FAIL() << "the message thread never granted the lock before its wait ran out";
}

} // namespace
