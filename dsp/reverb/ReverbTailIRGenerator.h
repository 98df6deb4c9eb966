#pragma once

#include "dsp/filters/IFilterBankProcessor.h"
#include "dsp/filters/ILinkwitzRileyFilterProcessor.h"
#include "dsp/hrtf/IDiffuseFieldEqualizer.h"
#include "dsp/reverb/IRT60.h"
#include "dsp/reverb/IReverbTailIRGenerator.h"
#include "dsp/reverb/IVelvetNoiseProcessor.h"

#include <array>
#include <memory>

namespace qv::dsp
{

class IFactory;
class IHrtfDatabase;

/** Late-reverb responses from velvet noise: each channel is the noise split into eight octave
    bands, each band given its own RT60 envelope and summed; the channels then share the
    reference channel's content below 700 Hz (so bass stays coherent between the ears) and keep
    their own above, and each is coloured like the HRTF set's diffuse field. Offline use: every
    generate allocates. */
class ReverbTailIRGenerator final : public IReverbTailIRGenerator
{
public:
    /** Builds the noise, filter bank, crossover, equalizer and envelopes through the factory (used
        only here). Without a database the responses are left uncoloured. */
    ReverbTailIRGenerator(std::size_t channelCount, float sampleRate, IHrtfDatabase* hrtf, IFactory& factory);

    void setStartDensity(std::size_t pulsesPerSecond) override;
    void setEndDensity(std::size_t pulsesPerSecond) override;
    void setScattering(float scattering) override;
    void setRt60(const std::chrono::duration<float>& seconds) override;
    void setHfDamping(float damping) override;
    std::vector<std::vector<float>> generate() override;

    /** Number of band envelopes (and filter-bank bands). */
    static constexpr std::size_t bandCount = 8;
    /** The responses' length in seconds per second of RT60: they end 96 dB down in the lowest band. */
    static constexpr float lengthPerRt60 = 1.6f;

private:
    std::vector<float> bandDecayedChannel();
    std::vector<float> decorrelatedChannel(const std::vector<float>& referenceLow);
    void updateBandDecays();

    std::size_t channelCount;
    std::unique_ptr<IVelvetNoiseProcessor> noise;
    std::unique_ptr<IFilterBankProcessor> filterBank;
    std::unique_ptr<ILinkwitzRileyFilterProcessor> crossover;
    std::unique_ptr<IDiffuseFieldEqualizer> diffuseFieldEqualizer;
    std::array<std::unique_ptr<IRT60>, bandCount> bandEnvelopes;
    std::size_t startDensity = 1000;
    std::size_t endDensity = 1000;
    float scattering = 0.0f;
    float hfDamping = 0.0f;
    float rt60Seconds = 1.0f;
    std::chrono::duration<double> duration{1.6};
};

} // namespace qv::dsp
