#pragma once

#include "core/views/TrajectoryVisual.h"

#include <vector>

namespace qv::orvela::core
{

/** The 3D view's intake of the sounding gestures. Message thread only. */
class ITrajectoryVisualizer
{
public:
    virtual ~ITrajectoryVisualizer() = default;

    /** Copies the records into the view and asks for a redraw; every call counts as a change
        (skipping unchanged lists is the caller's business). */
    virtual void setTrajectories(const std::vector<TrajectoryVisual>& records) = 0;
};

} // namespace qv::orvela::core
