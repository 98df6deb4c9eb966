#include "audio/plugin/BoundedMessageManagerLock.h"

#include <pthread.h>

#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace qv::orvela
{

namespace
{

using WatchClock = std::chrono::steady_clock;

// Gives up the lock waits that outlast their deadline. The framework's lock waits without a
// time-out until it is gained or aborted, so something other than the waiting thread must abort
// it. One thread does that for every wait of the process, so that a wait neither starts a thread
// nor can fail to start one halfway; while nothing waits it sleeps without a time-out.
class LockWaitWatch
{
public:
    // The process's watch; null where a child made by fork() could not be kept from the parent's
    // (no wait may begin then).
    static LockWaitWatch* get()
    {
        static LockWaitWatch watch;
        // A child made by fork() inherits a copy of the watch but not its thread. The copy
        // describes the parent's thread: its condition counts that thread as a waiter (destroying
        // it at the child's exit waits for the thread for ever), its mutex may be held by it, and
        // no wait would ever be given up. The child forgets the copy, without destroying it, for
        // a watch of its own, whose thread starts with its first wait. A module that is unloaded
        // takes its handler with it.
        static const bool childStartsAfresh =
            ::pthread_atfork(nullptr, nullptr, [] { new (&watch) LockWaitWatch(); }) == 0;
        return childStartsAfresh ? &watch : nullptr;
    }

    // Aborts lock's wait at deadline unless forgotten first. False when the watch can't take it
    // (its thread can't be started, or every slot is taken): the wait must not begin then.
    bool watch(const juce::MessageManager::Lock& lock, WatchClock::time_point deadline) noexcept
    {
        const std::scoped_lock guard(mutex);
        if (!startThread())
            return false;
        for (auto& slot : slots)
            if (slot.lock == nullptr)
            {
                slot = {&lock, deadline, false};
                changed.notify_one();
                return true;
            }
        return false;
    }

    // After this returns, lock is never touched again.
    void forget(const juce::MessageManager::Lock& lock) noexcept
    {
        const std::scoped_lock guard(mutex);
        for (auto& slot : slots)
            if (slot.lock == &lock)
                slot = {};
    }

    LockWaitWatch(const LockWaitWatch&) = delete;
    LockWaitWatch& operator=(const LockWaitWatch&) = delete;

private:
    struct Slot
    {
        const juce::MessageManager::Lock* lock = nullptr;
        WatchClock::time_point deadline{};
        bool aborted = false;
    };

    // More host threads than this, each waiting for the message thread at once, are told it is
    // busy.
    static constexpr std::size_t maxWaits = 64;

    LockWaitWatch() = default;

    // The module may be unloaded while the process goes on: the thread must end with it.
    ~LockWaitWatch()
    {
        {
            const std::scoped_lock guard(mutex);
            stopping = true;
        }
        changed.notify_one();
        if (thread.joinable())
            thread.join();
    }

    // With mutex held.
    bool startThread() noexcept
    {
        if (thread.joinable())
            return true;
        try
        {
            thread = std::thread([this] { run(); });
        }
        catch (const std::system_error&)
        {
            return false;
        }
        return true;
    }

    void run()
    {
        std::unique_lock guard(mutex);
        while (!stopping)
        {
            const auto next = abortOverdueWaits();
            if (next == WatchClock::time_point::max())
                changed.wait(guard);
            else
                changed.wait_until(guard, next);
        }
    }

    // With mutex held: aborts every wait past its deadline; returns the next deadline, or max()
    // when no wait is pending.
    WatchClock::time_point abortOverdueWaits()
    {
        const auto now = WatchClock::now();
        auto next = WatchClock::time_point::max();
        for (auto& slot : slots)
        {
            if (slot.lock == nullptr || slot.aborted)
                continue;
            if (slot.deadline <= now)
            {
                slot.lock->abort();
                slot.aborted = true;
            }
            else if (slot.deadline < next)
            {
                next = slot.deadline;
            }
        }
        return next;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::array<Slot, maxWaits> slots{};
    bool stopping = false;
    std::thread thread;
};

} // namespace

BoundedMessageManagerLock::BoundedMessageManagerLock(std::chrono::milliseconds wait) noexcept
{
    auto* watch = LockWaitWatch::get();
    if (watch == nullptr || !watch->watch(messageLock, WatchClock::now() + wait))
        return;
    // Returns at once, not gained, when the loop is quitting (it takes no message) or the watch
    // already gave up; an abort that comes after the lock was gained changes nothing.
    gained = messageLock.tryEnter();
    watch->forget(messageLock);
}

BoundedMessageManagerLock::~BoundedMessageManagerLock()
{
    if (gained)
        messageLock.exit();
}

} // namespace qv::orvela
