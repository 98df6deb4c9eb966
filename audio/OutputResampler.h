#pragma once

#include "audio/Resampler.h"
#include "core/ports/IHostFrameConverter.h"
#include "dsp/BufferView.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::orvela::audio
{

/** Converts the engine's 48 kHz stereo mix to the host's rate one 256-frame sub-block at a time
    and keeps the result in two FIFOs until the host pulls it. The filter's start-up delay is
    primed away in prepare and reported as latency, so the engine never has to run ahead.
    push, pull and the readers run on the audio thread and allocate nothing; prepare runs while
    the audio thread is idle; toEngineFrames is safe on any thread. */
class OutputResampler final : public core::IHostFrameConverter
{
public:
    /** The engine's fixed rate. */
    static constexpr double engineRate = 48000.0;
    /** The engine's sub-block length, the most frames one push converts. */
    static constexpr std::size_t engineBlockFrames = 256;

    /** Ready for a 48000 Hz host and host blocks of up to 8192 frames. */
    OutputResampler();

    /** Rebuilds the converters for the host rate (0 or less counts as 48000 Hz) and host blocks
        of up to maxHostBlock frames, discards everything buffered and restarts the counters.
        Not for the audio thread: it allocates; call only while no push or pull runs. */
    void prepare(double hostRate, std::size_t maxHostBlock);

    /** llround(hostFrames x 48000 / host rate). Thread: any thread (the audio thread times MIDI
        notes with it). */
    std::size_t toEngineFrames(std::size_t hostFrames) const override;

    /** Engine frames rendered but not yet heard, measured where the host will listen next. */
    std::size_t engineFramesAhead() const noexcept;

    /** Converts one engine sub-block (channel 1 falls back to channel 0 for a mono block) into
        the FIFOs; false, converting nothing, when the FIFOs could not take a full result.
        An empty block is accepted and ignored. Thread: audio thread. */
    bool push(const dsp::BufferView& block);

    /** Adds up to the host block's length of waiting frames into it: left into channel 0, right
        into every further channel. Frames beyond what is waiting are left untouched.
        Thread: audio thread. */
    void pull(dsp::BufferView& hostBuffer) noexcept;

    /** The conversion delay in host frames (0 at 48000 Hz). */
    std::size_t getLatency() const noexcept { return latency; }
    /** The largest host block given to prepare. */
    std::size_t getMaxHostBlock() const noexcept { return maxHostBlock; }
    /** Frames waiting in each FIFO. */
    std::size_t getFill() const noexcept { return fill; }

private:
    void prime(std::size_t frames);

    std::unique_ptr<Resampler> left;
    std::unique_ptr<Resampler> right;
    std::vector<float> leftFifo;
    std::vector<float> rightFifo;
    std::vector<float> scratch;
    std::atomic<double> hostRate{engineRate};
    std::size_t maxHostBlock = 0;
    std::size_t fill = 0;
    std::uint64_t engineFramesIn = 0;
    std::uint64_t hostFramesOut = 0;
    std::size_t latency = 0;
};

} // namespace qv::orvela::audio
