#pragma once

#include "dsp/buffers/AlignedFloatBuffer.h"
#include "dsp/convolution/RealFft.h"
#include "dsp/convolution/SilentInputCounter.h"

#include <cstddef>

namespace qv::dsp
{

/** The late part of a long response, convolved with large partitions whose work is spread evenly
    over the small blocks of the caller: each small block does one share of the spectral sums, so
    no block pays for a whole large partition at once. Its output is the convolution with the
    given segment delayed by two large partitions, which is the head start the spreading needs;
    PartitionedConvolver covers those first taps with small partitions. Rests like UniformConvolver
    once its input has been silent for longer than everything it remembers. Allocates only in init. */
class TailConvolver
{
public:
    /** Loads a segment with an empty input history. tickSize is the small block, a power of two;
        partitionSize is a multiple of it; fft must be planned for 2 * partitionSize and outlive
        this object's use of it. */
    void init(std::size_t tickSize, std::size_t partitionSize, RealFft& fft, const float* segment,
              std::size_t segmentLength);
    /** Writes length output samples and takes length input samples; a call never crosses a
        multiple of tickSize (counted from init). */
    void process(const float* input, float* output, std::size_t length) noexcept;
    /** Forgets the segment and the input history; the stage then outputs silence. */
    void reset() noexcept;

    /** Lets the stage rest on long silences (the default) or makes it convolve every sample.
        Kept across init and reset. */
    void setResting(bool enabled) noexcept { restingEnabled = enabled; }
    /** True when the last process call rested (computed nothing). */
    bool isResting() const noexcept { return resting; }
    /** While resting, takes length silent input samples without reading or writing any (a call
        may cross ticks). Ignored unless resting. */
    void skipSilence(std::size_t length) noexcept;

private:
    void rest(float* output, std::size_t length) noexcept;
    void finishTick() noexcept;
    void startPeriod() noexcept;
    void accumulateShare(std::size_t share) noexcept;

    RealFft* fft = nullptr;
    std::size_t tickSize = 0;
    std::size_t partitionSize = 0;
    std::size_t ticksPerPeriod = 0;
    std::size_t rowLength = 0;
    std::size_t partitionCount = 0;
    AlignedFloatBuffer responseRe, responseIm;
    AlignedFloatBuffer historyRe, historyIm;
    std::size_t newestRow = 0;
    AlignedFloatBuffer window;
    AlignedFloatBuffer sumRe, sumIm;
    AlignedFloatBuffer result;
    AlignedFloatBuffer playing;   // output of the current period
    AlignedFloatBuffer computing; // output of the next period, finished on its last tick
    std::size_t tick = 0;         // index of the current tick within the period
    std::size_t filled = 0;       // samples of the current tick taken so far
    SilentInputCounter silentInput;
    std::size_t settleSamples = 0; // silent input after which every buffer holds only zeros
    bool restingEnabled = true;
    bool resting = false;
};

} // namespace qv::dsp
