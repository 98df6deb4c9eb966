#include "audio/reverb/ReverbTailProcessor.h"

#include "audio/reverb/ReverbTailKernelBuilder.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

namespace qv::orvela::audio
{
namespace
{
// The longest pre-delay the delay lines hold.
constexpr double maximumPreDelaySeconds = 0.1;
} // namespace

ReverbTailProcessor::ReverbTailProcessor(float sampleRate, std::size_t blockSize_, dsp::IFactory& factory)
{
    build(sampleRate, blockSize_, factory);
}

ReverbTailProcessor::~ReverbTailProcessor()
{
    tearDown();
}

void ReverbTailProcessor::prepare(float sampleRate, std::size_t blockSize_, dsp::IFactory& factory)
{
    tearDown();
    build(sampleRate, blockSize_, factory);
}

void ReverbTailProcessor::tearDown()
{
    // The thread goes first: it may still be building into the handover.
    regenerator.reset();
    incomingKernel.reset();
    liveKernel.reset();
    handover.reset();
}

void ReverbTailProcessor::build(float sampleRate, std::size_t blockSize_, dsp::IFactory& factory)
{
    blockSize = blockSize_;
    rate = sampleRate;
    auto builder = std::make_unique<ReverbTailKernelBuilder>(channelCount, blockSize, sampleRate, factory);
    liveKernel = builder->build(settings);
    liveKernel->setResting(restingEnabled);
    dirty = false;
    resting = false;
    delayLines.clear();
    for (std::size_t i = 0; i < channelCount; ++i)
        delayLines.push_back(
            factory.createDelayLineProcessor(sampleRate, std::chrono::duration<double>(maximumPreDelaySeconds)));
    // A delay line keeps the longest delay plus the three samples its interpolation reads around
    // it; the block that skips it is counted as silent before it was written.
    delaySettleFrames =
        static_cast<std::size_t>(std::ceil(static_cast<double>(sampleRate) * maximumPreDelaySeconds)) + 4 + blockSize;
    silentSend = {};
    delayBuffer.assign(blockSize, 0.0f);
    fadeScratch.assign(blockSize, 0.0f);
    silence.assign(blockSize, 0.0f);
    outputs.assign(channelCount, std::vector<float>(blockSize, 0.0f));
    handover = std::make_unique<ReverbTailHandover>();
    regenerator = std::make_unique<ReverbTailRegenerator>(*handover, std::move(builder));
}

dsp::BufferView ReverbTailProcessor::process(const dsp::BufferView& input)
{
    // The convolvers always consume a whole block; a shorter view would be read past its end.
    if (input.numChannels == 0 || input.numFrames != blockSize)
        return {};
    if (dirty)
    {
        handover->postRequest(settings);
        dirty = false;
    }
    // A new kernel is taken only when the one it replaces can be handed back right after.
    if (handover->canRetire())
    {
        incomingKernel = handover->takeKernel();
        if (incomingKernel)
            incomingKernel->setResting(restingEnabled);
    }

    const ReverbTailKernel& timing = incomingKernel ? *incomingKernel : *liveKernel;
    const float lookaheadMilliseconds = static_cast<float>(lookahead) * 1000.0f / rate;
    preDelayMilliseconds = std::max(0.0f, timing.getOnsetMilliseconds() - lookaheadMilliseconds);
    delayBufferFilled = false;
    const bool restedBefore = resting; // the outputs hold zeros
    bool delaysRested = true;
    dsp::BufferView result;
    for (std::size_t i = 0; i < channelCount; ++i)
    {
        const float* delayed = delay(i, input.channels[std::min(i, input.numChannels - 1)]);
        const bool delayRested = delayed == silence.data();
        delaysRested = delaysRested && delayRested;
        // Still at rest: the convolver only counts the block, and its zeros stay in the output.
        if (!(restedBefore && delayRested && !incomingKernel && liveKernel->skipSilentBlock(i)))
            runConvolution(i, delayed);
        result.channels[i] = outputs[i].data();
    }
    resting = delaysRested && kernelsRest();
    finishCrossfade();
    result.numChannels = channelCount;
    result.numFrames = blockSize;
    return result;
}

// A delay line whose memory is all zeros and whose input is silent would return zeros: it is
// skipped and left as it is, which is the same since every sample it holds is zero.
const float* ReverbTailProcessor::delay(std::size_t channel, float* send) noexcept
{
    const bool silent = silentSend[channel].take(send, blockSize);
    if (restingEnabled && silent && silentSend[channel].hasLasted(delaySettleFrames))
        return silence.data();
    if (!delayBufferFilled)
    {
        std::fill(delayBuffer.begin(), delayBuffer.end(), preDelayMilliseconds);
        delayBufferFilled = true;
    }
    dsp::BufferView delayInput;
    delayInput.channels[0] = send;
    delayInput.channels[1] = delayBuffer.data();
    delayInput.numChannels = 2;
    delayInput.numFrames = blockSize;
    return delayLines[channel]->process(delayInput).channels[0];
}

bool ReverbTailProcessor::kernelsRest() const noexcept
{
    return liveKernel->isResting() && (!incomingKernel || incomingKernel->isResting());
}

void ReverbTailProcessor::setResting(bool enabled) noexcept
{
    restingEnabled = enabled;
    if (liveKernel)
        liveKernel->setResting(enabled);
    if (incomingKernel)
        incomingKernel->setResting(enabled);
}

void ReverbTailProcessor::runConvolution(std::size_t channel, const float* delayed) noexcept
{
    float* output = outputs[channel].data();
    if (!incomingKernel)
    {
        liveKernel->process(channel, delayed, output);
        return;
    }
    // The new responses start with an empty input history and glide in linearly over the block.
    liveKernel->process(channel, delayed, fadeScratch.data());
    incomingKernel->process(channel, delayed, output);
    const float length = static_cast<float>(blockSize);
    for (std::size_t i = 0; i < blockSize; ++i)
    {
        const float old = fadeScratch[i];
        output[i] = old + (output[i] - old) * (static_cast<float>(i) / length);
    }
}

void ReverbTailProcessor::finishCrossfade() noexcept
{
    if (!incomingKernel)
        return;
    const bool retired = handover->retire(liveKernel);
    assert(retired); // guaranteed by the canRetire check before taking the kernel
    (void)retired;
    liveKernel = std::move(incomingKernel);
}

void ReverbTailProcessor::setWidth(float widthMetres) noexcept
{
    settings.widthMetres = widthMetres;
    dirty = true;
}

void ReverbTailProcessor::setHeight(float heightMetres) noexcept
{
    settings.heightMetres = heightMetres;
    dirty = true;
}

void ReverbTailProcessor::setDepth(float depthMetres) noexcept
{
    settings.depthMetres = depthMetres;
    dirty = true;
}

void ReverbTailProcessor::setAbsorption(float absorption) noexcept
{
    settings.absorption = absorption;
    dirty = true;
}

void ReverbTailProcessor::setHfDamping(float damping) noexcept
{
    settings.hfDamping = damping;
    dirty = true;
}

void ReverbTailProcessor::setScattering(float scattering) noexcept
{
    settings.scattering = scattering;
    dirty = true;
}

void ReverbTailProcessor::setRt60(float seconds) noexcept
{
    settings.rt60Seconds = seconds;
    dirty = true;
}

} // namespace qv::orvela::audio
