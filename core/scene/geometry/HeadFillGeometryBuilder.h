#pragma once

#include "core/model/PackedColour.h"
#include "core/scene/MeshTriangle.h"
#include "core/scene/geometry/IGeometryBuilder.h"

#include <vector>

namespace qv::orvela::core
{

/** The listener's head as filled triangles: the mesh scaled to 0.15 m across, centred on the
    listener and turned half a turn so that a model facing +z faces the front wall. */
class HeadFillGeometryBuilder : public IGeometryBuilder
{
public:
    /** Keeps a reference to the head's triangles (they must outlive the builder). */
    HeadFillGeometryBuilder(const std::vector<MeshTriangle>& head, PackedColour colour);

    /** One triangle per head triangle, corners in order; empty for an empty head. */
    GeometryMesh build() const override;

private:
    const std::vector<MeshTriangle>& head;
    PackedColour colour;
};

} // namespace qv::orvela::core
