#pragma once

#include <cstddef>

namespace qv::dsp
{

/** The work item of one image source that sounds in the current block. */
struct ReflectionTap
{
    /** Index into kImageSourceOffsets. */
    std::size_t index = 0;
    /** Direction of the image seen from the listener, degrees. */
    float azimuthDegrees = 0.0f;
    /** Elevation of the image, degrees. */
    float elevationDegrees = 0.0f;
    /** Wall-absorption gain times the processor's gain, before the distance law. */
    float gain = 0.0f;
    /** Distance from the listener to the image in metres. */
    float distanceMetres = 0.0f;
    /** Travel time of the reflection in samples at 48 kHz. */
    float delaySamples = 0.0f;
    /** Upper limit of the image's air-absorption cutoff in Hz (wall damping). */
    float cutoffHz = 0.0f;
};

/** Sets a source to sound as the tap's image: its direction, gain, distance, travel time and
    air-absorption limit. */
template <typename Source>
void placeAtTap(Source& source, const ReflectionTap& tap)
{
    source.setAzimuth(tap.azimuthDegrees);
    source.setElevation(tap.elevationDegrees);
    source.setGain(tap.gain);
    source.setDistance(tap.distanceMetres);
    source.setDelay(tap.delaySamples);
    source.setCutoffLimit(tap.cutoffHz);
}

} // namespace qv::dsp
