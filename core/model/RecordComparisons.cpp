/*
 * Compares render options and trajectory records field by field with exact equality, returning at
 * the first field that settles the answer.
 */
#include "core/model/RecordComparisons.h"

namespace qv::orvela::core
{

bool renderOptionsDiffer(const RenderOptions& a, const RenderOptions& b) noexcept
{
    return a.direct != b.direct || a.firstOrder != b.firstOrder || a.secondOrder != b.secondOrder ||
           a.thirdOrder != b.thirdOrder || a.fourthOrder != b.fourthOrder || !(a.doppler == b.doppler);
}

bool equalTrajectoryVisual(const TrajectoryVisual& a, const TrajectoryVisual& b) noexcept
{
    if (!(a.path == b.path && a.source == b.source && a.level == b.level && a.name == b.name && a.colour == b.colour))
        return false;
    if (a.stereo != b.stereo)
        return false;
    // The flags are known to be equal here, so testing one record's flag decides for both whether
    // the stereo fields count.
    if (!a.stereo)
        return true;
    return a.leftSource == b.leftSource && a.rightSource == b.rightSource && a.leftLevel == b.leftLevel &&
           a.rightLevel == b.rightLevel;
}

} // namespace qv::orvela::core
