#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qv::orvela::audio
{

/** Converts a sound of known length to another rate block by block, with the import filter: a
    long linear-phase filter whose delay is compensated, so that output frame n lies at time
    n / toRate of the input. Fed in blocks, the converter keeps only a block and its filter state
    in memory, and the result is the same sample for sample however the input is cut into
    blocks; resampleChannel and resampleClip are built on it, so a file converted block by block
    equals the clip converted in one go. For the output path's steady conversion use Resampler.
    Not copyable; one sound per object; any one thread. */
class ClipStreamResampler
{
public:
    /** Largest number of frames per channel that push takes, and that the sink is handed at once. */
    static constexpr std::size_t blockFrames = 8192;

    /** Receives converted frames: one pointer per channel, the frame count; false stops the
        conversion. */
    using Sink = std::function<bool(const float* const* channels, std::size_t frames)>;

    /** A converter for numChannels channels (1 or more) of inputFrames frames each. Throws
        core::InvalidSampleRateException with "Resampler sample rates must be positive" for a
        rate of 0 or less. Equal rates pass the samples through unchanged. */
    ClipStreamResampler(double fromRate, double toRate, std::size_t numChannels, std::uint64_t inputFrames);
    ~ClipStreamResampler();

    ClipStreamResampler(const ClipStreamResampler&) = delete;
    ClipStreamResampler& operator=(const ClipStreamResampler&) = delete;

    /** Frames per channel the whole conversion delivers: llround(inputFrames x toRate / fromRate),
        the input length itself at equal rates. */
    std::uint64_t getOutputFrames() const noexcept;

    /** Converts the next frames (at most blockFrames) of every channel and hands what comes out
        to sink; input beyond the announced length is ignored. False when the sink refused. */
    bool push(const float* const* channels, std::size_t frames, const Sink& sink);

    /** Ends the input and hands the rest to sink, so that exactly getOutputFrames() frames were
        delivered in all; what the filter does not deliver is silence. False when the sink refused. */
    bool finish(const Sink& sink);

private:
    struct Converter;

    bool deliver(const float* const* channels, std::size_t frames, const Sink& sink);
    bool drain(const float* const* input, std::size_t frames, const Sink& sink);

    std::size_t numChannels;
    std::uint64_t inputFrames;
    std::uint64_t outputFrames;
    std::uint64_t consumed = 0;
    std::uint64_t delivered = 0;
    std::unique_ptr<Converter> converter; // none at equal rates
    std::vector<float> output;            // one block of converted frames, channel after channel
    std::vector<float*> outputPointers;
    std::vector<const float*> inputPointers;
};

} // namespace qv::orvela::audio
