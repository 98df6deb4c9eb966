#pragma once

#include "dsp/reverb/IReverbTailStartLevelEstimator.h"

namespace qv::dsp
{

/** The reverb tail's start level: -36 dB, reduced by the energy the walls absorb in the
    reflections that happen before the tail's onset. */
class ReverbTailStartLevelEstimator final : public IReverbTailStartLevelEstimator
{
public:
    /** A 10 m wide, 10 m deep, 3 m high room with absorption 0.2. */
    ReverbTailStartLevelEstimator() = default;

    void setWidth(float widthMetres) override;
    void setDepth(float depthMetres) override;
    void setHeight(float heightMetres) override;
    void setAbsorption(float absorption) override;
    float estimateStartLevel() override;

private:
    float width = 10.0f;
    float depth = 10.0f;
    float height = 3.0f;
    float absorption = 0.2f;
};

} // namespace qv::dsp
