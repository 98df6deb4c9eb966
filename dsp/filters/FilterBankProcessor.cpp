/*
 * Peels a signal into bands from the bottom up. The constructor builds one crossover fewer than
 * there are bands, in rising frequency; process then hands each stage what the previous one left
 * above its crossover. Two work buffers swap roles between stages, and the returned view points
 * into the band buffers, so the next call overwrites it.
 */
#include "dsp/filters/FilterBankProcessor.h"

#include "dsp/buffers/BufferView.h"
#include "dsp/factory/IFactory.h"
#include "dsp/processing/DspException.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv::dsp
{
namespace
{
std::size_t checkedBandCount(std::size_t bandCount)
{
    if (bandCount == 0)
        throw DspException("FilterBankProcessor requires at least one band");
    if (bandCount > BufferView::maxChannels)
        throw DspException("FilterBankProcessor band count exceeds BufferView::maxChannels");
    return bandCount;
}
} // namespace

FilterBankProcessor::FilterBankProcessor(std::size_t bandCount_, float sampleRate, std::size_t blockSize,
                                         IFactory& factory)
    : bandCount(checkedBandCount(bandCount_)),
      bands(bandCount_)
{
    resizeBuffers(blockSize);
    const float top = sampleRate / 3.0f;
    for (std::size_t k = 0; k + 1 < bandCount; ++k)
    {
        auto stage = factory.createLinkwitzRileyFilterProcessor(sampleRate);
        // With 4 bands at 48 kHz, top is 16000 and the exponents 2, 1, 0 give 4000, 8000 and 16000
        // Hz.
        stage->setCrossoverFrequency(top / std::pow(2.0f, static_cast<float>(bandCount - 2 - k)));
        stages.push_back(std::move(stage));
    }
}

void FilterBankProcessor::resizeBuffers(std::size_t frames)
{
    currentBlockSize = frames;
    for (std::vector<float>& band : bands)
        band.resize(frames);
    workA.resize(frames);
    workB.resize(frames);
}

BufferView FilterBankProcessor::process(const BufferView& input)
{
    if (input.numFrames != currentBlockSize)
        resizeBuffers(input.numFrames);
    std::copy_n(input.channels[0], input.numFrames, workA.begin());
    for (std::size_t k = 0; k < stages.size(); ++k)
    {
        stages[k]->split(workA, bands[k], workB);
        std::swap(workA, workB); // workA now holds everything above crossover k
    }
    // What is left above the last crossover is the top band; with a single band and no stages,
    // that is the input itself.
    std::swap(workA, bands[bandCount - 1]);

    BufferView result;
    for (std::size_t k = 0; k < bandCount; ++k)
        result.channels[k] = bands[k].data();
    result.numChannels = bandCount;
    result.numFrames = currentBlockSize;
    return result;
}

} // namespace qv::dsp
