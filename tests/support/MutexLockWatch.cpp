/*
 * Defines pthread_mutex_lock in the program itself, so that calls bound to it pass through here
 * before reaching the next definition the dynamic linker finds. LockCounter subtracts two readings
 * of a thread-local count. MutexStall's state is global, so one stall exists per process: the
 * thread to be held calls arm(), and another watches reached() and calls release().
 */
#include "support/MutexLockWatch.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;
using MutexLockFunction = int (*)(pthread_mutex_t*);

thread_local std::size_t mutexLocksOnThisThread = 0;

std::atomic<MutexLockFunction> realMutexLock{nullptr};

MutexLockFunction findRealMutexLock()
{
    auto function = realMutexLock.load(std::memory_order_acquire);
    if (function == nullptr)
    {
        // Threads racing here repeat the same lookup and store the same pointer, so no lock is
        // needed, which would call back into this function.
        function = reinterpret_cast<MutexLockFunction>(::dlsym(RTLD_NEXT, "pthread_mutex_lock"));
        realMutexLock.store(function, std::memory_order_release);
    }
    return function;
}

std::atomic<bool> stallArmed{false};
std::atomic<const char*> watchedBegin{nullptr};
std::atomic<const char*> watchedEnd{nullptr};
std::atomic<pthread_t> heldThread{};
std::atomic<Clock::rep> boundTicks{0};
std::atomic<bool> reachedStall{false};
std::atomic<bool> releaseAsked{false};
std::atomic<bool> releasedByCall{false};

bool isWatched(const void* mutex)
{
    const auto* place = static_cast<const char*>(mutex);
    return place >= watchedBegin.load() && place < watchedEnd.load() &&
           ::pthread_equal(::pthread_self(), heldThread.load());
}

void stall()
{
    reachedStall = true;
    const auto until = Clock::now() + Clock::duration(boundTicks.load());
    // Polls with short sleeps, because waiting on a condition variable would itself need a mutex.
    while (!releaseAsked && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    releasedByCall = releaseAsked.load();
}

} // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    ++mutexLocksOnThisThread;
    // The exchange disarms before stalling, so the stall happens once.
    if (stallArmed.load(std::memory_order_relaxed) && isWatched(mutex) && stallArmed.exchange(false))
        stall();
    return findRealMutexLock()(mutex);
}

namespace qv::testing
{

LockCounter::LockCounter() : start(mutexLocksOnThisThread) {}

std::size_t LockCounter::count() const
{
    // With 5 locks at construction and 8 now, the result is 3; it must be read on the constructing
    // thread.
    return mutexLocksOnThisThread - start;
}

void MutexStall::arm(const void* object, std::size_t bytes, std::chrono::milliseconds bound)
{
    reachedStall = false;
    releaseAsked = false;
    releasedByCall = false;
    watchedBegin = static_cast<const char*>(object);
    watchedEnd = static_cast<const char*>(object) + bytes;
    heldThread = ::pthread_self();
    boundTicks = std::chrono::duration_cast<Clock::duration>(bound).count();
    // Set last, once the range, thread and bound are in place.
    stallArmed = true;
}

void MutexStall::disarm()
{
    // A thread already waiting in stall() is not freed by this.
    stallArmed = false;
}

bool MutexStall::reached()
{
    return reachedStall;
}

void MutexStall::release()
{
    // Must follow arm(), which clears an earlier request.
    releaseAsked = true;
}

bool MutexStall::wasReleased()
{
    return releasedByCall;
}

} // namespace qv::testing
