#pragma once

#include "dsp/filters/WindowedSincDelayLine.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/sources/BinauralSourceControl.h"
#include "dsp/sources/ControlledBinauralVirtualSource.h"
#include "dsp/sources/IVirtualSourceProcessor.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace qv::dsp
{

class IFactory;

/** Both ears of one virtual source (the direct sound of a gesture, or one image source of its
    early reflections), one response length of frames per block. Each ear is a VirtualSourceProcessor
    (its sub-processors the factory's) for its filtered, gliding response, built without a delay
    line of its own and run at unit gain, followed by a WindowedSincDelayLine for its delay and
    gain, which reads between samples without dulling the treble (the ear processor's own line
    would read with four points). Per block its
    BinauralSourceControl looks up the direction's responses, delays the ear farther from the
    source by the interaural time difference (at most 64 samples), lifts the bass of the nearer
    ear for close sources, lowers the air-absorption cutoff with distance and slews the travel
    delay by at most the Doppler step. Silent until setGain or setDistance gives the ears a gain. */
class BinauralVirtualSourceProcessor final : public ControlledBinauralVirtualSource
{
public:
    /** Keeps a reference to the database (which must outlive this object), looks up one direction
        to learn the response length and builds both ears through the factory (used only here). */
    BinauralVirtualSourceProcessor(IHrtfDatabase& hrtf, IFactory& factory);

    /** Reads exactly one response length of frames from channel 0; returns two channels of that
        length, 0 the left ear and 1 the right ear. Allocates nothing once the calling thread has
        looked up this database before. */
    BufferView process(const BufferView& input) override;

    /** The near-field bass lift of BinauralSourceControl::nearFieldGain. */
    static float nearFieldGain(float distanceMetres, float lateral) noexcept
    {
        return BinauralSourceControl::nearFieldGain(distanceMetres, lateral);
    }

    /** The air-absorption cutoff in Hz currently given to both ears (0 until a distance or limit
        is set). */
    float getCutoffHz() const noexcept { return sourceControl.getCutoffHz(); }

    /** The travel delay in samples of the last processed block, before the interaural difference. */
    float getCurrentDelaySamples() const noexcept { return sourceControl.getCurrentDelaySamples(); }

private:
    BinauralSourceControl& control() noexcept override { return sourceControl; }

    IHrtfDatabase& hrtf;
    std::size_t hrirLength;
    BinauralSourceControl sourceControl;
    std::unique_ptr<IVirtualSourceProcessor> leftEar;
    std::unique_ptr<IVirtualSourceProcessor> rightEar;
    WindowedSincDelayLine leftLine;
    WindowedSincDelayLine rightLine;
    // The last block's delays and gain, which this block's ramp from.
    bool initialised = false;
    float previousLeftDelaySamples = 0.0f;
    float previousRightDelaySamples = 0.0f;
    float previousGain = 0.0f;
    std::vector<float> leftOutput;
    std::vector<float> rightOutput;
};

} // namespace qv::dsp
