#pragma once

#include "core/ports/IOutputLevel.h"
#include "dsp/buffers/BufferView.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace qv::orvela::audio
{

/** Peak meter of the engine's output: the audio thread stores each channel's largest absolute
    sample of a host block, the message thread reads it. No smoothing, hold or decay; a meter that
    wants ballistics applies them on the reading side. */
class OutputLevelMeter final : public core::IOutputLevel
{
public:
    /** A meter of channelCount channels, all reading 0. Thread: message thread. */
    explicit OutputLevelMeter(std::size_t channelCount = 2);

    /** Stored peak of the channel; 0 for a channel the meter does not have. Thread: any thread. */
    float getLevel(std::size_t channel) const override;

    /** Replaces every channel's value with the peak of the matching buffer channel over its
        frames, 0 where the buffer has no such channel. Thread: audio thread. */
    void measure(const dsp::BufferView& buffer) noexcept;

    /** Sets every channel to 0. Thread: audio thread. */
    void clear() noexcept;

private:
    std::vector<std::atomic<float>> levels;
};

} // namespace qv::orvela::audio
