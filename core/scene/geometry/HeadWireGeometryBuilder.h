#pragma once

#include "core/model/PackedColour.h"
#include "core/scene/MeshTriangle.h"
#include "core/scene/geometry/IGeometryBuilder.h"

#include <vector>

namespace qv::orvela::core
{

/** The listener's head as a wireframe, placed like HeadFillGeometryBuilder's: the three edges of
    every triangle (an edge two triangles share is drawn twice). */
class HeadWireGeometryBuilder : public IGeometryBuilder
{
public:
    /** Keeps a reference to the head's triangles (they must outlive the builder). */
    HeadWireGeometryBuilder(const std::vector<MeshTriangle>& head, PackedColour colour);

    /** Segments a-b, b-c, c-a per triangle; empty for an empty head. */
    GeometryMesh build() const override;

private:
    const std::vector<MeshTriangle>& head;
    PackedColour colour;
};

} // namespace qv::orvela::core
