/*
 * Mixes two channels sample by sample into one owned buffer, whose size is fixed at construction
 * and doubles as the required input length.
 */
#include "dsp/interpolation/InterpolationProcessor.h"

#include "dsp/processing/DspException.h"

namespace qv::dsp
{

InterpolationProcessor::InterpolationProcessor(std::size_t blockSize) : output(blockSize, 0.0f) {}

BufferView InterpolationProcessor::process(const BufferView& input)
{
    if (input.numChannels != 2)
        throw DspException("InterpolationProcessor requires exactly two channels");
    if (input.numFrames != output.size())
        throw DspException("InterpolationProcessor input size does not match block size");

    const float* a = input.channels[0];
    const float* b = input.channels[1];
    // The two weights sum to 1: at position 0.25 each output sample is 0.75 of channel 0 plus 0.25
    // of channel 1.
    const float keep = 1.0f - position;
    for (std::size_t i = 0; i < output.size(); ++i)
        output[i] = keep * a[i] + position * b[i];
    return makeMonoView(output.data(), output.size());
}

void InterpolationProcessor::setPosition(float newPosition)
{
    position = newPosition;
}

} // namespace qv::dsp
