/*
 * Convolves with the active convolver alone until a different response arrives, which is loaded
 * into the idle one. The next process call runs both on the same input, fades from one to the
 * other and swaps their roles. The resting flag records whether that call produced plain silence,
 * which decides if skipSilentBlock may stand in for the following one.
 */
#include "dsp/convolution/FFTConvolutionProcessor.h"

#include <algorithm>
#include <stdexcept>

namespace qv::dsp
{

FFTConvolutionProcessor::FFTConvolutionProcessor(std::size_t blockSize_)
    : convolvers{PartitionedConvolver(blockSize_), PartitionedConvolver(blockSize_)},
      blockSize(blockSize_),
      scratch(blockSize_, 0.0f)
{
}

void FFTConvolutionProcessor::setImpulseResponse(const float* samples, std::size_t length)
{
    // The comparison is with the newest response loaded, even one still waiting for its fade, so
    // repeating it does not reload the incoming convolver.
    if (hasImpulseResponse && length == currentResponse.size() &&
        std::equal(samples, samples + length, currentResponse.begin()))
        return;

    std::vector<float> copy(samples, samples + length);
    if (hasImpulseResponse)
    {
        // Reloading the idle convolver again before the next block keeps only the newest response.
        loadInto(convolvers[1 - activeIndex], copy);
        currentResponse = std::move(copy);
        crossfadePending = true;
        return;
    }
    // The first response has nothing to fade from, so it goes straight into the active convolver.
    loadInto(convolvers[activeIndex], copy);
    currentResponse = std::move(copy);
    hasImpulseResponse = true;
}

void FFTConvolutionProcessor::loadInto(PartitionedConvolver& convolver, const std::vector<float>& response)
{
    convolver.reset();
    if (!convolver.init(blockSize, response.data(), response.size()))
        throw std::runtime_error("FFTConvolutionProcessor: failed to initialize with new impulse response");
}

void FFTConvolutionProcessor::process(const float* input, float* output)
{
    if (!hasImpulseResponse)
    {
        std::fill(output, output + blockSize, 0.0f);
        resting = true;
        return;
    }
    if (!crossfadePending)
    {
        convolvers[activeIndex].process(input, output, blockSize);
        resting = convolvers[activeIndex].isResting();
        return;
    }
    const std::size_t incoming = 1 - activeIndex;
    // The outgoing result goes to scratch first: output may be the input array, which the incoming
    // convolver still has to read.
    convolvers[activeIndex].process(input, scratch.data(), blockSize);
    convolvers[incoming].process(input, output, blockSize);
    resting = convolvers[activeIndex].isResting() && convolvers[incoming].isResting();
    const float length = static_cast<float>(blockSize);
    for (std::size_t i = 0; i < blockSize; ++i)
    {
        const float old = scratch[i];
        // With 4 samples the new response weighs 0, 0.25, 0.5 and 0.75; it reaches full weight at
        // the start of the next block.
        output[i] = old + (output[i] - old) * (static_cast<float>(i) / length);
    }
    activeIndex = incoming;
    crossfadePending = false;
}

void FFTConvolutionProcessor::setResting(bool enabled) noexcept
{
    for (PartitionedConvolver& convolver : convolvers)
        convolver.setResting(enabled);
}

// A pending crossfade is left to process: the incoming convolver has not taken a block yet.
bool FFTConvolutionProcessor::skipSilentBlock() noexcept
{
    if (!resting || crossfadePending)
        return false;
    // The convolver must still count the skipped samples to keep its place within a partition.
    if (hasImpulseResponse)
        convolvers[activeIndex].skipSilence(blockSize);
    return true;
}

void FFTConvolutionProcessor::reset()
{
    for (PartitionedConvolver& convolver : convolvers)
        convolver.reset();
    currentResponse.clear();
    std::fill(scratch.begin(), scratch.end(), 0.0f);
    activeIndex = 0;
    hasImpulseResponse = false;
    crossfadePending = false;
    resting = false;
}

} // namespace qv::dsp
