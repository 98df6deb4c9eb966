#pragma once

#include "dsp/IBinauralVirtualSourceProcessor.h"
#include "dsp/IHrtfDatabase.h"
#include "dsp/IVirtualSourceProcessor.h"

#include <cstddef>
#include <memory>

namespace qv::dsp
{

class IFactory;

/** Both ears of one virtual source (the direct sound of a gesture, or one image source of its
    early reflections), one response length of frames per block. Per block it looks up the
    direction's responses, delays the ear farther from the source by the interaural time
    difference (at most 64 samples), lifts the bass of the nearer ear for close sources, lowers the
    air-absorption cutoff with distance and slews the travel delay by at most the Doppler step.
    Silent until setGain or setDistance gives the ears a gain. */
class BinauralVirtualSourceProcessor final : public IBinauralVirtualSourceProcessor
{
public:
    /** Keeps a reference to the database (which must outlive this object), looks up one direction
        to learn the response length and builds both ears through the factory (used only here). */
    BinauralVirtualSourceProcessor(IHrtfDatabase& hrtf, IFactory& factory);

    /** Reads exactly one response length of frames from channel 0; returns two channels of that
        length, 0 the left ear and 1 the right ear. Allocates nothing once the calling thread has
        looked up this database before. */
    BufferView process(const BufferView& input) override;
    void setAzimuth(float azimuthDegrees) override;
    void setElevation(float elevationDegrees) override;
    void setGain(float gain) override;
    void setDistance(float distanceMetres) override;
    void setDelay(float delaySamples) override;
    void setCutoffLimit(float cutoffHz) override;
    void setDoppler(float amount) override;

    /** Near-field bass lift of the ear on the side where lateral is +1, for a source at
        distanceMetres (at least 0.3 m) whose direction has the lateral component lateral
        (cos elevation x sin azimuth, clamped to [-1, 1]): the ratio of the source's distance from
        the head's centre to its distance from that ear, 0.0875 m off the centre. */
    static float nearFieldGain(float distanceMetres, float lateral) noexcept;

    /** The air-absorption cutoff in Hz currently given to both ears (0 until a distance or limit
        is set). */
    float getCutoffHz() const noexcept { return cutoffHz; }

    /** The travel delay in samples of the last processed block, before the interaural difference. */
    float getCurrentDelaySamples() const noexcept { return currentDelaySamples; }

private:
    void updateEarGains();
    void updateCutoff();
    void slewDelay();

    IHrtfDatabase& hrtf;
    std::size_t hrirLength;
    float azimuthDegrees = 0.0f;
    float elevationDegrees = 0.0f;
    float gain = 1.0f;
    float distanceMetres = 1.0f;
    float targetDelaySamples = 0.0f;
    float cutoffLimitHz = 0.0f;
    float currentDelaySamples = 0.0f;
    float maximumDelayStepSamples;
    bool initialised = false;
    float cutoffHz = 0.0f;
    std::unique_ptr<IVirtualSourceProcessor> leftEar;
    std::unique_ptr<IVirtualSourceProcessor> rightEar;
};

} // namespace qv::dsp
