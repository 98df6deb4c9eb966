#pragma once

#include "dsp/hrtf/HrirPair.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** Measured head-related impulse responses for any direction, blended from the three measured
    directions around it, plus the set's average diffuse-field magnitude response.
    lookup may be called from several threads at once; each thread gets its own result buffers. */
class IHrtfDatabase
{
public:
    virtual ~IHrtfDatabase() = default;

    /** Responses for a direction: azimuth in degrees clockwise seen from above (90 is the
        listener's right, any multiple of 360 added gives the same result), elevation in degrees
        (90 is straight up). Allocates nothing after the calling thread's first lookup. */
    virtual HrirPair lookup(float azimuthDegrees, float elevationDegrees) = 0;

    /** The set's diffuse-field magnitude response (power average over every direction and both
        ears, normalised to a mean square of 1), resampled to pointCount values spread evenly from
        0 Hz to the Nyquist frequency. Empty for pointCount 0. */
    virtual std::vector<float> getDiffuseFieldResponse(std::size_t pointCount) const = 0;
};

} // namespace qv::dsp
