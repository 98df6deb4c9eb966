// The message manager's lock, given up by another thread (abort()) at the moment the message
// thread grants it. The message thread's grant sets the lock gained, then wakes the waiter through
// the lock's event; an abort from elsewhere can wake the waiter between the two. A waiter that then
// returned with the lock at once could end its work, release the lock and free it (it lives in a
// host thread's stack frame) before the message thread's last writes to the event, which then land
// in whatever that stack holds by then: a saved register of a later call, or a mutex word that
// never opens again. The waiter must not leave until the message thread is done with its lock.
#include "support/MutexLockWatch.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

using qv::testing::MutexStall;
using namespace std::chrono_literals;

TEST(MessageManagerLock, AWaiterWokenByAnAbortAsTheLockIsGrantedLeavesOnlyOnceTheMessageThreadIsDone)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    auto* const messages = juce::MessageManager::getInstance();
    juce::MessageManager::Lock lock;

    // The message thread (this one) is held as it is about to wake the waiter through the lock's
    // event, after it has set the lock gained; the stall ends when the waiter has left, or after a
    // bound that a waiter which waits as it should outlasts.
    MutexStall::arm(&lock, sizeof(lock), 3000ms);

    std::atomic<bool> waiterDone{false};
    bool gained = false;
    std::thread waiter(
        [&]
        {
            gained = lock.tryEnter();
            if (gained)
                lock.exit();
            // From here on the waiter's frame, and a lock in it, would be gone.
            MutexStall::release();
            waiterDone = true;
        });
    std::thread aborter(
        [&]
        {
            while (!MutexStall::reached() && !waiterDone)
                std::this_thread::sleep_for(1ms);
            lock.abort();
        });

    const auto bound = std::chrono::steady_clock::now() + 60s;
    while (!waiterDone && std::chrono::steady_clock::now() < bound)
        messages->runDispatchLoopUntil(5);
    const bool waiterEnded = waiterDone.load();
    if (!waiterEnded)
        MutexStall::release();
    aborter.join();
    waiter.join();

    ASSERT_TRUE(waiterEnded) << "the waiter was still waiting for the lock after 60 s";
    ASSERT_TRUE(MutexStall::reached()) << "the message thread never granted the lock";
    EXPECT_TRUE(gained) << "the lock was granted, yet the waiter was told it was not";
    EXPECT_FALSE(MutexStall::wasReleased())
        << "the waiter left with the lock while the message thread had yet to wake it through the lock";
}

} // namespace
