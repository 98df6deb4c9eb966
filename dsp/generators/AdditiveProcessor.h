#pragma once

#include "dsp/generators/IAdditiveProcessor.h"

#include <array>
#include <vector>

namespace qv::dsp
{

/** Five-harmonic additive oscillator read by a phase input; starts as a pure sine. */
class AdditiveProcessor final : public IAdditiveProcessor
{
public:
    /** Number of harmonics. */
    static constexpr std::size_t harmonicCount = 5;

    /** blockSize only pre-sizes the output buffer; any block length is accepted. */
    explicit AdditiveProcessor(std::size_t blockSize);

    /** Reads channel 0 as a phase; returns one channel of the input's length. */
    BufferView process(const BufferView& input) override;
    void setHarmonicGain(std::size_t index, float gain) override;

private:
    std::array<float, harmonicCount> gains{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<float> output;
};

} // namespace qv::dsp
