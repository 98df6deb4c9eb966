/*
 * Splits a signal by running the same input through two independent pairs of biquads, low-pass and
 * high-pass. The four filters share one frequency and quality factor, and each holds its own
 * memory, so successive calls must carry successive pieces of one signal.
 */
#include "dsp/filters/LinkwitzRileyFilterProcessor.h"

#include "dsp/factory/IFactory.h"

#include <algorithm>
#include <cmath>

namespace qv::dsp
{
namespace
{
std::array<std::unique_ptr<IBiquadFilterProcessor>, 2> makeCascade(BiquadFilterType type, float sampleRate,
                                                                   IFactory& factory)
{
    // Two such sections in series each lose about 3 dB at the corner, so both branches sit about 6
    // dB down at the crossover.
    const float butterworthQ = static_cast<float>(1.0 / std::sqrt(2.0));
    std::array<std::unique_ptr<IBiquadFilterProcessor>, 2> cascade;
    for (auto& filter : cascade)
    {
        filter = factory.createBiquadFilterProcessor(type, sampleRate, 0);
        filter->setFrequency(1000.0f);
        filter->setQ(butterworthQ);
    }
    return cascade;
}
} // namespace

LinkwitzRileyFilterProcessor::LinkwitzRileyFilterProcessor(float sampleRate, IFactory& factory)
    : lowPass(makeCascade(BiquadFilterType::LowPass, sampleRate, factory)),
      highPass(makeCascade(BiquadFilterType::HighPass, sampleRate, factory))
{
}

void LinkwitzRileyFilterProcessor::setCrossoverFrequency(float frequencyHz)
{
    // Stored as given, while the filters clamp their own copies.
    crossoverFrequency = frequencyHz;
    for (Cascade* cascade : {&lowPass, &highPass})
        for (auto& filter : *cascade)
            filter->setFrequency(frequencyHz);
}

void LinkwitzRileyFilterProcessor::split(const std::vector<float>& input, std::vector<float>& low,
                                         std::vector<float>& high)
{
    // The low band is written before the high branch reads the input, so low must not be the input
    // vector.
    runCascade(lowPass, input, low);
    runCascade(highPass, input, high);
}

void LinkwitzRileyFilterProcessor::runCascade(Cascade& cascade, const std::vector<float>& input,
                                              std::vector<float>& band)
{
    // The filters only read their input view, so wrapping the caller's const samples is safe.
    const BufferView source = makeMonoView(const_cast<float*>(input.data()), input.size());
    const BufferView result = cascade[1]->process(cascade[0]->process(source));
    band.resize(input.size());
    // The result is a view of the second filter's own buffer, which its next call overwrites,
    // hence the copy.
    std::copy_n(result.channels[0], result.numFrames, band.begin());
}

} // namespace qv::dsp
