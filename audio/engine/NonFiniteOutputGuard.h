#pragma once

#include "dsp/buffers/BufferView.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace qv::orvela::audio
{

/** The engine's last line before the host: a host block holding a sample that is not a finite
    number (NaN or an infinity, from a damaged clip or a gain no editor allows) is replaced by
    silence, and counted, so the host and the listener's ears never get one. Settings and clips
    are kept in range where they enter; this catches whatever still gets through. */
class NonFiniteOutputGuard
{
public:
    /** Silences every channel of the block when any sample of it is not finite. Thread: audio
        thread; no allocation, no lock. Returns true when it silenced the block. */
    bool protect(dsp::BufferView& block) noexcept;

    /** Blocks silenced so far. Thread: any thread. */
    std::uint64_t getSilencedBlockCount() const noexcept { return silencedBlocks.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> silencedBlocks{0};
};

/** True when any of the samples is a NaN or an infinity. Any thread. */
bool holdsNonFiniteSample(const float* samples, std::size_t count) noexcept;

} // namespace qv::orvela::audio
