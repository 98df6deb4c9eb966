/*
 * Turns one set of room settings into a loaded kernel. The settings are first spread over a
 * response generator and two estimators, which keep them between builds. The generated responses
 * are then scaled by one level and paired with an onset time, and both go into a new kernel or a
 * reused one.
 */
#include "audio/reverb/ReverbTailKernelBuilder.h"

#include "dsp/hrtf/HrtfDatasetKind.h"

#include <chrono>
#include <vector>

namespace qv::orvela::audio
{

// The generator is given a bare pointer to the HRTF database, so the database is declared before
// it and is destroyed after it.
ReverbTailKernelBuilder::ReverbTailKernelBuilder(std::size_t channelCount, std::size_t blockSize_, float sampleRate_,
                                                 dsp::IFactory& factory)
    : blockSize(blockSize_),
      sampleRate(sampleRate_),
      hrtf(factory.createHrtfDatabase(dsp::HrtfDatasetKind::TimeAligned)),
      generator(factory.createReverbTailIRGenerator(channelCount, sampleRate_, hrtf.get())),
      onsetEstimator(factory.createReverbTailOnsetEstimator()),
      startLevelEstimator(factory.createReverbTailStartLevelEstimator())
{
}

void ReverbTailKernelBuilder::apply(const ReverbTailSettings& settings)
{
    // A size that was never set is not passed on, so both estimators keep the value they already
    // have.
    if (settings.widthMetres)
    {
        onsetEstimator->setWidth(*settings.widthMetres);
        startLevelEstimator->setWidth(*settings.widthMetres);
    }
    if (settings.heightMetres)
    {
        onsetEstimator->setHeight(*settings.heightMetres);
        startLevelEstimator->setHeight(*settings.heightMetres);
    }
    if (settings.depthMetres)
    {
        onsetEstimator->setDepth(*settings.depthMetres);
        startLevelEstimator->setDepth(*settings.depthMetres);
    }
    generator->setRt60(std::chrono::duration<float>(settings.rt60Seconds));
    generator->setScattering(settings.scattering);
    // Absorption reaches only the start level, so it changes how loud the responses are scaled,
    // not how they are generated.
    startLevelEstimator->setAbsorption(settings.absorption);
    generator->setHfDamping(settings.hfDamping);
    generator->setStartDensity(settings.startDensity);
    generator->setEndDensity(settings.endDensity);
}

std::unique_ptr<ReverbTailKernel> ReverbTailKernelBuilder::build(const ReverbTailSettings& settings,
                                                                 std::unique_ptr<ReverbTailKernel> unused)
{
    apply(settings);
    std::vector<std::vector<float>> responses = generator->generate();
    const float level = startLevelEstimator->estimateStartLevel();
    for (std::vector<float>& response : responses)
        for (float& sample : response)
            sample *= level;
    // Samples become milliseconds: 960 samples at 48000 Hz give 20 ms.
    const float onsetMilliseconds = onsetEstimator->estimateOnsetSamples() / sampleRate * 1000.0f;
    if (!unused)
        return std::make_unique<ReverbTailKernel>(responses, onsetMilliseconds, blockSize, convolverFactory);
    // Reloading keeps the kernel's own block size, so a reused kernel must have been built for the
    // same one. If this throws, the kernel is freed with the parameter.
    unused->reload(responses, onsetMilliseconds, convolverFactory);
    return unused;
}

} // namespace qv::orvela::audio
