#pragma once

#include "dsp/geometry/TriangleWeights.h"

namespace qv::dsp
{

/** Finds the triangle of known directions that surrounds a direction, with blending weights.
    Immutable once built, so queries may run on several threads at once. */
class ISphericalTriangulation
{
public:
    virtual ~ISphericalTriangulation() = default;

    /** The three known directions around `direction` (x, y, z; need not be unit length) and
        their weights. Allocates nothing. */
    virtual TriangleWeights findTriangle(const float direction[3]) const = 0;
};

} // namespace qv::dsp
