/*
 * Delays each channel by the room's pre-delay and convolves it with a generated response. The
 * setters pass their value to the generator or the estimators and mark the responses out of date,
 * so the cost of rebuilding falls on the next process call, which runs regenerate before it
 * handles audio. regenerate scales the new responses by the estimated start level, loads them into
 * the convolvers and refreshes the pre-delay that process feeds to the delay lines.
 */
#include "dsp/reverb/ReverbTailProcessor.h"

#include "dsp/factory/IFactory.h"
#include "dsp/hrtf/HrtfDatasetKind.h"
#include "dsp/processing/DspException.h"

#include <algorithm>

namespace qv::dsp
{
namespace
{
// Called from the first member initializer, so a bad count throws before the database and the
// generator are built.
std::size_t checkedChannelCount(std::size_t channelCount)
{
    if (channelCount == 0)
        throw DspException("ReverbTailProcessor requires at least one channel");
    if (channelCount > BufferView::maxChannels)
        throw DspException("ReverbTailProcessor channel count exceeds BufferView::maxChannels");
    return channelCount;
}
} // namespace

// hrtf is declared before generator, so the database exists when its pointer is passed on and is
// destroyed after the generator.
ReverbTailProcessor::ReverbTailProcessor(std::size_t channelCount_, std::size_t blockSize_, float sampleRate_,
                                         IFactory& factory)
    : channelCount(checkedChannelCount(channelCount_)),
      blockSize(blockSize_),
      sampleRate(sampleRate_),
      hrtf(factory.createHrtfDatabase(HrtfDatasetKind::TimeAligned)),
      generator(factory.createReverbTailIRGenerator(channelCount_, sampleRate_, hrtf.get())),
      onsetEstimator(factory.createReverbTailOnsetEstimator()),
      startLevelEstimator(factory.createReverbTailStartLevelEstimator()),
      delayBuffer(blockSize_, 0.0f),
      outputs(channelCount_, std::vector<float>(blockSize_, 0.0f))
{
    for (std::size_t i = 0; i < channelCount; ++i)
    {
        convolvers.push_back(factory.createFFTConvolutionProcessor(blockSize));
        delayLines.push_back(factory.createDelayLineProcessor(sampleRate, std::chrono::duration<double>(0.1)));
    }
    // A starting value that holds until setHfDamping is called; ReverbTailIRGenerator turns 0.4
    // into a top-band decay of about 0.4 times the RT60.
    generator->setHfDamping(0.4f);
}

void ReverbTailProcessor::checkInput(const BufferView& input) const
{
    if (input.numChannels == 0)
        throw DspException("ReverbTailProcessor requires at least one input channel");
    // The convolvers always consume a whole block; a shorter view would be read past its end.
    if (input.numFrames != blockSize)
        throw DspException("ReverbTailProcessor input size does not match block size");
}

BufferView ReverbTailProcessor::process(const BufferView& input)
{
    checkInput(input);
    // This comes before the fill below, which reads the onsetMilliseconds that regenerate updates.
    if (dirty)
        regenerate();

    const std::size_t frames = input.numFrames;
    std::fill_n(delayBuffer.begin(), frames, onsetMilliseconds);
    BufferView result;
    for (std::size_t i = 0; i < channelCount; ++i)
    {
        BufferView delayInput;
        // Outputs beyond the input's channels reuse its last one: 2 inputs and 4 outputs read
        // channels 0, 1, 1, 1.
        delayInput.channels[0] = input.channels[std::min(i, input.numChannels - 1)];
        // The second channel carries the delay in milliseconds, one value per frame, constant
        // within a block.
        delayInput.channels[1] = delayBuffer.data();
        delayInput.numChannels = 2;
        delayInput.numFrames = frames;
        const BufferView delayed = delayLines[i]->process(delayInput);
        outputs[i].resize(frames);
        convolvers[i]->process(delayed.channels[0], outputs[i].data());
        // The result points into outputs, so the next process call overwrites it.
        result.channels[i] = outputs[i].data();
    }
    result.numChannels = channelCount;
    result.numFrames = frames;
    return result;
}

void ReverbTailProcessor::regenerate()
{
    std::vector<std::vector<float>> responses = generator->generate();
    const float level = startLevelEstimator->estimateStartLevel();
    for (std::vector<float>& response : responses)
        for (float& sample : response)
            sample *= level;
    // Should fewer responses than channels arrive, the remaining convolvers keep what they had.
    const std::size_t loaded = std::min(channelCount, responses.size());
    for (std::size_t i = 0; i < loaded; ++i)
        convolvers[i]->setImpulseResponse(responses[i].data(), responses[i].size());
    onsetMilliseconds = onsetEstimator->estimateOnsetSamples() / sampleRate * 1000.0f;
    // Cleared last, so if a step above throws, the next process call tries again.
    dirty = false;
}

// Room sizes go to both estimators, so that pre-delay and start level describe the same room.
void ReverbTailProcessor::setWidth(float widthMetres)
{
    onsetEstimator->setWidth(widthMetres);
    startLevelEstimator->setWidth(widthMetres);
    dirty = true;
}

void ReverbTailProcessor::setHeight(float heightMetres)
{
    onsetEstimator->setHeight(heightMetres);
    startLevelEstimator->setHeight(heightMetres);
    dirty = true;
}

void ReverbTailProcessor::setDepth(float depthMetres)
{
    onsetEstimator->setDepth(depthMetres);
    startLevelEstimator->setDepth(depthMetres);
    dirty = true;
}

void ReverbTailProcessor::setRt60(const std::chrono::duration<float>& seconds)
{
    generator->setRt60(seconds);
    dirty = true;
}

void ReverbTailProcessor::setScattering(float scattering)
{
    generator->setScattering(scattering);
    dirty = true;
}

void ReverbTailProcessor::setHfDamping(float damping)
{
    generator->setHfDamping(damping);
    dirty = true;
}

// Absorption affects only the level, yet the next block still rebuilds the whole set from new
// noise.
void ReverbTailProcessor::setAbsorption(float absorption)
{
    startLevelEstimator->setAbsorption(absorption);
    dirty = true;
}

void ReverbTailProcessor::setStartDensity(std::size_t pulsesPerSecond)
{
    generator->setStartDensity(pulsesPerSecond);
    dirty = true;
}

void ReverbTailProcessor::setEndDensity(std::size_t pulsesPerSecond)
{
    generator->setEndDensity(pulsesPerSecond);
    dirty = true;
}

} // namespace qv::dsp
