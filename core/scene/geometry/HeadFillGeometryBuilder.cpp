/*
 * Turns the head mesh into coloured triangles, measuring the fit once per build and then placing
 * each corner with it.
 */
#include "core/scene/geometry/HeadFillGeometryBuilder.h"

#include "core/scene/SceneMaths.h"
#include "core/scene/geometry/GeometryAppenders.h"

namespace qv::orvela::core
{

HeadFillGeometryBuilder::HeadFillGeometryBuilder(const std::vector<MeshTriangle>& headIn, PackedColour colourIn)
    : head(headIn),
      colour(colourIn)
{
}

GeometryMesh HeadFillGeometryBuilder::build() const
{
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::triangles;
    const HeadMeshFit fit = computeHeadMeshFit(head, kListenerHeadWidthMetres);
    mesh.vertices.reserve(head.size() * 3 * kVertexFloats);
    for (const auto& triangle : head)
        for (const Vec3& corner : {triangle.a, triangle.b, triangle.c})
            appendVertex(mesh.vertices, flipXZ(applyHeadMeshFit(fit, corner)), colour);
    return mesh;
}

} // namespace qv::orvela::core
