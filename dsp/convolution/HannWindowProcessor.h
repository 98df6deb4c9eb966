#pragma once

#include "dsp/processing/IProcessor.h"

#include <vector>

namespace qv::dsp
{

/** Multiplies a block of any length by the symmetric Hann window (zero at both ends).
    Reallocates only when a longer block than any before arrives. */
class HannWindowProcessor final : public IProcessor
{
public:
    /** Windows channel 0 of the input; returns one channel of the same length, or the empty
        view for an empty input. */
    BufferView process(const BufferView& input) override;

private:
    std::vector<float> output;
};

} // namespace qv::dsp
