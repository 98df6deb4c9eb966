/*
 * Fades from channel 1 to channel 0 as the position rises, writing into an owned buffer that
 * follows the length of each block.
 */
#include "dsp/interpolation/XFaderProcessor.h"

#include "dsp/processing/DspException.h"

namespace qv::dsp
{

XFaderProcessor::XFaderProcessor(float initialPosition, std::size_t blockSize)
    : position(initialPosition),
      output(blockSize, 0.0f)
{
}

void XFaderProcessor::setPosition(float newPosition)
{
    position = newPosition;
}

BufferView XFaderProcessor::process(const BufferView& input)
{
    if (input.numChannels != 2)
        throw DspException("XFaderProcessor requires a two-channel input (A signal and B reference)");
    const std::size_t frames = input.numFrames;
    // A longer block may move the buffer, so the data pointer is taken afterwards.
    output.resize(frames);
    const float* a = input.channels[0];
    const float* b = input.channels[1];
    // At position 0.25, A = 1 and B = 0.2 give 0.2 + 0.8 * 0.25 = 0.4.
    for (std::size_t i = 0; i < frames; ++i)
        output[i] = b[i] + (a[i] - b[i]) * position;
    return makeMonoView(output.data(), frames);
}

} // namespace qv::dsp
