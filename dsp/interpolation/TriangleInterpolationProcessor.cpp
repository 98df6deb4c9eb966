/*
 * Scales three channels by their stored weights and adds them into an owned buffer, whose fixed
 * size is also the required input length.
 */
#include "dsp/interpolation/TriangleInterpolationProcessor.h"

#include "dsp/processing/DspException.h"

namespace qv::dsp
{

// The weights start at 0, so the output is silent until setWeights is called.
TriangleInterpolationProcessor::TriangleInterpolationProcessor(std::size_t length) : output(length, 0.0f) {}

BufferView TriangleInterpolationProcessor::process(const BufferView& input)
{
    if (input.numChannels != 3)
        throw DspException("TriangleInterpolationProcessor requires exactly three channels");
    if (input.numFrames != output.size())
        throw DspException("TriangleInterpolationProcessor input size does not match block size");

    const float* a = input.channels[0];
    const float* b = input.channels[1];
    const float* c = input.channels[2];
    // Weights 0.5, 0.25, 0.25 on samples 1, 2, 4 give 0.5 + 0.5 + 1 = 2.
    for (std::size_t i = 0; i < output.size(); ++i)
        output[i] = weight0 * a[i] + weight1 * b[i] + weight2 * c[i];
    return makeMonoView(output.data(), output.size());
}

void TriangleInterpolationProcessor::setWeights(float w0, float w1, float w2)
{
    weight0 = w0;
    weight1 = w1;
    weight2 = w2;
}

} // namespace qv::dsp
