#pragma once

#include "dsp/buffers/AlignedFloatBuffer.h"
#include "dsp/convolution/RealFft.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::dsp
{

/** The scratch one thread needs to run SharedSpectrumBinauralSource blocks: an FFT, the spectrum
    and time buffers of one convolution and the block after overlap-add. Build one per thread,
    on one thread at a time: FFT planning is not thread-safe. */
struct BinauralSourceWorkspace
{
    /** Plans an FFT for blocks of blockSize samples. */
    explicit BinauralSourceWorkspace(std::size_t blockSize);

    /** Transforms of twice the block size rounded up to a power of two. */
    RealFft fft;
    /** The left ear's response as the source's control gives it, then filtered in place,
        zero-padded to the FFT's size; only the first blockSize samples are ever written. */
    AlignedFloatBuffer padded;
    /** The same for the right ear's response, so that both ears are filtered in one pass. */
    AlignedFloatBuffer paddedRight;
    /** Time-domain result of the inverse FFT. */
    AlignedFloatBuffer time;
    /** Real parts of the summed spectrum. */
    AlignedFloatBuffer sumRe;
    /** Imaginary parts of the summed spectrum. */
    AlignedFloatBuffer sumIm;
    /** One block after overlap-add, before the delay. */
    std::vector<float> convolved;
    /** i / blockSize for each sample: where the sample lies between the last and this block's
        delay and gain. */
    std::vector<float> ramp;
    /** Per sample of a delayed read: the ring index of the sample the read centres on. */
    std::vector<std::int32_t> readIndex;
    /** Per sample of a delayed read: the fraction between that sample and the one before. */
    std::vector<float> readFraction;
    /** Per sample of a delayed read, four floats: the four neighbours, oldest first (two and
        one before, the centre, one after). */
    std::vector<float> neighbours;
};

} // namespace qv::dsp
