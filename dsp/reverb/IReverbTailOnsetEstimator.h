#pragma once

namespace qv::dsp
{

/** Estimates from a room's size when the diffuse reverb tail begins after the direct sound. */
class IReverbTailOnsetEstimator
{
public:
    virtual ~IReverbTailOnsetEstimator() = default;

    /** Room width in metres (raised to at least 0.01 m). */
    virtual void setWidth(float widthMetres) = 0;
    /** Room depth in metres (raised to at least 0.01 m). */
    virtual void setDepth(float depthMetres) = 0;
    /** Room height in metres (raised to at least 0.01 m). */
    virtual void setHeight(float heightMetres) = 0;
    /** The onset in samples at 48 kHz: 20 V/S + 12 milliseconds (V volume, S surface area). */
    virtual float estimateOnsetSamples() = 0;
};

} // namespace qv::dsp
