#pragma once

#include "dsp/generators/IPhasorProcessor.h"
#include "dsp/generators/RampCounter.h"

#include <deque>
#include <vector>

namespace qv::dsp
{

/** The library's phasor: the whole input block is scanned for events before any output sample
    is produced, so an interval found in a block may already be replayed in that block. */
class PhasorProcessor final : public IPhasorProcessor
{
public:
    /** blockSize only pre-sizes the output buffer; any block length is accepted. */
    explicit PhasorProcessor(std::size_t blockSize);

    /** Reads channel 0; returns one channel of the input's length. */
    BufferView process(const BufferView& input) override;
    void setScale(float scale) override;

private:
    float nextOutput();

    float scale = 1.0f;
    RampCounter ramp;
    std::deque<std::size_t> intervals;
    std::size_t samplesSinceEvent = 0;
    std::vector<float> output;
};

} // namespace qv::dsp
