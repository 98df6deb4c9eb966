#include "audio/plugin/BoundedMessageManagerLock.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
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
};

// Tries the lock on a thread of its own, as a host's thread would, while the message thread runs
// loopTurns turns of its loop (none: it stays busy elsewhere).
Attempt tryFromAHostThread(std::chrono::milliseconds wait, bool pumpTheLoop, bool refuseThreads = false)
{
    Attempt attempt;
    std::atomic<bool> done{false};
    std::thread host(
        [&]
        {
            refuseNewThreads = refuseThreads;
            const qv::testing::AllocationCounter counter;
            try
            {
                const BoundedMessageManagerLock lock(wait);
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

// A thread of the host's may be out of resources to start another: the wait must not throw into
// the host, and tells that the lock was not gained.
TEST_F(BoundedMessageManagerLockTest, NeitherThrowsNorHangsWhenNoThreadCanBeStarted)
{
    const auto attempt = tryFromAHostThread(1000ms, true, true);
    EXPECT_FALSE(attempt.threw);
}

} // namespace
