#pragma once

#include "dsp/generators/IZeroXProcessor.h"

#include <vector>

namespace qv::dsp
{

/** The library's zero-crossing detector. A crossing needs the signal to pass beyond +-1e-10 on
    the other side of the last peak, which keeps silence and denormal noise from counting. */
class ZeroXProcessor final : public IZeroXProcessor
{
public:
    /** timeoutSamples must be above 0 (throws DspException otherwise); blockSize only pre-sizes
        the output buffer. */
    ZeroXProcessor(std::size_t timeoutSamples, std::size_t blockSize);

    /** Reads channel 0; returns one channel of the input's length. */
    BufferView process(const BufferView& input) override;
    void setSkipCount(std::size_t count) override;
    void setMinimumInterval(std::size_t samples) override;

private:
    bool isCrossing(float sample) const noexcept;
    float processSample(float sample) noexcept;

    std::size_t timeout;
    float lastPeak = -0.00001f;
    std::size_t skipCount = 0;
    std::size_t skipsRemaining = 0;
    std::size_t minimumInterval = 0;
    std::size_t sampleCounter = 0;
    std::size_t timeoutCounter = 0;
    std::vector<float> output;
};

} // namespace qv::dsp
