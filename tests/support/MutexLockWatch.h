#pragma once

#include <chrono>
#include <cstddef>

// The test program's replacement of pthread_mutex_lock, which every mutex of the standard library
// and of the framework ends in (link MutexLockWatch.cpp): it counts each thread's locks and can
// hold one thread back at one lock, then hands the call on to the C library's own.

namespace qv::testing
{

/** Counts the mutex locks taken by the current thread while it is alive. */
class LockCounter
{
public:
    LockCounter();

    /** Locks taken by this thread since construction. */
    std::size_t count() const;

private:
    std::size_t start;
};

/** Holds one thread back, once, as it is about to take a mutex that lies inside a watched object:
    the moment between two of its steps on an object another thread owns, made as long as a test
    needs to show what that other thread does meanwhile. Unarmed, it only passes the call on. */
class MutexStall
{
public:
    /** Arms the stall for the calling thread: its next lock of a mutex in [object, object + bytes)
        waits until release() or until bound has passed, then takes the mutex as usual. */
    static void arm(const void* object, std::size_t bytes, std::chrono::milliseconds bound);
    /** Takes back a stall that was not reached. */
    static void disarm();
    /** Whether the armed thread has reached its stall (it may have gone on since). */
    static bool reached();
    /** Lets the held thread go on at once (or pass at once, if it has not got there yet). */
    static void release();
    /** Whether the held thread went on because of release(), not because its bound ran out. */
    static bool wasReleased();
};

} // namespace qv::testing
