#pragma once

#include "dsp/convolution/IOverlapAndAddProcessor.h"
#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/filters/IDelayLineProcessor.h"
#include "dsp/filters/ILowPassProcessor.h"
#include "dsp/hrtf/INearFieldFilterProcessor.h"
#include "dsp/sources/BinauralSourceControl.h"
#include "dsp/sources/IVirtualSourceProcessor.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace qv::dsp
{

class IFactory;

/** One ear of a virtual source, for streams of blockSize-frame blocks at 48000 Hz. Per block the
    response is low-passed (air absorption) and shelved (near field), then the block is convolved
    with a response gliding from the previous block's to this one's, overlap-added into a stream,
    sent through a delay ramping linearly to the new delay and scaled by a gain ramp.
    The first block uses its settings at once; there is no reset. For both ears of a source from a
    direction use BinauralVirtualSourceProcessor. */
class VirtualSourceProcessor final : public IVirtualSourceProcessor
{
public:
    /** The longest delay the ear can apply: the farthest image source of the largest room plus
        the widest interaural time difference (BinauralSourceControl::maximumDelaySamples). */
    static constexpr double maximumDelaySeconds =
        BinauralSourceControl::maximumDelaySamples / BinauralSourceControl::sampleRateHz;

    /** Whether the ear delays its output itself. */
    enum class Delay
    {
        /** Through a four-point delay line ramping to each block's setDelay. */
        line,
        /** Not at all, for an owner that delays the output in a line of its own: setDelay is
            ignored, and the ear holds no line. */
        none
    };

    /** Builds the sub-processors through the factory (used only here) for responses of blockSize
        taps (at least 2); the gain starts at 0, so the ear is silent until setGain. */
    VirtualSourceProcessor(std::size_t blockSize, IFactory& factory, Delay delayKind = Delay::line);

    /** Reads exactly blockSize frames of channel 0 and returns one channel of blockSize frames.
        Without a response set, the block is convolved with silence. Allocates nothing. */
    BufferView process(const BufferView& input) override;
    void setHrir(const float* hrir) override;
    void setGain(float gain) override;
    void setDelay(float delaySamples) override;
    void setLowPassCutoff(float cutoffHz) override;
    void setNearFieldGain(float gain) override;

private:
    void filterResponse();
    const float* convolve(const float* input);
    void delayAndScale(const float* convolved);
    const float* throughLine(const float* convolved, float step);

    std::unique_ptr<ISmoothConvolutionProcessor> smoothConvolution;
    std::unique_ptr<IOverlapAndAddProcessor> overlapAndAdd;
    std::unique_ptr<ILowPassProcessor> lowPass;
    std::unique_ptr<INearFieldFilterProcessor> nearFieldFilter;
    std::unique_ptr<IDelayLineProcessor> delayLine; // null without a delay
    std::size_t blockSize;
    bool initialised = false;
    float previousDelaySamples = 0.0f;
    float previousGain = 0.0f;
    const float* hrir = nullptr;
    float gain = 0.0f;
    float delaySamples = 0.0f;
    float lowPassCutoffHz = 0.0f;
    float nearFieldGain = 1.0f;
    std::vector<float> hrirCopy;
    std::vector<float> previousFilteredHrir;
    std::vector<float> currentFilteredHrir;
    std::vector<float> delayRampMs;
    std::vector<float> output;
};

} // namespace qv::dsp
