#pragma once

#include "audio/resampling/Resampler.h"
#include "core/ports/IHostFrameConverter.h"
#include "dsp/buffers/BufferView.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::orvela::audio
{

/** Converts the engine's 48 kHz stereo mix to the host's rate in engine sub-blocks and keeps
    the result in two FIFOs until the host pulls it. The filter's start-up delay is primed away in
    prepare, and the engine renders exactly the frames a host block needs (engineFramesNeeded),
    so nothing is rendered ahead of the host.
    It also keeps the one clock that ties the two rates: an event at host frame h is played on the
    engine frame heard at host frame h + getLatency() (to within half an engine frame), and that
    engine frame is never one already rendered. At 48000 Hz both clocks are the same and the
    latency is 0.
    push, pull and the readers run on the audio thread and allocate nothing; prepare runs while
    the audio thread is idle. */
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

    /** The engine frames from the start of the current host block (the next frame pull hands
        out) to the engine frame on which an event hostFrames into that block takes effect.
        Thread: audio thread, between host blocks (it reads the pull position). */
    std::size_t toEngineFrames(std::size_t hostFrames) const override;

    /** Engine frames rendered beyond the engine frame of the current host block's start;
        negative when that frame is not rendered yet. The scheduler measures due frames from it. */
    std::int64_t engineFramesAhead() const noexcept;

    /** Engine frames still to push before hostFrames frames wait in the FIFOs. */
    std::size_t engineFramesNeeded(std::size_t hostFrames) const noexcept;

    /** Converts one engine sub-block of up to 256 frames (channel 1 falls back to channel 0 for
        a mono block) into the FIFOs; false, converting nothing, when the FIFOs could not take a
        full result. An empty block is accepted and ignored. Thread: audio thread. */
    bool push(const dsp::BufferView& block);

    /** Adds up to the host block's length of waiting frames into it: left into channel 0, right
        into every further channel. Frames beyond what is waiting are left untouched.
        Thread: audio thread. */
    void pull(dsp::BufferView& hostBuffer) noexcept;

    /** The delay from an event's host frame to the host frame where its sound starts, in host
        frames: the conversion delay rounded up to a whole frame, 0 at 48000 Hz. */
    std::size_t getLatency() const noexcept { return latency; }
    /** The largest host block given to prepare. */
    std::size_t getMaxHostBlock() const noexcept { return maxHostBlock; }
    /** Frames waiting in each FIFO. */
    std::size_t getFill() const noexcept { return fill; }

private:
    void prime(std::size_t frames);
    std::int64_t eventEngineFrame(std::uint64_t hostFrame) const noexcept;

    std::unique_ptr<Resampler> left;
    std::unique_ptr<Resampler> right;
    std::vector<float> leftFifo;
    std::vector<float> rightFifo;
    std::vector<float> scratch;
    // Host frames per engine frame, exactly as the converters use it, as up / down.
    std::uint64_t up = 1;
    std::uint64_t down = 1;
    std::uint64_t primedFrames = 0;
    std::size_t maxHostBlock = 0;
    std::size_t fill = 0;
    std::uint64_t engineFramesIn = 0;
    std::uint64_t hostFramesOut = 0;
    std::size_t latency = 0;
};

} // namespace qv::orvela::audio
