#pragma once

#include "dsp/sources/BinauralSourceControl.h"
#include "dsp/sources/IBinauralVirtualSourceProcessor.h"

namespace qv::dsp
{

/** The settings half of a binaural virtual source processor: every setter goes to the form's
    BinauralSourceControl, so the live form (BinauralVirtualSourceProcessor) and the spectral form
    (FrequencyDomainBinauralVirtualSourceProcessor) take their settings the same way and differ
    only in how process renders the ears. */
class ControlledBinauralVirtualSource : public IBinauralVirtualSourceProcessor
{
public:
    void setAzimuth(float azimuthDegrees) final { control().setAzimuth(azimuthDegrees); }
    void setElevation(float elevationDegrees) final { control().setElevation(elevationDegrees); }
    void setGain(float gain) final { control().setGain(gain); }
    void setDistance(float distanceMetres) final { control().setDistance(distanceMetres); }
    void setDelay(float delaySamples) final { control().setDelay(delaySamples); }
    void setCutoffLimit(float cutoffHz) final { control().setCutoffLimit(cutoffHz); }
    void setDoppler(float amount) final { control().setDoppler(amount); }

protected:
    /** The control that holds this source's settings and turns them into each block's ears. */
    virtual BinauralSourceControl& control() noexcept = 0;
};

} // namespace qv::dsp
