#pragma once

#include <juce_events/juce_events.h>

#include <chrono>

namespace qv::orvela
{

/** The message manager's lock, waited for at most a given time: for work that belongs to the
    message thread but is asked for on a thread of a host's, which must not wait for good on a
    message thread that the host may hold. One watch thread, started on first use and shared by
    every wait in the process, gives up the waits that last too long; it sleeps while nothing
    waits. A child made by fork() starts a watch thread of its own with its first wait, and never
    waits for its parent's. Where the watch thread can't be started, or the message loop takes no more messages
    (it is quitting), the lock is not gained and nothing is waited for.
    Thread: any thread; scoped, released by the destructor on the thread that made it. */
class BoundedMessageManagerLock
{
public:
    /** Waits up to wait for the message thread to stop at the lock. */
    explicit BoundedMessageManagerLock(std::chrono::milliseconds wait) noexcept;
    ~BoundedMessageManagerLock();

    BoundedMessageManagerLock(const BoundedMessageManagerLock&) = delete;
    BoundedMessageManagerLock& operator=(const BoundedMessageManagerLock&) = delete;

    /** Whether the lock is held: the message thread waits until this object goes. */
    bool wasGained() const noexcept { return gained; }

private:
    juce::MessageManager::Lock messageLock;
    bool gained = false;
};

} // namespace qv::orvela
