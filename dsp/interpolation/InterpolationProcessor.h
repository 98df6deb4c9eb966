#pragma once

#include "dsp/interpolation/IInterpolationProcessor.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** Linear blend of two channels of a fixed block size; the smooth convolution uses it to glide
    from an old to a new impulse response. */
class InterpolationProcessor final : public IInterpolationProcessor
{
public:
    /** Prepares for inputs of exactly blockSize frames. */
    explicit InterpolationProcessor(std::size_t blockSize);

    /** Takes two channels of blockSize frames and returns their blend as one channel;
        throws DspException for any other shape. */
    BufferView process(const BufferView& input) override;
    void setPosition(float position) override;

private:
    float position = 0.0f;
    std::vector<float> output;
};

} // namespace qv::dsp
