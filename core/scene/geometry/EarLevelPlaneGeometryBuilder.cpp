/*
 * Draws the floor-parallel plane through the listener as two triangles, sized from the room
 * dimensions it refers to at the time of each build.
 */
#include "core/scene/geometry/EarLevelPlaneGeometryBuilder.h"

#include "core/scene/geometry/GeometryAppenders.h"

namespace qv::orvela::core
{

EarLevelPlaneGeometryBuilder::EarLevelPlaneGeometryBuilder(const float& widthMetres, const float& depthMetres,
                                                           PackedColour colourIn)
    : width(widthMetres),
      depth(depthMetres),
      colour(colourIn.withAlphaScaled(0.12f))
{
}

GeometryMesh EarLevelPlaneGeometryBuilder::build() const
{
    const float hw = clampedHalfRoomSize(width);
    const float hd = clampedHalfRoomSize(depth);
    GeometryMesh mesh;
    mesh.primitive = GeometryMesh::triangles;
    // The vertex list has no indices, so the two corners on the shared diagonal appear twice. Both
    // triangles wind the same way, anticlockwise seen from above.
    for (const Vec3& corner : {Vec3{-hw, 0.0f, -hd}, Vec3{-hw, 0.0f, hd}, Vec3{hw, 0.0f, hd}, Vec3{-hw, 0.0f, -hd},
                               Vec3{hw, 0.0f, hd}, Vec3{hw, 0.0f, -hd}})
        appendVertex(mesh.vertices, corner, colour);
    return mesh;
}

} // namespace qv::orvela::core
