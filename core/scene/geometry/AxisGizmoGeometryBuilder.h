#pragma once

#include "core/model/PackedColour.h"
#include "core/scene/geometry/IGeometryBuilder.h"

namespace qv::orvela::core
{

/** The three axis lines of the orientation gizmo (front, left, up), each from the origin to 0.85
    of the unit length, so the labels at the full length sit clear of the line ends. */
class AxisGizmoGeometryBuilder : public IGeometryBuilder
{
public:
    /** All three lines in this colour. */
    explicit AxisGizmoGeometryBuilder(PackedColour colour);

    /** Three line segments in axis-label order. */
    GeometryMesh build() const override;

private:
    PackedColour colour;
};

} // namespace qv::orvela::core
