#pragma once

namespace qv::dsp
{

/** Estimates the amplitude at which the diffuse reverb tail starts, from how much energy the walls
    leave after the early reflections. */
class IReverbTailStartLevelEstimator
{
public:
    virtual ~IReverbTailStartLevelEstimator() = default;

    /** Room width in metres (raised to at least 0.01 m). */
    virtual void setWidth(float widthMetres) = 0;
    /** Room depth in metres (raised to at least 0.01 m). */
    virtual void setDepth(float depthMetres) = 0;
    /** Room height in metres (raised to at least 0.01 m). */
    virtual void setHeight(float heightMetres) = 0;
    /** Fraction of energy each wall hit absorbs, clamped to [0, 1]. */
    virtual void setAbsorption(float absorption) = 0;
    /** Linear start level: -36 dB times the amplitude left after the reflections before the onset. */
    virtual float estimateStartLevel() = 0;
};

} // namespace qv::dsp
