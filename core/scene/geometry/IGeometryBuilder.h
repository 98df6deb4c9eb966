#pragma once

#include "core/scene/geometry/GeometryMesh.h"

namespace qv::orvela::core
{

/** Makes one mesh of the 3D scene from data it refers to (room size, sounding gestures, head
    mesh), afresh on every call, so the mesh always shows the current data. Knows nothing of the
    graphics library. */
class IGeometryBuilder
{
public:
    virtual ~IGeometryBuilder() = default;

    /** The mesh for the data as it is now. Leaves the builder unchanged; may be called any
        number of times. */
    virtual GeometryMesh build() const = 0;
};

} // namespace qv::orvela::core
