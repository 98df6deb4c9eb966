/*
 * Weights each sample by a raised cosine into a buffer kept between calls, which the returned view
 * points to.
 */
#include "dsp/convolution/HannWindowProcessor.h"

#include <cmath>

namespace qv::dsp
{

BufferView HannWindowProcessor::process(const BufferView& input)
{
    const std::size_t n = input.numFrames;
    output.assign(n, 0.0f);
    if (n == 0)
        return BufferView{};

    const float* in = input.channels[0];
    // One sample passes unchanged, since n - 1 would be a zero divisor below.
    if (n == 1)
    {
        output[0] = in[0];
        return makeMonoView(output.data(), n);
    }
    // Five samples get the weights 0, 0.5, 1, 0.5 and 0.
    const double step = 2.0 * M_PI / static_cast<double>(n - 1);
    for (std::size_t i = 0; i < n; ++i)
        output[i] = static_cast<float>(0.5 - 0.5 * std::cos(step * static_cast<double>(i))) * in[i];
    return makeMonoView(output.data(), n);
}

} // namespace qv::dsp
