/*
 * Renders one mono block for one ear: filter the response, convolve the block while gliding from
 * the last response to this one, then apply the delay and gain ramps. The setters only store
 * values, so the last call before process wins and a value left alone carries on into later
 * blocks. Each block leaves its settings and filtered response as the starting point of the next,
 * so blocks must arrive in stream order.
 */
#include "dsp/sources/VirtualSourceProcessor.h"

#include "dsp/factory/IFactory.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace qv::dsp
{
namespace
{
constexpr float engineSampleRate = 48000.0f;
constexpr float millisecondsPerSample = 0.020833334f; // 1000 / 48000
} // namespace

// A block convolved with a response of equal length gives 2 * blockSize - 1 samples, 511 for 256,
// hence the length given to the overlap-add. Without a delay line the ramp buffer stays empty, as
// only throughLine touches it.
VirtualSourceProcessor::VirtualSourceProcessor(std::size_t blockSize_, IFactory& factory, Delay delayKind)
    : smoothConvolution(factory.createSmoothConvolutionProcessor(blockSize_)),
      overlapAndAdd(factory.createOverlapAndAddProcessor(blockSize_, 2 * blockSize_ - 1)),
      lowPass(factory.createLowPassProcessor(engineSampleRate, blockSize_)),
      nearFieldFilter(factory.createNearFieldFilterProcessor(engineSampleRate, blockSize_)),
      delayLine(delayKind == Delay::line ? factory.createDelayLineProcessor(
                                               engineSampleRate, std::chrono::duration<double>(maximumDelaySeconds))
                                         : nullptr),
      blockSize(blockSize_),
      hrirCopy(blockSize_, 0.0f),
      previousFilteredHrir(blockSize_, 0.0f),
      currentFilteredHrir(blockSize_, 0.0f),
      delayRampMs(delayKind == Delay::line ? blockSize_ : 0, 0.0f),
      output(blockSize_, 0.0f)
{
}

BufferView VirtualSourceProcessor::process(const BufferView& input)
{
    assert(input.numChannels >= 1 && input.numFrames >= blockSize && "an ear reads exactly one block");
    filterResponse();
    if (!initialised)
    {
        // The first block has nothing to glide from.
        previousFilteredHrir = currentFilteredHrir;
        // Equal start and end values make both ramps flat, so the first block sounds at its full
        // gain instead of fading in from 0.
        previousGain = gain;
        previousDelaySamples = delaySamples;
        initialised = true;
    }
    delayAndScale(convolve(input.channels[0]));
    previousDelaySamples = delaySamples;
    previousGain = gain;
    // The swap moves no samples. What lands in currentFilteredHrir is stale, and the next
    // filterResponse overwrites all of it.
    previousFilteredHrir.swap(currentFilteredHrir);
    return makeMonoView(output.data(), blockSize);
}

void VirtualSourceProcessor::filterResponse()
{
    // The pointer is kept between blocks, so a response that is not replaced is read again here
    // each time.
    if (hrir != nullptr)
        std::copy_n(hrir, blockSize, hrirCopy.begin());
    else
        std::fill(hrirCopy.begin(), hrirCopy.end(), 0.0f);
    lowPass->setCutoff(lowPassCutoffHz);
    const BufferView lowPassed = lowPass->process(makeMonoView(hrirCopy.data(), blockSize));
    nearFieldFilter->setGain(nearFieldGain);
    // The shelf keeps its memory from one block's response to the next.
    const BufferView shelved = nearFieldFilter->process(lowPassed);
    std::copy_n(shelved.channels[0], blockSize, currentFilteredHrir.begin());
}

const float* VirtualSourceProcessor::convolve(const float* input)
{
    BufferView smoothInput;
    smoothInput.channels[0] = const_cast<float*>(input);
    smoothInput.channels[1] = previousFilteredHrir.data();
    smoothInput.channels[2] = currentFilteredHrir.data();
    smoothInput.numChannels = 3;
    smoothInput.numFrames = blockSize;
    return overlapAndAdd->process(smoothConvolution->process(smoothInput)).channels[0];
}

void VirtualSourceProcessor::delayAndScale(const float* convolved)
{
    // i / N as a product: exact for the power-of-two block sizes in use, and no division per sample.
    const float step = 1.0f / static_cast<float>(blockSize);
    const float* delayed = delayLine ? throughLine(convolved, step) : convolved;
    for (std::size_t i = 0; i < blockSize; ++i)
    {
        // position runs from 0 to (N - 1) / N, so the target itself falls on the next block's
        // first sample: with N = 4 and a gain going from 0 to 1, the factors are 0, 0.25, 0.5 and
        // 0.75, and the next block starts at 1.
        const float position = static_cast<float>(i) * step;
        output[i] = (previousGain + position * (gain - previousGain)) * delayed[i];
    }
}

const float* VirtualSourceProcessor::throughLine(const float* convolved, float step)
{
    for (std::size_t i = 0; i < blockSize; ++i)
    {
        const float position = static_cast<float>(i) * step;
        // The line takes one delay per sample, in milliseconds: 48 samples become 1 ms.
        delayRampMs[i] =
            (previousDelaySamples + position * (delaySamples - previousDelaySamples)) * millisecondsPerSample;
    }
    BufferView delayInput;
    delayInput.channels[0] = const_cast<float*>(convolved);
    delayInput.channels[1] = delayRampMs.data();
    delayInput.numChannels = 2;
    delayInput.numFrames = blockSize;
    return delayLine->process(delayInput).channels[0];
}

void VirtualSourceProcessor::setHrir(const float* hrir_)
{
    hrir = hrir_;
}

void VirtualSourceProcessor::setGain(float gain_)
{
    gain = gain_;
}

void VirtualSourceProcessor::setDelay(float delaySamples_)
{
    delaySamples = delaySamples_;
}

void VirtualSourceProcessor::setLowPassCutoff(float cutoffHz)
{
    lowPassCutoffHz = cutoffHz;
}

void VirtualSourceProcessor::setNearFieldGain(float gain_)
{
    nearFieldGain = gain_;
}

} // namespace qv::dsp
