#pragma once

#include "dsp/filters/IBiquadFilterProcessor.h"
#include "dsp/hrtf/INearFieldFilterProcessor.h"

#include <cstddef>
#include <memory>

namespace qv::dsp
{

class IFactory;

/** A 700 Hz low shelf (Q 1/sqrt(2)) whose gain models the bass lift of a near source. */
class NearFieldFilterProcessor final : public INearFieldFilterProcessor
{
public:
    /** Builds the shelf through the factory (used only here) at gain 1. */
    NearFieldFilterProcessor(float sampleRate, std::size_t blockSize, IFactory& factory);

    /** Returns exactly what the shelf returns for the input. */
    BufferView process(const BufferView& input) override;
    void setGain(float gain) override;

private:
    std::unique_ptr<IBiquadFilterProcessor> shelf;
};

} // namespace qv::dsp
