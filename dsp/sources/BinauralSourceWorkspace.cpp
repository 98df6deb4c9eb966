/*
 * Sizes one thread's convolution scratch; the FFT, at least two blocks long, holds a block
 * convolved with a one-block response without wrapping around. It is built first because other
 * buffers take its size.
 */
#include "dsp/sources/BinauralSourceWorkspace.h"

#include "dsp/hrtf/FrequencyDomainKernels.h"

namespace qv::dsp
{

BinauralSourceWorkspace::BinauralSourceWorkspace(std::size_t blockSize)
    : fft(2 * spectral::nextPowerOfTwo(blockSize)),
      padded(fft.getSize()),
      paddedRight(fft.getSize()),
      secondPadded(fft.getSize()),
      secondPaddedRight(fft.getSize()),
      heldResponses(2 * blockSize, 0.0f),
      time(fft.getSize()),
      sumRe(fft.getComplexSize()),
      sumIm(fft.getComplexSize()),
      convolved(blockSize, 0.0f)
{
}

} // namespace qv::dsp
