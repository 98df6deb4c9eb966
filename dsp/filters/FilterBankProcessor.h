#pragma once

#include "dsp/filters/IFilterBankProcessor.h"
#include "dsp/filters/ILinkwitzRileyFilterProcessor.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace qv::dsp
{

class IFactory;

/** A cascade of crossovers at octave steps below a third of the sample rate (8 bands at 48 kHz:
    250 Hz to 16 kHz): each stage splits off the lowest remaining band. Blocks of any length;
    a new length reallocates the band buffers once. */
class FilterBankProcessor final : public IFilterBankProcessor
{
public:
    /** Builds bandCount - 1 crossovers through the factory (used only here); throws DspException
        for 0 bands or more than BufferView::maxChannels. */
    FilterBankProcessor(std::size_t bandCount, float sampleRate, std::size_t blockSize, IFactory& factory);

    /** Splits channel 0 of the input; returns bandCount channels of the input's length. */
    BufferView process(const BufferView& input) override;

private:
    void resizeBuffers(std::size_t frames);

    std::size_t bandCount;
    std::size_t currentBlockSize = 0;
    std::vector<std::unique_ptr<ILinkwitzRileyFilterProcessor>> stages;
    std::vector<std::vector<float>> bands;
    std::vector<float> workA;
    std::vector<float> workB;
};

} // namespace qv::dsp
