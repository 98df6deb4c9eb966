/*
 * Draws the gizmo's axes as separate line segments from a shared origin, taking the directions
 * from kAxisLabels and one colour from the constructor.
 */
#include "core/scene/geometry/AxisGizmoGeometryBuilder.h"

#include "core/scene/AxisLabels.h"
#include "core/scene/geometry/GeometryAppenders.h"

namespace qv::orvela::core
{

AxisGizmoGeometryBuilder::AxisGizmoGeometryBuilder(PackedColour colourIn) : colour(colourIn) {}

GeometryMesh AxisGizmoGeometryBuilder::build() const
{
    constexpr float lineLength = 0.85f;
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::lines;
    // Reading the label table keeps lines and labels aligned when an axis there changes.
    for (const auto& axis : kAxisLabels)
    {
        const Vec3& d = axis.direction;
        appendVertex(mesh.vertices, {0.0f, 0.0f, 0.0f}, colour);
        appendVertex(mesh.vertices, {d.x * lineLength, d.y * lineLength, d.z * lineLength}, colour);
    }
    return mesh;
}

} // namespace qv::orvela::core
