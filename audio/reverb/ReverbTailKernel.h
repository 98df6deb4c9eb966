#pragma once

#include "dsp/convolution/IFFTConvolutionProcessor.h"
#include "dsp/factory/IFactory.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace qv::orvela::audio
{

/** One generation of the live reverb's responses, ready to run: a convolver per channel already
    loaded with its response, and the pre-delay that goes with them. Built (allocating, planning
    FFTs) away from the audio thread, run on it, and destroyed away from it again. */
class ReverbTailKernel
{
public:
    /** Loads one convolver of blockSize frames per response (created through the factory, used only
        here). Thread: the regeneration thread or the message thread, never the audio thread. */
    ReverbTailKernel(const std::vector<std::vector<float>>& responses, float onsetMilliseconds, std::size_t blockSize,
                     dsp::IFactory& factory);

    /** Loads new responses into this kernel's convolvers, forgetting their old responses and input
        history, so that a retired kernel can be reused without planning FFTs again; creates
        convolvers only for responses beyond the ones it has. Thread: never the audio thread. */
    void reload(const std::vector<std::vector<float>>& responses, float onsetMilliseconds, dsp::IFactory& factory);

    /** Convolves exactly one block of channel's input into output (silence for a channel without a
        response). Thread: audio thread; allocates nothing. */
    void process(std::size_t channel, const float* input, float* output) noexcept;

    /** Lets the convolvers rest once their input has been silent for longer than the responses
        (the default), or makes them convolve every block. Thread: audio thread; allocates nothing. */
    void setResting(bool enabled) noexcept;
    /** True when the last block of every channel rested (nothing was convolved). Thread: audio thread. */
    bool isResting() const noexcept;
    /** While channel's convolver rests, takes a silent block without touching any samples, and
        the output of its last block (zeros) stands for this one; false, doing nothing, when process
        must take the block. Thread: audio thread. */
    bool skipSilentBlock(std::size_t channel) noexcept;

    /** Pre-delay of these responses in milliseconds. Thread: any thread. */
    float getOnsetMilliseconds() const noexcept { return onsetMilliseconds; }

private:
    std::vector<std::unique_ptr<dsp::IFFTConvolutionProcessor>> convolvers;
    float onsetMilliseconds;
    std::size_t blockSize;
};

} // namespace qv::orvela::audio
