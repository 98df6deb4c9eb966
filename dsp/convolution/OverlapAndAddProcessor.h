#pragma once

#include "dsp/convolution/IOverlapAndAddProcessor.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** Overlap-add of results of maxSize frames that start blockSize frames apart: each call takes
    one result and returns the next blockSize frames of the summed stream. */
class OverlapAndAddProcessor final : public IOverlapAndAddProcessor
{
public:
    /** Keeps maxSize / blockSize + 1 results, enough for every result that overlaps a block. */
    OverlapAndAddProcessor(std::size_t blockSize, std::size_t maxSize);

    /** Takes one channel of maxSize frames and returns one channel of blockSize frames;
        throws DspException for any other shape. */
    BufferView process(const BufferView& input) override;

private:
    std::size_t blockSize;
    std::size_t maxSize;
    std::vector<std::vector<float>> frames; // frames[0] is the newest result
    std::vector<float> output;
};

} // namespace qv::dsp
