/*
 * Turns the head mesh into line segments. It uses the same fit, width and half turn as the filled
 * head, so both coincide when given the same mesh.
 */
#include "core/scene/geometry/HeadWireGeometryBuilder.h"

#include "core/scene/SceneMaths.h"
#include "core/scene/geometry/GeometryAppenders.h"

namespace qv::orvela::core
{

HeadWireGeometryBuilder::HeadWireGeometryBuilder(const std::vector<MeshTriangle>& headIn, PackedColour colourIn)
    : head(headIn),
      colour(colourIn)
{
}

GeometryMesh HeadWireGeometryBuilder::build() const
{
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::lines;
    const HeadMeshFit fit = computeHeadMeshFit(head, kListenerHeadWidthMetres);
    // Three edges of two ends each make six vertices a triangle.
    mesh.vertices.reserve(head.size() * 6 * kVertexFloats);
    for (const auto& triangle : head)
    {
        const Vec3 a = flipXZ(applyHeadMeshFit(fit, triangle.a));
        const Vec3 b = flipXZ(applyHeadMeshFit(fit, triangle.b));
        const Vec3 c = flipXZ(applyHeadMeshFit(fit, triangle.c));
        // Repeating a at the end closes the outline: four points give three segments.
        appendPolyline(mesh.vertices, {a, b, c, a}, colour);
    }
    return mesh;
}

} // namespace qv::orvela::core
