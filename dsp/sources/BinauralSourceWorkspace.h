#pragma once

#include "dsp/buffers/AlignedFloatBuffer.h"
#include "dsp/convolution/RealFft.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** The scratch one thread needs to run SharedSpectrumBinauralSource blocks: an FFT, the filtered
    responses of up to two sources, the spectrum and time buffers of one convolution and the block
    after overlap-add. Build one per thread, on one thread at a time: FFT planning is not
    thread-safe. */
struct BinauralSourceWorkspace
{
    /** Plans an FFT for blocks of blockSize samples. */
    explicit BinauralSourceWorkspace(std::size_t blockSize);

    /** Transforms of twice the block size rounded up to a power of two. */
    RealFft fft;
    /** The left ear's filtered response, zero-padded to the FFT's size; only the first blockSize
        samples are ever written. */
    AlignedFloatBuffer padded;
    /** The same for the right ear's response, so that both ears are filtered in one pass. */
    AlignedFloatBuffer paddedRight;
    /** The same for the ears of a second source filtered in the same pass. */
    AlignedFloatBuffer secondPadded;
    /** The second source's right ear. */
    AlignedFloatBuffer secondPaddedRight;
    /** A copy of the first source's two responses (left, then right) while the second's are
        looked up. */
    std::vector<float> heldResponses;
    /** Time-domain result of the inverse FFT. */
    AlignedFloatBuffer time;
    /** Real parts of the summed spectrum. */
    AlignedFloatBuffer sumRe;
    /** Imaginary parts of the summed spectrum. */
    AlignedFloatBuffer sumIm;
    /** One block after overlap-add, before the delay. */
    std::vector<float> convolved;
};

} // namespace qv::dsp
