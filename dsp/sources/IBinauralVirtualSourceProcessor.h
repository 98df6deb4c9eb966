#pragma once

#include "dsp/processing/IProcessor.h"

namespace qv::dsp
{

/** A mono source heard by both ears from a direction and a distance: looks up the head-related
    responses, adds the interaural time difference, the near-field bass lift of the nearer ear and
    air absorption, and limits how fast the travel delay may change (Doppler).
    process takes channel 0 of exactly one response length of frames (256 for the compiled-in
    sets) and returns two channels of that length: 0 the left ear, 1 the right ear. */
class IBinauralVirtualSourceProcessor : public IProcessor
{
public:
    /** Direction in degrees, clockwise seen from above: 0 ahead, 90 the listener's right. */
    virtual void setAzimuth(float azimuthDegrees) = 0;
    /** Elevation in degrees: 0 the horizontal plane, 90 straight up. */
    virtual void setElevation(float elevationDegrees) = 0;
    /** Linear gain at 1 m; each ear gets gain / max(distance, 0.3 m). */
    virtual void setGain(float gain) = 0;
    /** Distance from the head's centre in metres: sets the distance law (which stops at 0.3 m),
        the air-absorption cutoff and the near-field lift. */
    virtual void setDistance(float distanceMetres) = 0;
    /** Travel delay in samples that the source's delay moves towards, at most the Doppler step
        per block (the first block takes it at once). */
    virtual void setDelay(float delaySamples) = 0;
    /** Upper bound in Hz for the air-absorption cutoff; 0 means none. */
    virtual void setCutoffLimit(float cutoffHz) = 0;
    /** Doppler amount 0 to 1 (clamped): the path length may change by 2 * 171.5^amount metres per
        second, 2 m/s at 0 up to the speed of sound at 1. */
    virtual void setDoppler(float amount) = 0;
};

} // namespace qv::dsp
