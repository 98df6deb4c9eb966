#pragma once

#include "dsp/ITriangleInterpolationProcessor.h"

#include <memory>
#include <vector>

namespace qv::dsp
{

/** The working buffers of one thread's HRTF lookups: the three measured responses side by side,
    and one blender per ear whose outputs are the lookup's results. */
struct HrtfScratchRecord
{
    /** Three responses of the database's HRIR length, one after the other. */
    std::vector<float> rows;
    /** Blends the three left-ear responses. */
    std::unique_ptr<ITriangleInterpolationProcessor> left;
    /** Blends the three right-ear responses. */
    std::unique_ptr<ITriangleInterpolationProcessor> right;
};

} // namespace qv::dsp
