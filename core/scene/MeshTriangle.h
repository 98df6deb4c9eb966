#pragma once

#include "core/model/Vec3.h"

namespace qv::orvela::core
{

/** One triangle of a mesh (the listener's head in the 3D scene): three corners in model units,
    in the order the face listed them. */
struct MeshTriangle
{
    /** First corner. */
    Vec3 a;
    /** Second corner. */
    Vec3 b;
    /** Third corner. */
    Vec3 c;
};

} // namespace qv::orvela::core
