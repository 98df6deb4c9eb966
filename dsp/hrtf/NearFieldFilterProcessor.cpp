/*
 * Passes each block through one factory-built low shelf with its corner fixed at 700 Hz, so only
 * the gain changes after construction.
 */
#include "dsp/hrtf/NearFieldFilterProcessor.h"

#include "dsp/factory/IFactory.h"

namespace qv::dsp
{

NearFieldFilterProcessor::NearFieldFilterProcessor(float sampleRate, std::size_t blockSize, IFactory& factory)
    : shelf(factory.createBiquadFilterProcessor(BiquadFilterType::LowShelf, sampleRate, blockSize))
{
    shelf->setFrequency(700.0f);
}

BufferView NearFieldFilterProcessor::process(const BufferView& input)
{
    return shelf->process(input);
}

void NearFieldFilterProcessor::setGain(float gain)
{
    // NaN fails this comparison too, so it also ends up as gain 1.
    shelf->setGain(gain > 0.0f ? gain : 1.0f);
}

} // namespace qv::dsp
