/*
 * Keeps the latest results in a ring ordered by age and sums, for each output sample, the one
 * sample of every stored result that falls on it.
 */
#include "dsp/convolution/OverlapAndAddProcessor.h"

#include "dsp/processing/DspException.h"

#include <algorithm>

namespace qv::dsp
{

OverlapAndAddProcessor::OverlapAndAddProcessor(std::size_t blockSize_, std::size_t maxSize_)
    : blockSize(blockSize_),
      maxSize(maxSize_),
      frames((blockSize_ == 0 ? 0 : maxSize_ / blockSize_) + 1, std::vector<float>(maxSize_, 0.0f)),
      output(blockSize_, 0.0f)
{
}

BufferView OverlapAndAddProcessor::process(const BufferView& input)
{
    if (input.numChannels != 1)
        throw DspException("OverlapAndAddProcessor requires exactly one channel");
    if (input.numFrames != maxSize)
        throw DspException("OverlapAndAddProcessor input size does not match max size");

    // Rotating swaps the vectors' storage only, so no sample is moved and nothing is allocated.
    std::rotate(frames.rbegin(), frames.rbegin() + 1, frames.rend());
    // The rotation brought the oldest result to the front, where the new one replaces it.
    std::copy_n(input.channels[0], maxSize, frames[0].begin());

    for (std::size_t i = 0; i < blockSize; ++i)
    {
        float sum = 0.0f;
        // With blocks of 4 and results of 10, sample 0 adds frames[0][0], frames[1][4] and
        // frames[2][8], while sample 2 stops after frames[1][6].
        for (std::size_t j = 0; j < frames.size() && i + blockSize * j < maxSize; ++j)
            sum += frames[j][i + blockSize * j];
        output[i] = sum;
    }
    return makeMonoView(output.data(), blockSize);
}

} // namespace qv::dsp
