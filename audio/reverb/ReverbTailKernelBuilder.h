#pragma once

#include "audio/reverb/ReverbTailKernel.h"
#include "audio/reverb/ReverbTailSettings.h"
#include "dsp/factory/Factory.h"
#include "dsp/factory/IFactory.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/reverb/IReverbTailIRGenerator.h"
#include "dsp/reverb/IReverbTailOnsetEstimator.h"
#include "dsp/reverb/IReverbTailStartLevelEstimator.h"

#include <cstddef>
#include <memory>

namespace qv::orvela::audio
{

/** Turns reverb settings into a ready-to-run ReverbTailKernel: generates the responses (new noise
    each time), scales them by the estimated start level and loads them into fresh convolvers,
    with the estimated pre-delay. The heavy step of the live reverb; it allocates and takes tens to
    hundreds of milliseconds, so it runs on the regeneration thread (or while the audio thread is
    idle). One thread at a time. */
class ReverbTailKernelBuilder
{
public:
    /** Builds the time-aligned HRTF database, the generator and the estimators through the factory
        (used only here). Thread: message thread. */
    ReverbTailKernelBuilder(std::size_t channelCount, std::size_t blockSize, float sampleRate, dsp::IFactory& factory);

    /** Applies every setting and builds the kernel, reusing the convolvers of a kernel no longer
        in use when one is given (saves planning their FFTs). Thread: regeneration or message thread. */
    std::unique_ptr<ReverbTailKernel> build(const ReverbTailSettings& settings,
                                            std::unique_ptr<ReverbTailKernel> unused = nullptr);

private:
    void apply(const ReverbTailSettings& settings);

    std::size_t blockSize;
    float sampleRate;
    std::unique_ptr<dsp::IHrtfDatabase> hrtf;
    std::unique_ptr<dsp::IReverbTailIRGenerator> generator;
    std::unique_ptr<dsp::IReverbTailOnsetEstimator> onsetEstimator;
    std::unique_ptr<dsp::IReverbTailStartLevelEstimator> startLevelEstimator;
    // Stateless; builds each kernel's convolvers without keeping the caller's factory.
    dsp::Factory convolverFactory;
};

} // namespace qv::orvela::audio
