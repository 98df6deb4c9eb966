#pragma once

#include "dsp/convolution/IFFTConvolutionProcessor.h"
#include "dsp/filters/IDelayLineProcessor.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/reverb/IReverbTailIRGenerator.h"
#include "dsp/reverb/IReverbTailOnsetEstimator.h"
#include "dsp/reverb/IReverbTailProcessor.h"
#include "dsp/reverb/IReverbTailStartLevelEstimator.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace qv::dsp
{

class IFactory;

/** The synthetic room reverb tail, self-contained: it regenerates its responses inside the first
    process after a change, on the calling thread. That step allocates and takes tens to hundreds of
    milliseconds, so a real-time caller must regenerate elsewhere and hand the responses over (the
    engine's live reverb does). Each new response fades in over one block. */
class ReverbTailProcessor final : public IReverbTailProcessor
{
public:
    /** Builds the time-aligned HRTF database, the generator, the estimators and per channel a
        convolver for blockSize frames and a delay line of up to 0.1 s, all through the factory
        (used only here). Throws DspException for 0 or more than BufferView::maxChannels channels. */
    ReverbTailProcessor(std::size_t channelCount, std::size_t blockSize, float sampleRate, IFactory& factory);

    /** Reverb of exactly blockSize frames: output channel i convolves input channel
        min(i, input channels - 1). Throws DspException for an input without channels or of
        another length. */
    BufferView process(const BufferView& input) override;
    void setWidth(float widthMetres) override;
    void setHeight(float heightMetres) override;
    void setDepth(float depthMetres) override;
    void setRt60(const std::chrono::duration<float>& seconds) override;
    void setScattering(float scattering) override;
    void setHfDamping(float damping) override;
    void setAbsorption(float absorption) override;
    void setStartDensity(std::size_t pulsesPerSecond) override;
    void setEndDensity(std::size_t pulsesPerSecond) override;

    /** The current pre-delay in milliseconds (0 until the first regeneration). */
    float getOnsetMilliseconds() const noexcept { return onsetMilliseconds; }

private:
    void checkInput(const BufferView& input) const;
    void regenerate();

    std::size_t channelCount;
    std::size_t blockSize;
    float sampleRate;
    float onsetMilliseconds = 0.0f;
    bool dirty = true;
    std::unique_ptr<IHrtfDatabase> hrtf;
    std::unique_ptr<IReverbTailIRGenerator> generator;
    std::unique_ptr<IReverbTailOnsetEstimator> onsetEstimator;
    std::unique_ptr<IReverbTailStartLevelEstimator> startLevelEstimator;
    std::vector<std::unique_ptr<IFFTConvolutionProcessor>> convolvers;
    std::vector<std::unique_ptr<IDelayLineProcessor>> delayLines;
    std::vector<float> delayBuffer;
    std::vector<std::vector<float>> outputs;
};

} // namespace qv::dsp
