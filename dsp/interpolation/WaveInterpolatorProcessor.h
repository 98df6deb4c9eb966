#pragma once

#include "dsp/interpolation/IWaveInterpolatorProcessor.h"

#include <vector>

namespace qv::dsp
{

/** Four-shape wavetable blend read by a phase input; starts at the sine corner. */
class WaveInterpolatorProcessor final : public IWaveInterpolatorProcessor
{
public:
    /** blockSize only pre-sizes the output buffer; any block length is accepted. */
    explicit WaveInterpolatorProcessor(std::size_t blockSize);

    /** Reads channel 0 as a phase; returns one channel of the input's length. */
    BufferView process(const BufferView& input) override;
    void setPosition(float x, float y) override;

private:
    float weightOfCorner(float cornerX, float cornerY) const;

    float positionX = 0.0f;
    float positionY = 0.0f;
    std::vector<float> output;
};

} // namespace qv::dsp
