#pragma once

#include "audio/reverb/ReverbTailKernel.h"
#include "audio/reverb/ReverbTailSettings.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <semaphore>

namespace qv::orvela::audio
{

/** The lock-free meeting point of the live reverb's audio thread and its regeneration thread.
    Three one-way lanes, each with exactly one producer and one consumer:
    - requests (audio -> regeneration): the newest settings win, older unread ones are dropped;
    - ready kernels (regeneration -> audio): one slot, a newer kernel replaces an untaken one,
      whose ownership goes back to the regeneration thread to be freed there;
    - retired kernels (audio -> regeneration): the kernels the audio thread stopped using, freed
      by the regeneration thread, so that no kernel is ever destroyed on the audio thread.
    The regeneration thread sleeps in waitForWork until a request or a retired kernel arrives, so
    an idle reverb costs nothing. The audio thread wakes it with a semaphore post, at most once per
    wake-up: a system call that never blocks. Apart from waitForWork no operation allocates, frees,
    locks or waits. Kernels still inside are freed with the handover. */
class ReverbTailHandover
{
public:
    /** Slots of the retired-kernel lane. */
    static constexpr std::size_t retiredCapacity = 8;

    ReverbTailHandover() = default;
    ~ReverbTailHandover();
    ReverbTailHandover(const ReverbTailHandover&) = delete;
    ReverbTailHandover& operator=(const ReverbTailHandover&) = delete;

    /** Asks for a regeneration with these settings, replacing any request not yet taken, and
        wakes the regeneration thread. Thread: audio thread. */
    void postRequest(const ReverbTailSettings& settings) noexcept;
    /** Whether a published kernel waits to be taken. Thread: any thread. */
    bool hasKernel() const noexcept { return readyKernel.load(std::memory_order_acquire) != nullptr; }

    /** The newest kernel published since the last call, or null. Thread: audio thread. */
    std::unique_ptr<ReverbTailKernel> takeKernel() noexcept;
    /** Whether retire will accept a kernel now. Thread: audio thread. */
    bool canRetire() const noexcept;
    /** Passes a kernel the audio thread no longer uses to the regeneration thread and wakes it:
        true and kernel emptied, or false with kernel left as it was when the lane is full.
        Thread: audio thread. */
    bool retire(std::unique_ptr<ReverbTailKernel>& kernel) noexcept;

    /** The newest settings posted since the last call, or nothing. Thread: regeneration thread. */
    std::optional<ReverbTailSettings> takeRequest() noexcept;
    /** Offers a kernel to the audio thread; returns the one it replaced when that had not been
        taken yet (free it here). Thread: regeneration thread. */
    std::unique_ptr<ReverbTailKernel> publishKernel(std::unique_ptr<ReverbTailKernel> kernel) noexcept;
    /** The oldest retired kernel, or null. Thread: regeneration thread. */
    std::unique_ptr<ReverbTailKernel> takeRetired() noexcept;

    /** Blocks until a request or a retired kernel has arrived, or wake was called, since the last
        return; returns at once when that happened already. Whatever arrives after it returns
        wakes the next call. Thread: regeneration thread. */
    void waitForWork() noexcept;
    /** Lets a waiting (or the next) waitForWork return without work, e.g. to stop the thread.
        Thread: any thread. */
    void wake() noexcept;

private:
    static constexpr std::uint8_t freshFlag = 4;
    static constexpr std::uint8_t indexMask = 3;

    // Requests travel through a triple buffer: the audio thread writes requestSlots[writeIndex],
    // the regeneration thread reads requestSlots[readIndex], and middleIndex (with freshFlag when
    // it holds an unread request) is swapped between them.
    std::array<ReverbTailSettings, 3> requestSlots{};
    std::uint8_t writeIndex = 0;
    std::uint8_t readIndex = 2;
    alignas(64) std::atomic<std::uint8_t> middleIndex{1};

    alignas(64) std::atomic<ReverbTailKernel*> readyKernel{nullptr};

    std::array<ReverbTailKernel*, retiredCapacity> retiredSlots{};
    alignas(64) std::atomic<std::uint64_t> retiredWritten{0};
    alignas(64) std::atomic<std::uint64_t> retiredRead{0};

    // Set by the first wake after waitForWork returned; only that one posts the semaphore, so its
    // count never passes one and the audio thread makes a system call only when the regeneration
    // thread may be asleep.
    alignas(64) std::atomic<bool> wakePending{false};
    std::binary_semaphore wakeUp{0};
};

} // namespace qv::orvela::audio
