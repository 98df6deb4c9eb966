#pragma once

#include "core/model/Vec3.h"

namespace qv::orvela::core
{

/** The two channel markers of a stereo gesture on the top view. Message thread only. */
class IStereoPlayhead
{
public:
    virtual ~IStereoPlayhead() = default;

    /** Shows or hides both markers. */
    virtual void setVisible(bool visible) = 0;
    /** Places the markers at the x and z of the two room-normalised points. */
    virtual void setPositions(const Vec3& left, const Vec3& right) = 0;
};

} // namespace qv::orvela::core
