#pragma once

#include "dsp/interpolation/ITriangleInterpolationProcessor.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** w0 * channel 0 + w1 * channel 1 + w2 * channel 2 over a fixed length; allocates nothing in
    process, so it is safe for per-block lookups. */
class TriangleInterpolationProcessor final : public ITriangleInterpolationProcessor
{
public:
    /** Prepares for inputs of exactly length frames. */
    explicit TriangleInterpolationProcessor(std::size_t length);

    /** Takes three channels of length frames and returns their weighted sum as one channel;
        throws DspException for any other shape. */
    BufferView process(const BufferView& input) override;
    void setWeights(float w0, float w1, float w2) override;

private:
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    std::vector<float> output;
};

} // namespace qv::dsp
