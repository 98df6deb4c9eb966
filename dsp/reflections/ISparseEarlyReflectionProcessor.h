#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** The first- to fourth-order reflections of a rectangular room around a listener at its centre,
    each rendered binaurally as a mirror image of the source behind the walls. The direct sound is
    not part of it. process takes channel 0 of one response length of frames (256) and returns
    two channels of that length: 0 left, 1 right. */
class ISparseEarlyReflectionProcessor : public IProcessor
{
public:
    /** Source direction relative to the listener, degrees clockwise from ahead. */
    virtual void setAzimuth(float azimuthDegrees) = 0;
    /** Source elevation, degrees, positive upward. */
    virtual void setElevation(float elevationDegrees) = 0;
    /** Source distance from the listener in metres. */
    virtual void setDistance(float distanceMetres) = 0;
    /** Room size across (x, towards azimuth 90) in metres. */
    virtual void setRoomWidth(float widthMetres) = 0;
    /** Room size along (y, towards azimuth 0) in metres. */
    virtual void setRoomDepth(float depthMetres) = 0;
    /** Room size upward (z) in metres. */
    virtual void setRoomHeight(float heightMetres) = 0;
    /** Linear gain applied to every reflection. */
    virtual void setGain(float gain) = 0;
    /** Wall damping of high frequencies, 0 (none) to 1 (cutoff divided by 4); clamped when used. */
    virtual void setHfDamping(float damping) = 0;
    /** Wall absorption 0 to 1: each reflection keeps (1 - absorption) of its level; clamped when used. */
    virtual void setAbsorption(float absorption) = 0;
    /** Switches the 6 first-order reflections on or off. */
    virtual void setFirstOrderEnabled(bool enabled) = 0;
    /** Switches the 18 second-order reflections on or off. */
    virtual void setSecondOrderEnabled(bool enabled) = 0;
    /** Switches the 38 third-order reflections on or off. */
    virtual void setThirdOrderEnabled(bool enabled) = 0;
    /** Switches the 66 fourth-order reflections on or off. */
    virtual void setFourthOrderEnabled(bool enabled) = 0;
    /** Doppler amount 0 to 1 for every reflection (see IBinauralVirtualSourceProcessor::setDoppler). */
    virtual void setDoppler(float amount) = 0;
};

} // namespace qv::dsp
