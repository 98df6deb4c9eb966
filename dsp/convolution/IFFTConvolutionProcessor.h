#pragma once

#include <cstddef>

namespace qv::dsp
{

/** Streams a signal through a long impulse response, block by block, and crossfades over one
    block when the response is replaced. Not an IProcessor: it works on raw sample pointers of a
    fixed block size. */
class IFFTConvolutionProcessor
{
public:
    virtual ~IFFTConvolutionProcessor() = default;

    /** Loads a response (copied). An identical response is ignored; a different one is faded in
        over the next block. Allocates. Throws std::runtime_error when the convolution cannot be
        set up (a block size of 0). */
    virtual void setImpulseResponse(const float* samples, std::size_t length) = 0;
    /** Convolves exactly blockSize input samples into blockSize output samples (the two may be
        the same array); silence while no response is loaded. Allocates nothing. */
    virtual void process(const float* input, float* output) = 0;
    /** Forgets the response and all convolution state. */
    virtual void reset() = 0;
    /** Lets the convolution rest once its input has been silent for longer than the response (the
        default: process then computes nothing and writes zeros, the output unchanged), or makes it
        convolve every block, for comparing the two. Kept across reset. Allocates nothing. */
    virtual void setResting(bool enabled) noexcept = 0;
    /** True when the last process call rested: it computed nothing and wrote zeros. */
    virtual bool isResting() const noexcept = 0;
    /** While resting, takes a silent input block without reading it or writing an output: the
        same as process with zeros, whose output would be zeros. Returns false, doing nothing, when
        not resting; process must then take the block. Allocates nothing. */
    virtual bool skipSilentBlock() noexcept = 0;
};

} // namespace qv::dsp
