#pragma once

#include "dsp/convolution/IFFTConvolutionProcessor.h"
#include "dsp/convolution/PartitionedConvolver.h"

#include <array>
#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** Partitioned FFT convolution with a one-block crossfade on response changes, for reverb tails
    up to many seconds long. Two convolvers: the active one runs; a new response is loaded into the
    other with an empty input history and faded in over one block, after which it becomes active.
    FFTs are planned at construction, so loading a response plans nothing. */
class FFTConvolutionProcessor final : public IFFTConvolutionProcessor
{
public:
    /** Prepares both convolvers for blocks of blockSize samples. */
    explicit FFTConvolutionProcessor(std::size_t blockSize);

    void setImpulseResponse(const float* samples, std::size_t length) override;
    void process(const float* input, float* output) override;
    void reset() override;
    void setResting(bool enabled) noexcept override;
    bool isResting() const noexcept override { return resting; }
    bool skipSilentBlock() noexcept override;

private:
    void loadInto(PartitionedConvolver& convolver, const std::vector<float>& response);

    std::array<PartitionedConvolver, 2> convolvers;
    std::size_t blockSize;
    std::size_t activeIndex = 0;
    bool hasImpulseResponse = false;
    bool crossfadePending = false;
    bool resting = false;
    std::vector<float> currentResponse;
    std::vector<float> scratch;
};

} // namespace qv::dsp
