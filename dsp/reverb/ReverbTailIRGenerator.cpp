/*
 * Builds one decaying noise response per channel by chaining noise, band split, per-band decay and
 * crossover. The density and scattering setters only store values, which generate passes on to the
 * noise source, while decay time and damping go straight to the band envelopes. generate draws a
 * reference response first and keeps its low part, then draws another for each channel and joins
 * that one's high part to the shared low part. The draws run one after another through the same
 * noise, filter bank and crossover objects.
 */
#include "dsp/reverb/ReverbTailIRGenerator.h"

#include "dsp/factory/IFactory.h"

#include <algorithm>
#include <cmath>

namespace qv::dsp
{

ReverbTailIRGenerator::ReverbTailIRGenerator(std::size_t channelCount_, float sampleRate, IHrtfDatabase* hrtf,
                                             IFactory& factory)
    : channelCount(channelCount_),
      noise(factory.createVelvetNoiseProcessor(sampleRate)),
      filterBank(factory.createFilterBankProcessor(bandCount, sampleRate, 0)),
      crossover(factory.createLinkwitzRileyFilterProcessor(sampleRate))
{
    crossover->setCrossoverFrequency(700.0f);
    if (hrtf != nullptr)
        diffuseFieldEqualizer = factory.createDiffuseFieldEqualizer(*hrtf, 512);
    for (auto& envelope : bandEnvelopes)
        envelope = factory.createRT60(sampleRate);
    // The envelopes start silent; give them the default decay so a first generate is audible.
    updateBandDecays();
}

void ReverbTailIRGenerator::setStartDensity(std::size_t pulsesPerSecond)
{
    startDensity = pulsesPerSecond;
}

void ReverbTailIRGenerator::setEndDensity(std::size_t pulsesPerSecond)
{
    endDensity = pulsesPerSecond;
}

void ReverbTailIRGenerator::setScattering(float scattering_)
{
    // std::clamp would let a NaN through, because its comparisons are all false, so NaN becomes 0
    // first.
    scattering = std::isnan(scattering_) ? 0.0f : std::clamp(scattering_, 0.0f, 1.0f);
}

void ReverbTailIRGenerator::setRt60(const std::chrono::duration<float>& seconds)
{
    // A negative or undefined time would give a negative length; treat it as no tail at all.
    rt60Seconds = std::isfinite(seconds.count()) ? std::max(seconds.count(), 0.0f) : 0.0f;
    duration = std::chrono::duration<double>(rt60Seconds * lengthPerRt60);
    updateBandDecays();
}

void ReverbTailIRGenerator::setHfDamping(float damping)
{
    hfDamping = std::isnan(damping) ? 0.0f : std::clamp(damping, 0.0f, 1.0f);
    updateBandDecays();
}

void ReverbTailIRGenerator::updateBandDecays()
{
    // Decay times fall geometrically from rt60Seconds in band 0 to rt60Seconds * base in the last:
    // at 2 s and damping 0.5, base is about 0.316 and the top band gets about 0.63 s.
    const float base = std::pow(0.1f, hfDamping);
    const std::size_t count = bandEnvelopes.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A single band would divide by zero here; it counts as the lowest band.
        const float position = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
        bandEnvelopes[i]->setDecayTime(std::chrono::duration<float>(rt60Seconds * std::pow(base, position)));
    }
}

std::vector<std::vector<float>> ReverbTailIRGenerator::generate()
{
    noise->setStartDensity(startDensity);
    noise->setEndDensity(endDensity);
    // The room's scattering runs 0..1; the noise reads its spread in per cent.
    noise->setAmplitudeSpread(scattering * 100.0f);
    noise->setDuration(duration);

    std::vector<float> referenceLow;
    // The reference is not returned as a channel itself. When the noise has no frames it is empty,
    // and referenceLow stays empty too.
    const std::vector<float> reference = bandDecayedChannel();
    if (!reference.empty())
    {
        std::vector<float> referenceHigh;
        crossover->split(reference, referenceLow, referenceHigh);
    }

    std::vector<std::vector<float>> responses;
    responses.reserve(channelCount);
    for (std::size_t channel = 0; channel < channelCount; ++channel)
    {
        std::vector<float> response = decorrelatedChannel(referenceLow);
        if (diffuseFieldEqualizer)
            diffuseFieldEqualizer->apply(response);
        responses.push_back(std::move(response));
    }
    return responses;
}

// Each call draws new noise, so channels differ above the crossover while referenceLow is the same
// for them all.
std::vector<float> ReverbTailIRGenerator::decorrelatedChannel(const std::vector<float>& referenceLow)
{
    const std::vector<float> own = bandDecayedChannel();
    std::vector<float> response(own.size(), 0.0f);
    if (own.empty())
        return response;
    std::vector<float> ownLow;
    std::vector<float> ownHigh;
    crossover->split(own, ownLow, ownHigh);
    // The shortest length keeps the reads in range; samples past it stay zero.
    const std::size_t length = std::min({referenceLow.size(), ownHigh.size(), response.size()});
    for (std::size_t k = 0; k < length; ++k)
        response[k] = referenceLow[k] + ownHigh[k];
    return response;
}

std::vector<float> ReverbTailIRGenerator::bandDecayedChannel()
{
    const BufferView raw = noise->process(BufferView{});
    if (raw.numFrames == 0)
        return {};
    const BufferView bands = filterBank->process(raw);
    std::vector<float> sum(raw.numFrames, 0.0f);
    std::vector<float> band(raw.numFrames);
    const std::size_t usedBands = std::min(bandEnvelopes.size(), bands.numChannels);
    for (std::size_t i = 0; i < usedBands; ++i)
    {
        // applyDecay changes a vector in place, so the band is copied out of the filter bank's
        // view into a reused scratch vector.
        std::copy_n(bands.channels[i], raw.numFrames, band.begin());
        bandEnvelopes[i]->applyDecay(band);
        for (std::size_t k = 0; k < sum.size(); ++k)
            sum[k] += band[k];
    }
    return sum;
}

} // namespace qv::dsp
