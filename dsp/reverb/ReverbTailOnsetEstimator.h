#pragma once

#include "dsp/reverb/IReverbTailOnsetEstimator.h"

namespace qv::dsp
{

/** The reverb tail's pre-delay from a shoebox room's size: larger rooms with fewer walls per
    volume reach a diffuse field later. Always answers in samples at 48 kHz. */
class ReverbTailOnsetEstimator final : public IReverbTailOnsetEstimator
{
public:
    /** A 10 m wide, 10 m deep, 3 m high room. */
    ReverbTailOnsetEstimator() = default;

    void setWidth(float widthMetres) override;
    void setDepth(float depthMetres) override;
    void setHeight(float heightMetres) override;
    float estimateOnsetSamples() override;

private:
    float width = 10.0f;
    float depth = 10.0f;
    float height = 3.0f;
};

} // namespace qv::dsp
