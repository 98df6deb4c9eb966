#pragma once

#include <vector>

namespace qv::orvela::core
{

/** Where a source sits, relative to the listener's head, for one 256-frame block of an offline
    render. */
struct RenderPosition
{
    /** Azimuth in degrees, 0 to below 360: 0 ahead, 90 right, 180 behind, 270 left. */
    float azimuthDeg = 0.0f;
    /** Elevation in degrees, -90 to 90, positive upward. */
    float elevationDeg = 0.0f;
    /** Distance in metres from the centre of the head. */
    float distance = 0.0f;
};

/** The two position lists of a stereo sound rendered as two moving mono sources. */
struct StereoRenderPositions
{
    /** Positions of the first (left) channel's source. */
    std::vector<RenderPosition> first;
    /** Positions of the second (right) channel's source. */
    std::vector<RenderPosition> second;
};

} // namespace qv::orvela::core
