#pragma once

#include "core/model/AudioClip.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace qv::orvela::audio
{

/** Hands the clip pointers the engine stops using back to the message thread, which frees the
    clips once they are reported here. Single producer (audio thread), single consumer (message
    thread), 256 slots; a full ring drops the pointer (the clip is then freed by the idle purge). */
class ReleasedClipRing
{
public:
    /** Number of slots. */
    static constexpr std::size_t capacity = 256;

    /** Reports a released clip; false when the ring was full. Thread: audio thread. */
    bool push(const core::AudioClip* clip) noexcept;

    /** Takes the oldest released clip into out; false when there is none. Thread: message thread. */
    bool pop(const core::AudioClip*& out) noexcept;

private:
    std::array<const core::AudioClip*, capacity> slots{};
    alignas(64) std::atomic<std::uint64_t> writeCounter{0};
    alignas(64) std::atomic<std::uint64_t> readCounter{0};
};

} // namespace qv::orvela::audio
