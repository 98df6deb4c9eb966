#pragma once

#include "dsp/filters/IBiquadFilterProcessor.h"
#include "dsp/filters/ILinkwitzRileyFilterProcessor.h"

#include <array>
#include <memory>
#include <vector>

namespace qv::dsp
{

class IFactory;

/** Crossover from two cascaded Butterworth biquads per branch (fourth-order Linkwitz-Riley),
    starting at 1000 Hz. Each biquad of a cascade keeps its own memory, so a signal split in
    several calls gives the same bands as one call on the whole signal. */
class LinkwitzRileyFilterProcessor final : public ILinkwitzRileyFilterProcessor
{
public:
    /** Builds the low-pass and high-pass biquads through the factory (used only here). */
    LinkwitzRileyFilterProcessor(float sampleRate, IFactory& factory);

    void setCrossoverFrequency(float frequencyHz) override;
    void split(const std::vector<float>& input, std::vector<float>& low, std::vector<float>& high) override;

    /** Current crossover frequency in Hz as set. */
    float getCrossoverFrequency() const noexcept { return crossoverFrequency; }

private:
    using Cascade = std::array<std::unique_ptr<IBiquadFilterProcessor>, 2>;

    static void runCascade(Cascade& cascade, const std::vector<float>& input, std::vector<float>& band);

    float crossoverFrequency = 1000.0f;
    Cascade lowPass;
    Cascade highPass;
};

} // namespace qv::dsp
